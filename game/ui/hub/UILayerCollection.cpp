// The hub's side of the skin selection: the screen is built with the hub and hidden, opens from
// the title's skin button, and closes either back to the title or with a choice, which replays the
// scene in the chosen skin. Its share button shares a capture of the fish on the screen.
#include "game/ui/hub/UILayer.h"

#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/play/RunView.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"

#include "engine/scene/Menu.h"

namespace gillwick {

namespace {

constexpr int kSkinSelectionZ = 100;

// The design point at the middle of a node the player can see now.
bool visiblePointOf(const engine::Node* node, engine::Vec2& at)
{
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!node) return false;
    at = ZovuvuSelectionLayer::worldCentreOf(node);
    return true;
}

} // namespace

void UILayer::initSkinSelection()
{
    auto screen = ZovuvuSelectionLayer::create();
    if (!screen) return;
    screen->initMainLayer();
    screen->setCloseCallback([this](engine::Node* sender) { hideZovuvuSelection(sender); });
    screen->setShareCallback([this] { shareGameZovuvu(); });
    addChild(screen, kSkinSelectionZ);
    screen->hideLayer();
    skinSelection = screen.get();
}

void UILayer::removeSkinSelection()
{
    if (!skinSelection) return;
    skinSelection->removeFromParent();
    skinSelection = nullptr;
}

void UILayer::showZovuvuSelectionCallback(engine::Node*)
{
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    TapjoyX::getInstance()->logEventInUIFlow("SkinList", -1);
    showZovuvuSelection();
}

void UILayer::showZovuvuSelection()
{
    if (!skinSelection) return;
    setMainUIVisible(false);
    // The screen answers the back key itself.
    disableKeyInput();
    uiState = kUiSkinSelection;
    skinSelection->initScrolls();
    skinSelection->showLayer();
    callUiChangeCallback(2);
}

void UILayer::hideZovuvuSelection(engine::Node* sender)
{
    if (sender && sender->getTag() == ZovuvuSelectionLayer::kClosedPlainTag) {
        enableKeyInput();
        uiState = kUiTitle;
        setMainUIVisible(true);
        if (skinSelection) {
            skinSelection->destroyScrolls();
            skinSelection->hideLayer();
        }
        callUiChangeCallback(0);
        return;
    }
    // A choice: the next scene wears it.
    if (playCallback) playCallback();
}

bool UILayer::getSkinPoint(int target, engine::Vec2& at) const
{
    const bool open = skinSelection && skinSelection->isShown() && skinSelection->isListening();
    switch (target) {
    case kSkinButton:
        if (!skinSelection || open || uiState != kUiTitle || !skinMenu || skinMenu->getChildren().empty())
            return false;
        return visiblePointOf(skinMenu->getChildren().front(), at);
    case kSkinSelectButton: return open && visiblePointOf(skinSelection->getMainButton(), at);
    case kSkinCloseButton: return open && visiblePointOf(skinSelection->getCloseButton(), at);
    case kSkinStripCentre:
        if (!open) return false;
        at = visibleOrigin + engine::Vec2(halfSize.width, halfSize.height);
        return true;
    default: return false;
    }
}

int UILayer::getSkinSelectionItem() const
{
    if (!skinSelection || !skinSelection->isShown()) return -1;
    return skinSelection->getShownItem();
}

bool UILayer::isSkinStripMoving() const
{
    return skinSelection && skinSelection->isShown() && skinSelection->isMoving();
}

bool UILayer::isSkinItemChoosable(int item) const
{
    return skinSelection && skinSelection->isShown() && item >= 0 &&
           item < ZovuvuSelectionLayer::kItemCount && !ZovuvuSelectionLayer::isLockedItem(item);
}

} // namespace gillwick

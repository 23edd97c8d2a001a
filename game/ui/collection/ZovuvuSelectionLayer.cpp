/*
 * Runs a sideways strip of fish from which the player picks the skin to play, where item 0 means a
 * random skin and item n means skin n - 1. Only a window of items around the centre exists as
 * nodes, and the selected fish is lifted out of the strip into the screen itself until another
 * replaces it. selectionCallback() ties this together: it swaps the lifted fish, then refreshes
 * name, credits and buttons from shownItem. Choosing and leaving both end in closeCallback, and
 * the screen's tag tells the owner which it was. initMainLayer() must run before initScrolls(),
 * since it sets the window size and creates the labels.
 */
#include "game/ui/collection/ZovuvuSelectionLayer.h"

#include "game/bridge/TapjoyX.h"
#include "game/data/UserInfo.h"
#include "game/services/MenuItemAutoGray.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/SoundManager.h"
#include "game/ui/collection/IdleZovuvuLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

namespace gillwick {

namespace {

constexpr const char* kSelectSkinEvent = "SelectSkin";

engine::EventDispatcher& events()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

void playSound(SoundEffect effect)
{
    SoundManager::getInstance()->playSoundEffect(effect);
}

// Takes a skin number counted from 0, not an item number; callers holding an item subtract 1
// first.
bool isHiddenSkin(int skin)
{
    return skin >= kFirstHiddenSkin && skin < kFirstHiddenSkin + kHiddenSkinCount;
}

} // namespace

bool ZovuvuSelectionLayer::init()
{
    if (!ScrollLayerBase::init()) return false;
    halfSize = {visibleSize.width * 0.5f, visibleSize.height * 0.5f};
    shown = false;
    // Shown, the screen alone hears touches and keys.
    engine::Director::getInstance()->getEventDispatcher().setModal(this, true);
    return true;
}

// The window size is set here because resetScrollItems() reads it as soon as initScrolls() runs.
void ZovuvuSelectionLayer::initMainLayer()
{
    itemWindow = kItemWindow;
    initUILayers();
}

// The random entry and numbers outside the table count as not locked. The last item,
// kSkinTableSize, maps to skin kSkinTableSize - 1.
bool ZovuvuSelectionLayer::isLockedItem(int item)
{
    return item >= 1 && item <= kSkinTableSize && UserInfo::getInstance()->isLockedSkin(item - 1);
}

IdleZovuvuLayer* ZovuvuSelectionLayer::getLiftedNode() const
{
    return dynamic_cast<IdleZovuvuLayer*>(getChildByTag(kLiftedTag));
}

// The strip ---------------------------------------------------------------------------------

void ZovuvuSelectionLayer::initScrolls()
{
    itemCount = kItemCount;
    itemXOffset = kItemXOffset;
    itemY = halfSize.height;
    itemSpacing = kItemSpacing;
    // Needs the count, offset, height and spacing set above, as the new fish are placed by them.
    resetScrollItems(0);
    // The bounds are positions of the strip, the left one with its sign turned. With a width of
    // 640, a spacing of 200 and 63 items, rightBound is 320 - 100 = 220 and leftBound is 200 * 62
    // - 220 = 12180, so the strip runs from x = 220 down to -12180.
    rightBound = halfSize.width - itemSpacing * 0.5f;
    // Where the last item sits at the centre, whatever the screen's width.
    leftBound = itemSpacing * static_cast<float>(itemCount - 1) - rightBound;
    flingFactor = itemSpacing * static_cast<float>(itemCount);
    content->setPositionX(rightBound);
    setSelectionCallback([this](bool initial) { selectionCallback(initial); });
    selectedIndex = 0;
    // Called by hand to lift item 0 and fill the labels; the initial flag keeps the scroll sound
    // out of it.
    selectionCallback(true);
}

// Moves the window of existing fish so that it surrounds `centre`, touching only those that enter
// or leave. With a window of 5 and 63 items, centre 10 gives 8..12, while centres 0 and 62 are
// pushed inwards to 0..4 and 58..62.
void ZovuvuSelectionLayer::resetScrollItems(int centre)
{
    if (itemCount <= 0) return;
    // At most itemCount, so that the upper limit in the next line cannot fall below 0, which
    // std::clamp requires.
    const int window = std::clamp(itemWindow, 1, itemCount);
    const int first = std::clamp(centre - window / 2, 0, itemCount - window);
    const int last = first + window - 1;
    if (createdFirst == first && createdLast == last) return;
    if (createdFirst >= 0) {
        for (int i = createdFirst; i <= createdLast; ++i) {
            if (i < first || i > last) content->removeChildByTag(i);
        }
    }
    for (int i = first; i <= last; ++i) {
        // A negative createdFirst means that no window exists yet, so the whole range is made.
        if (createdFirst < 0 || i < createdFirst || i > createdLast) addItemToScroll(i);
    }
    createdFirst = first;
    createdLast = last;
}

void ZovuvuSelectionLayer::addItemToScroll(int item)
{
    engine::RefPtr<IdleZovuvuLayer> idle;
    if (item == kRandomItem) {
        idle = IdleZovuvuLayer::create();
        if (idle && !idle->initRandomSelectionZovuvu()) idle = nullptr;
    } else {
        idle = IdleZovuvuLayer::getIdleZovuvuSkin(item);
    }
    // A fish without its skeleton leaves a gap; the screen still describes the item.
    if (!idle) return;
    idle->setPosition(engine::Vec2(static_cast<float>(item) * itemSpacing + itemXOffset, itemY) +
                      visibleOrigin);
    idle->setSelected(false);
    // The item number is both draw order and tag; resetScrollItems() and liftItem() find the fish
    // by that tag.
    content->addChild(idle, item, item);
}

// Returns the strip to its state before initScrolls(), which can then build it again. The lifted
// fish is a child of the screen, not of the strip, so it has to be removed separately.
void ZovuvuSelectionLayer::destroyScrolls()
{
    stopStripMoves();
    itemCount = 0;
    createdFirst = createdLast = -1;
    selectedIndex = -1;
    content->removeAllChildren();
    removeChildByTag(kLiftedTag);
    liftedItem = -1;
    shownItem = -1;
}

// Selection ---------------------------------------------------------------------------------

void ZovuvuSelectionLayer::putBackLiftedItem()
{
    engine::RefPtr<IdleZovuvuLayer> idle(getLiftedNode());
    const int item = liftedItem;
    // Cleared even if no fish is found, so that liftedItem cannot name a fish that is gone.
    liftedItem = -1;
    if (!idle) return;
    // Held across the move: out of the screen, the strip is what keeps it alive.
    idle->removeFromParentAndCleanup(false);
    // The same formula as in addItemToScroll(), so the fish lands in the slot it was lifted from.
    idle->setPosition(engine::Vec2(static_cast<float>(item) * itemSpacing + itemXOffset, itemY) +
                      visibleOrigin);
    idle->setSelected(false);
    content->addChild(idle, item, item);
}

// Moves the fish from the strip to the centre of the screen, where scrolling the strip no longer
// carries it along. The window is moved first so that the fish exists; if it could not be made,
// liftedItem stays as it was and the next selection tries again.
void ZovuvuSelectionLayer::liftItem(int item)
{
    resetScrollItems(item);
    engine::RefPtr<IdleZovuvuLayer> idle(dynamic_cast<IdleZovuvuLayer*>(content->getChildByTag(item)));
    if (!idle) return;
    idle->removeFromParentAndCleanup(false);
    idle->setPosition(engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin);
    idle->setVisible(true);
    idle->setSelected(true);
    addChild(idle, kLiftedZ, kLiftedTag);
    liftedItem = item;
}

// Keeps the lifted fish, shownItem and the widgets in step with selectedIndex. When nothing is
// selected the fish goes back but shownItem keeps its value, so going from item 5 to none and back
// to 5 lifts the fish again without a sound or a refresh.
void ZovuvuSelectionLayer::selectionCallback(bool initial)
{
    if (liftedItem >= 0 && liftedItem != selectedIndex) putBackLiftedItem();
    if (selectedIndex < 0 || selectedIndex >= itemCount) return;
    if (liftedItem != selectedIndex) liftItem(selectedIndex);
    if (selectedIndex == shownItem && !initial) return;
    shownItem = selectedIndex;
    if (!initial) playSound(kSoundScroll);
    if (engine::Trace::isOn())
        engine::Trace::emit("select", {{"item", shownItem}, {"locked", isLockedItem(shownItem)}});
    updateNameLabel();
    updateMusicInfoLabel();
    updateButtons();
}

void ZovuvuSelectionLayer::updateButtons()
{
    // The select and locked buttons take opposite values of this flag, so one of them shows at a
    // time.
    const bool locked = isLockedItem(shownItem);
    const bool hidden = locked && isHiddenSkin(shownItem - 1);
    if (mainButton) {
        mainButton->setVisible(!locked);
        mainButton->setTag(kSelectTag);
    }
    if (lockedButton) lockedButton->setVisible(locked);
    showHiddenDescLabel(hidden);
    if (shareButton) shareButton->setVisible(shownItem != kRandomItem);
}

// Opening and closing -----------------------------------------------------------------------

void ZovuvuSelectionLayer::showLayer()
{
    shown = true;
    setVisible(true);
    resume();
    for (engine::Node* child : content->getChildren()) {
        child->setVisible(true);
        if (auto* idle = dynamic_cast<IdleZovuvuLayer*>(child)) idle->resumeIdle();
    }
    // The lifted fish is not among the strip's children, so the loop above has missed it.
    if (IdleZovuvuLayer* lifted = getLiftedNode()) lifted->resumeIdle();
    if (shadow) shadow->resume();
    setEnableLayer(true);
    enableKeyInput();
    const UserInfo* record = UserInfo::getInstance();
    // The record holds the item number, which is the skin plus 1: a stored 5 gives skin 4, and a
    // stored 0 gives -1, the random entry. The clamp keeps a number beyond the table on the last
    // skin.
    const int skin =
        record->randomSkinMode ? -1 : std::clamp(record->selectedSkin - 1, -1, kSkinTableSize - 1);
    directMoveScrollToIndex(skin);
}

void ZovuvuSelectionLayer::hideLayer()
{
    shown = false;
    setVisible(false);
    for (engine::Node* child : content->getChildren()) {
        child->setVisible(false);
        if (auto* idle = dynamic_cast<IdleZovuvuLayer*>(child)) idle->pauseIdle();
    }
    // Nothing hidden needs to move: the lifted fish and the pulsing shadow wait too.
    if (IdleZovuvuLayer* lifted = getLiftedNode()) lifted->pauseIdle();
    if (shadow) shadow->pause();
    pause();
}

void ZovuvuSelectionLayer::enableKeyInput()
{
    // showLayer() calls this at each opening; without the test every opening would add another
    // listener and one key would act several times.
    if (keyListener && keyListener->isRegistered()) return;
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    events().addEventListenerWithSceneGraphPriority(keyListener, this);
}

void ZovuvuSelectionLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // hideLayer() does not remove the listener, so a hidden screen has to ignore keys itself.
    if (!shown) return;
    switch (key) {
    case engine::KeyCode::Back: hideThis(); break;
    case engine::KeyCode::Left: moveScrollByItems(-1); break;
    case engine::KeyCode::Right: moveScrollByItems(1); break;
    case engine::KeyCode::Enter: pressShownButton(); break;
    // Leaves before the event is stopped, so keys without a use here can still reach other
    // listeners.
    default: return;
    }
    if (event) event->stopPropagation();
}

// Enter follows whichever button updateButtons() left visible, and goes through btnCallback() just
// as a press does.
void ZovuvuSelectionLayer::pressShownButton()
{
    if (mainButton && mainButton->isVisible()) {
        btnCallback(mainButton);
    } else if (lockedButton && lockedButton->isVisible()) {
        btnCallback(lockedButton);
    }
}

// Buttons -----------------------------------------------------------------------------------

void ZovuvuSelectionLayer::btnCallback(engine::Node* sender)
{
    if (!sender) return;
    const int tag = sender->getTag();
    if (tag == kLockedTag) {
        playSound(kSoundButtonNotWork);
        return;
    }
    if (tag != kSelectTag || shownItem < 0) return;
    // A press that began on the select button may end after the strip brought a locked skin to
    // the centre: a skin the player does not own is never chosen.
    if (isLockedItem(shownItem)) {
        playSound(kSoundButtonNotWork);
        return;
    }
    engine::RefPtr<ZovuvuSelectionLayer> keepAlive(this); // the owner may let the screen go
    playSound(kSoundButton);
    UserInfo* record = UserInfo::getInstance();
    if (shownItem == kRandomItem) {
        // selectedSkin is left alone, so the record still holds the last skin picked by hand.
        record->randomSkinMode = true;
    } else {
        record->selectedSkin = shownItem;
        record->randomSkinMode = false;
    }
    // The logged number is the item, the traced one the skin: item 5 is logged as 5 and traced as
    // 4. The random entry is -1 in both.
    TapjoyX::getInstance()->logEventInUIFlow(kSelectSkinEvent, shownItem == kRandomItem ? -1 : shownItem);
    if (engine::Trace::isOn()) {
        engine::Trace::emit("skin", {{"skin", shownItem == kRandomItem ? -1 : shownItem - 1},
                                     {"random", record->randomSkinMode}});
    }
    // Input goes off and the tag is set before the callback, which receives this screen and can
    // read from the tag how it was closed. showLayer() turns input on again.
    setEnableLayer(false);
    setTag(kClosedChosenTag);
    if (closeCallback) closeCallback(this);
}

// Closes without touching the record, so the earlier choice stands. Hiding the screen is left to
// closeCallback.
void ZovuvuSelectionLayer::hideThis()
{
    engine::RefPtr<ZovuvuSelectionLayer> keepAlive(this);
    playSound(kSoundButton);
    setEnableLayer(false);
    setTag(kClosedPlainTag);
    if (closeCallback) closeCallback(this);
}

void ZovuvuSelectionLayer::shareThis()
{
    if (shareCallback) shareCallback();
}

// Takes the centre in the node's own coordinates and lets the conversion apply position and scale,
// so the size must not be scaled beforehand. Null gives a default Vec2.
engine::Vec2 ZovuvuSelectionLayer::worldCentreOf(const engine::Node* node)
{
    if (!node) return {};
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

} // namespace gillwick

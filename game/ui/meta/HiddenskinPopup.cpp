/*
 * Shows an unlocked skin and hands control back through callbacks. The calls go in order: init()
 * builds the panel and buttons, setSkinInfo() fills in the name and fish, and startIntro() makes
 * the popup live. The play button and the back key both end in play(), but the button alone writes
 * the skin to the record.
 */
#include "game/ui/meta/HiddenskinPopup.h"

#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/collection/IdleZovuvuLayer.h"
#include "game/services/VisibleFit.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"

namespace gillwick {

namespace {
constexpr float kTitleSize = 50;
constexpr engine::Color4B kTitleColor{255, 61, 1, 255};
constexpr float kTitleRaise = 12; // above the panel's top
constexpr float kPopStartScale = 0.5f;
constexpr float kPopSeconds = 0.55f;
constexpr float kPanelMargin = 8; // beside the panel where the screen is narrower than it
} // namespace

bool HiddenskinPopup::init()
{
    if (!PopupBase::init()) return false;
    initBackground();
    return true;
}

void HiddenskinPopup::initBackground()
{
    setBackground(kPanelHeight);
    buttons = addButtonRow(
        this,
        [this](engine::Node*) {
            SoundManager::getInstance()->playSoundEffect(kSoundButton);
            if (shareCallback) {
                Callback share = shareCallback;
                share();
            }
        },
        [this](engine::Node*) {
            SoundManager::getInstance()->playSoundEffect(kSoundButton);
            UserInfo* record = UserInfo::getInstance();
            // Written before play(), because the callback moves the queue on and whatever it
            // starts should already find the chosen skin.
            record->selectedSkin = skinNumber;
            record->randomSkinMode = false;
            play();
        });
}

// May be called again: the old title and fish are removed and their pointers cleared first, so an
// entry that yields no title or fish leaves null rather than a stale child. Index 0 becomes skin
// number 1, and 61 becomes 62.
void HiddenskinPopup::setSkinInfo(int skinIndex)
{
    skinNumber = skinIndex + 1;
    if (titleLabel) titleLabel->removeFromParent();
    if (fish) fish->removeFromParent();
    titleLabel = nullptr;
    fish = nullptr;
    if (const SkinInfo* info = skinInfo(skinIndex)) {
        const std::string name = LocalizationManager::getInstance()->getLocalizationString(info->name);
        if (auto title = engine::Label::createWithTTF(name, currentFontPath(), kTitleSize)) {
            title->setTextColor(kTitleColor);
            title->setAnchorPoint({0.5f, 1});
            title->setPosition(engine::Vec2(halfSize.width, panelTop + kTitleRaise) + visibleOrigin);
            addChild(title, kPanelDepth);
            titleLabel = title.get();
        }
    }
    if (auto idle = IdleZovuvuLayer::getIdleZovuvuSkin(skinNumber)) {
        idle->setPosition(engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin);
        addChild(idle, kFishDepth);
        fish = idle.get();
    }
}

void HiddenskinPopup::startIntro()
{
    setVisible(true);
    setEnbleTouch(true);
    engine::Trace::emit("popup", {{"kind", "hiddenskin"}, {"skin", skinNumber - 1}});
    runPopupEffect();
}

void HiddenskinPopup::runPopupEffect()
{
    // The panel is wider than a tall phone's visible width: the popup comes to rest within it.
    // It scales about its corner: placed so that the visible middle stays where it is at rest.
    const float rest = visibleWidthFit(getPanelWidth(), kPanelMargin);
    const engine::Vec2 middle = visibleOrigin + engine::Vec2(halfSize.width, halfSize.height);
    // A point p is drawn at position + scale * p. With the middle at (320, 568) and a rest scale
    // of 0.8 the position is (64, 113.6), and 64 + 0.8 * 320 gives 320 again.
    setPosition(middle * (1 - rest));
    setScale(kPopStartScale * rest);
    runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kPopSeconds, rest)));
}

void HiddenskinPopup::removeSelf(engine::Node* sender)
{
    // Without a play callback there is no queue to move on, so the base class closes the popup.
    if (!playCallback) {
        PopupBase::removeSelf(sender);
        return;
    }
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    play();
}

void HiddenskinPopup::play()
{
    // The queue removes this popup from inside the call.
    engine::RefPtr<HiddenskinPopup> keep(this);
    if (playCallback) {
        // Copied so that the callback may replace playCallback while it runs.
        Callback next = playCallback;
        next();
    }
}

} // namespace gillwick

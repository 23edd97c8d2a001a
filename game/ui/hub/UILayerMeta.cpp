// The hub's side of the meta screens: the achievement pages opened from the title's poster
// button, the options opened from the result screen, and the credits opened from the options.
#include "game/ui/hub/UILayer.h"

#include "game/bridge/FlurryX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/data/UserInfo.h"
#include "game/play/RunView.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/CreditLayer.h"
#include "game/ui/meta/OptionLayer.h"
#include "game/ui/meta/PageViewlayer.h"
#include "game/ui/meta/PosterLayer.h"

#include "engine/scene/Menu.h"

#include <algorithm>

namespace gillwick {

namespace {
constexpr int kMetaScreenZ = 100;
// The open credits carry it, so the built-in player's points can find them.
constexpr int kCreditsTag = 1200;

// A node's position is given in its parent's space, so the parent does the conversion. Returns
// false and leaves the point untouched for a missing node or one without a parent. Visibility is
// not tested here; the callers check what is on the screen first.
bool pointOf(const engine::Node* node, engine::Vec2& at)
{
    if (!node || !node->getParent()) return false;
    at = node->getParent()->convertToWorldSpace(node->getPosition());
    return true;
}

// The hub keeps no pointer to the credits. The tag is the way to find them, and the result is null
// when none are open.
const CreditLayer* openCredits(const engine::Node& hub)
{
    return dynamic_cast<const CreditLayer*>(hub.getChildByTag(kCreditsTag));
}
} // namespace

// Both screens are built once and then only shown and hidden. The options get just their tutorial,
// credits and hide actions here; initRewardScreens adds the sound, notification and page actions,
// so it has to run after this.
void UILayer::initMetaScreens()
{
    if (auto pages = AchievementSelectionLayer::create()) {
        pages->setHideCallback([this](AchievementSelectionLayer* sender) { hidePosterSelection(sender); });
        pages->setVisible(false);
        addChild(pages, kMetaScreenZ);
        posterSelection = pages.get();
    }
    if (auto options = OptionLayer::create()) {
        options->setCallback(OptionLayer::kTutorialTag,
                             [this](engine::Node* sender) { showTutorial(sender); });
        options->setCallback(OptionLayer::kCreditTag, [this](engine::Node* sender) { openCredit(sender); });
        options->setHideCallback([this](OptionLayer* sender) { hideOptionLayer(sender); });
        options->setVisible(false);
        addChild(options, kMetaScreenZ);
        optionScreen = options.get();
    }
}

// Removes the pages for good. The pointer must be cleared along with them, because every other
// method takes a null posterSelection to mean that there are no pages.
void UILayer::removePosterSelection()
{
    if (!posterSelection) return;
    posterSelection->removeFromParent();
    posterSelection = nullptr;
}

void UILayer::showPosterSelectionCallback(engine::Node*)
{
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    TapjoyX::getInstance()->logEventInUIFlow("AchievementList", -1);
    // The click and the log entry come first, so a press is heard and counted even when there are
    // no pages to show.
    if (!posterSelection) return;
    setMainUIVisible(false);
    // The pages answer the back key themselves.
    backKeyEnabled = false;
    posterSelection->showThis();
    callUiChangeCallback(2);
}

// Undoes showPosterSelectionCallback step by step. The title's display and its back key return
// even if the pages have been removed meanwhile.
void UILayer::hidePosterSelection(engine::Node*)
{
    setMainUIVisible(true);
    backKeyEnabled = true;
    if (posterSelection) posterSelection->setVisible(false);
    callUiChangeCallback(0);
}

void UILayer::showOptionLayer()
{
    // Once a replay is on its way the result screen is about to go, so the press is ignored.
    if (replayPending || !optionScreen) return;
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    TapjoyX::getInstance()->logEventInUIFlow("Option", -1);
    // The refresh flag has no effect while hiding: setResultUIVisible reads it only when it shows
    // the screen.
    setResultUIVisible(false, true);
    optionScreen->setVisible(true);
    callUiChangeCallback(2);
}

void UILayer::hideOptionLayer(engine::Node*)
{
    // The options must be hidden before the result screen returns. setResultUIVisible may start a
    // panel or a best-score popup that was waiting, and both would be put off again while
    // isScreenOverResult still sees the options.
    if (optionScreen) optionScreen->setVisible(false);
    // No refresh here, so the panel comes back with the offer it had.
    setResultUIVisible(true, false);
    callUiChangeCallback(7);
}

void UILayer::openCredit(engine::Node*)
{
    disableKeyInput();
    // This state keeps isScreenOverResult true after the options are hidden below, so a panel or
    // popup that comes due now waits until the credits are closed.
    uiState = kUiCredits;
    FlurryX::getInstance()->logEvent("OpenCredit");
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (optionScreen) optionScreen->setVisible(false);
    if (auto credits = CreditLayer::create()) {
        credits->setCloseCallback([this](CreditLayer*) { creditCloseCallback(); });
        addChild(credits, kMetaScreenZ, kCreditsTag);
        credits->enableLayerTouch();
    }
    callUiChangeCallback(6);
}

// Goes back to the options, not straight to the result screen. showTutorial uses it as well when
// the tutorial was opened from the options. The state returns to the result, but the options,
// visible again, still count as a screen over it.
void UILayer::creditCloseCallback()
{
    enableKeyInput();
    uiState = kUiResult;
    if (optionScreen) optionScreen->setVisible(true);
    callUiChangeCallback(2);
}

bool UILayer::isMetaScreenOpen() const
{
    // The tutorial counts only once the result buttons have been shown; one that runs before that
    // is not a meta screen.
    return (posterSelection && posterSelection->isShown()) || (optionScreen && optionScreen->isShown()) ||
           uiState == kUiCredits || (uiState == kUiTutorial && resultButtonsShown);
}

// Gives the world position at which a target can be pressed right now. Each case first checks that
// its screen is open and ready, and returns false if not. The point is to be used only when the
// result is true.
bool UILayer::getMetaPoint(int target, engine::Vec2& at) const
{
    switch (target) {
    case kMetaPosterButton:
        if (!posterSelection || posterSelection->isShown() || !posterMenu || !posterMenu->isVisible() ||
            uiState != kUiTitle)
            return false;
        return !posterMenu->getChildren().empty() && pointOf(posterMenu->getChildren().front(), at);
    case kMetaSlot:
    case kMetaLockedSlot: {
        if (!posterSelection || !posterSelection->isShown()) return false;
        const PageViewlayer* pages = posterSelection->getPageView();
        // While a poster is open it covers the slots, so none of them can be pressed.
        if (!pages || pages->getOpenPoster() || !pages->getMovingLayer()) return false;
        // kMetaSlot: an unlocked slot of the page shown opens its poster; else the page's first slot
        // explains. kMetaLockedSlot: the page's first locked slot explains itself.
        const bool unlocked = target == kMetaSlot;
        // The page covers slots first up to, but not including, last, and the last page may be
        // short. If a page held 6 slots and there were 16 achievements, page 2 would run from 12
        // to min(18, 16) = 16, that is slots 12 to 15.
        const int first = pages->getCurrentPage() * PageViewlayer::kSlotsPerPage;
        const int last = std::min(first + PageViewlayer::kSlotsPerPage, kAchievementCount);
        // The two targets differ when nothing matches: kMetaSlot falls back to the page's first
        // slot, while kMetaLockedSlot stays at -1 and reports no point.
        int chosen = unlocked ? first : -1;
        for (int i = first; i < last; ++i) {
            if (UserInfo::getInstance()->isAchievementUnlocked(i) == unlocked) {
                chosen = i;
                break;
            }
        }
        if (chosen < 0) return false;
        // Slot positions belong to the layer that moves with the pages, so converting through it
        // takes the current scroll into account.
        at = pages->getMovingLayer()->convertToWorldSpace(pages->getAchievemenetIconPos(chosen));
        return true;
    }
    case kMetaOptionsButton:
        if (replayPending || !resultButtonsShown || !optionScreen || isMetaScreenOpen() || !resultButtons)
            return false;
        return resultButtons->getLandedButtonPoint(ResultUIButtonLayer::kOptions, at);
    case kMetaCreditsButton:
    case kMetaSoundSwitch:
    case kMetaNotificationSwitch:
    case kMetaTutorialButton: {
        if (!optionScreen || !optionScreen->isShown()) return false;
        const int tag = target == kMetaCreditsButton        ? OptionLayer::kCreditTag
                        : target == kMetaSoundSwitch        ? OptionLayer::kSoundTag
                        : target == kMetaNotificationSwitch ? OptionLayer::kNotificationTag
                                                            : OptionLayer::kTutorialTag;
        return pointOf(optionScreen->getControl(tag), at);
    }
    case kMetaPageSwipeFrom:
    case kMetaPageSwipeTo: {
        if (!posterSelection || !posterSelection->isShown()) return false;
        const PageViewlayer* pages = posterSelection->getPageView();
        // A swipe has to wait until the pages stand still, and it needs a next page: with 3 pages,
        // page 2 is the last, since 2 + 1 >= 3.
        if (!pages || pages->getOpenPoster() || !pages->getMovingLayer() ||
            pages->getMovingLayer()->getNumberOfRunningActions() > 0 ||
            pages->getCurrentPage() + 1 >= pages->getPageCount())
            return false;
        // Across the middle of the page, below its top row's upper edge.
        const float share = target == kMetaPageSwipeFrom ? 0.8f : 0.2f;
        at = visibleOrigin + engine::Vec2(visibleSize.width * share, halfSize.height);
        return true;
    }
    case kMetaPoster:
    case kMetaPosterTitle: {
        if (!posterSelection || !posterSelection->isShown() || !posterSelection->getPageView()) return false;
        const PosterLayer* poster = posterSelection->getPageView()->getOpenPoster();
        if (!poster || !poster->isInputEnabled()) return false;
        if (target == kMetaPoster) {
            // The middle of the screen: the overlay's buttons lie along its edges.
            at = visibleOrigin + engine::Vec2(halfSize.width, halfSize.height);
            return true;
        }
        // The title button belongs to the poster's overlay, so it can be pressed only while that
        // is shown.
        return poster->isOverlayShown() && pointOf(poster->getTitleButton(), at);
    }
    case kMetaHiddenFish: {
        const CreditLayer* credits = openCredits(*this);
        // The fish counts only after the credits have stopped rolling, when its position no longer
        // changes.
        if (!credits || credits->isRolling() || !credits->getHiddenFish() ||
            !credits->getHiddenFish()->isVisible())
            return false;
        return pointOf(credits->getFishButton(), at);
    }
    default: return false;
    }
}

} // namespace gillwick

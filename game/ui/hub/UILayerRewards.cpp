// The hub's rewards, sharing and links: the rewarded video and its 25 coins, the free gift and the
// vending machine opened from the result screen, sharing a capture of the screen, the rating,
// social, artwork and leaderboard links, the options' sound and notification switches, what the
// host tells the hub, the hidden-skin check with its popups, and the tutorial.
//
// Captures and host events may come back after the scene that asked for them: a capture holds the
// hub until it reports, and host events reach the hub only through the bridges, which it leaves
// when it goes (UILayer.cpp).
#include "game/ui/hub/UILayer.h"

#include "game/bridge/AdColonyX.h"
#include "game/bridge/FlurryX.h"
#include "game/bridge/NativeUtils.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/bridge/VideoShareX.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemAutoGray.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/ui/collection/FreeGiftLayer.h"
#include "game/ui/collection/ZovuvuMakerLayer.h"
#include "game/ui/hub/FreeGiftDraw.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/meta/HiddenskinPopup.h"
#include "game/ui/meta/OptionLayer.h"
#include "game/ui/meta/PopupBase.h"
#include "game/ui/meta/PopupManager.h"
#include "game/ui/meta/TutorialLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/MenuItemToggle.h"

#include <string>

namespace gillwick {

namespace {

constexpr int kTitleState = 3;
constexpr float kRewardDelay = 1.0f;
constexpr float kHiddenSkinPopupDelay = 2.0f;
constexpr int kPopupManagerZ = 1000;
constexpr int kTutorialZ = 100;
constexpr int kHiddenSkinAnalytics = 947; // + the skin index: 1000..1007
constexpr int kEconomyVideo = 0;
constexpr int kRecordingDeviceLevel = 1; // video recording needs a device above this
constexpr const char* kShareFile = "share.png";

// UI-change codes for the play scene's backdrop.
constexpr int kModeScreenOpened = 1;
constexpr int kModeGiftClosed = 3;
constexpr int kModeMachineClosed = 4;
constexpr int kModeFullScreen = 6;

void playButtonSound()
{
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
}

// Also walks up through all the parents, because a node that is visible itself may sit inside a
// hidden layer. getScreenPoint depends on this to pass over a hidden draw button and try the play
// button instead.
bool pointOf(const engine::Node* node, engine::Vec2& at)
{
    if (!node || !node->getParent()) return false;
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    at = node->getParent()->convertToWorldSpace(node->getPosition());
    return true;
}

} // namespace

// Needs the result panel and the options to exist already, since their actions are set only on
// screens that are there; it must follow initResultLayers and initMetaScreens. The gift and
// vending screens are made here and stay hidden until their slots are pressed.
void UILayer::initRewardScreens()
{
    if (resultMain) {
        resultMain->setAction(kSlotGift, [this] { showGiftLayer(); });
        resultMain->setAction(kSlotDraw, [this] { showZovuvuMaker(); });
        resultMain->setAction(kSlotVideo, [this] { showVideoLayer(); });
        resultMain->setAction(kSlotRate, [this] { rateGame(); });
        resultMain->setAction(kSlotSocial, [this] { processToFacebook(); });
        resultMain->setAction(kSlotShareVideo, [this] { shareGameToVideo(); });
        resultMain->setAction(kSlotArtwork, [this] { moveToArtworkPage(); });
    }

    if (optionScreen) {
        optionScreen->setCallback(OptionLayer::kSoundTag, [this](engine::Node* toggle) { setSound(toggle); });
        optionScreen->setCallback(OptionLayer::kNotificationTag,
                                  [this](engine::Node* toggle) { setNotification(toggle); });
        optionScreen->setCallback(OptionLayer::kFacebookTag,
                                  [this](engine::Node* sender) { processToFacebookPage(sender); });
    }

    if (auto gift = FreeGiftLayer::create()) {
        gift->hideLayer();
        gift->setCloseCallback([this] { hideGiftLayer(); });
        gift->setCoinRainCallback([this](int tier) { showCoinsCallback(tier); });
        addChild(gift);
        giftScreen = gift.get();
    }
    if (auto machine = ZovuvuMakerLayer::create()) {
        machine->hideLayer();
        // Playing from the machine goes through the same replay as the result screen's own button.
        machine->setPlayCallback([this] { replayGame(); });
        machine->setShareCallback([this] { shareGameZovuvu(); });
        machine->setUiChangeCallback([this](int mode) { callUiChangeCallback(mode); });
        machine->setDrawStartCallback([] {
            // Strictly above the level: a device rated 1 does not record, one rated 2 does. The
            // recording covers the draw and is stopped by the machine's button callback below.
            if (UserInfo::getInstance()->devicePerformance > kRecordingDeviceLevel)
                VideoShareX::getInstance()->startRecording();
        });
        machine->setButtonPressedCallback([] { VideoShareX::getInstance()->stopRecording(); });
        machine->setVideoShareCallback([] { VideoShareX::getInstance()->showView(); });
        addChild(machine);
        vendingScreen = machine.get();
    }
}

// The touch block ------------------------------------------------------------------------------------

void UILayer::showEmptyPopup(bool on)
{
    // While this is on, the empty popup takes the touches and the screens beneath it get none.
    // Whoever turns it on has to see that it is turned off again, or the hub stays blocked.
    if (emptyPopup) emptyPopup->setEnbleTouch(on);
}

bool UILayer::isEmptyPopupOn() const
{
    return emptyPopup && emptyPopup->isInputEnabled();
}

// The rewarded video --------------------------------------------------------------------------------

void UILayer::showVideoLayer()
{
    // Blocks touches before anything else, so a second press cannot ask for another video.
    // showReward lifts the block once the coins are paid.
    showEmptyPopup(true);
    playButtonSound();
    // Counts as an offer taken up even when no video turns out to be ready.
    UserInfo::getInstance()->resultsSinceVideo = 0;
    if (AdColonyX::getInstance()->isVideoAvailable()) {
        // The state is set before the video is asked for, because updateUIAfterWatchingAd pays
        // only when it finds this state.
        uiState = kUiVideoPending;
        AdColonyX::getInstance()->showVideo();
    } else if (TapjoyX::getInstance()->isVideoReady()) {
        uiState = kUiVideoPending;
        TapjoyX::getInstance()->showPlacement(kVideoRewardPlacement);
    } else {
        // No video after all: the result screen stays usable.
        showEmptyPopup(false);
    }
}

void UILayer::updateUIAfterWatchingAd()
{
    // Pays once for each video. The first report moves the state back to the result, so a second
    // report for the same video finds nothing pending and returns.
    if (uiState != kUiVideoPending) return;
    uiState = kUiResult;
    // The reward waits one second after the report, and touches stay blocked until then.
    scheduleOnce([this](float dt) { showReward(dt); }, kRewardDelay, "showReward");
}

void UILayer::showReward(float)
{
    showEmptyPopup(false);
    showCoins(0);
    UserInfo* record = UserInfo::getInstance();
    // The coins are added before the achievement check, so the check sees the new total, and the
    // record is stored last, so that it holds the result of both. A balance of 100 becomes 125.
    record->coins += kVideoRewardCoins;
    record->checkAchievement28();
    record->storeProgress();
    TapjoyX::getInstance()->logEventInEconomy(kEconomyVideo, 0);
    engine::Trace::emit("reward", {{"coins", kVideoRewardCoins}, {"total", static_cast<int>(record->coins)}});
    updateCoinLabel();
    // The offer turns into its follow-up; a panel not laid out yet has no offer to turn.
    if (resultMain && resultButtonsShown) resultMain->updateMainLayer(true);
}

void UILayer::onAdColonyAdStartedInZone(const char*)
{
    SoundManager::getInstance()->pauseAmbienceSound();
    // The game stands still while the video plays. onAdColonyAdAttemptFinished has to start it
    // again.
    engine::Director::getInstance()->stopAnimation();
}

void UILayer::onAdColonyAdAttemptFinished(bool success, const char*)
{
    // Sound and animation return however the video ended; only the reward depends on success.
    SoundManager::getInstance()->resumeAllSoundEffect();
    engine::Director::getInstance()->startAnimation();
    if (success) showVideoReward();
}

void UILayer::contentIsReady(const char*)
{
    // The name of the placement that became ready is not looked at: on the title, any report
    // brings up the launch placement. In other states the report is ignored, so nothing opens in
    // the middle of a run.
    if (gameState == kTitleState) TapjoyX::getInstance()->showPlacement(kAppLaunchPlacement);
}

void UILayer::contentDidDisappear(const char* placement)
{
    // The null test has to come before the comparison, since a std::string must not be built from
    // a null pointer. On the title no reward is paid, because no video can have been asked for
    // there.
    if (gameState != kTitleState && placement && std::string(placement) == kVideoRewardPlacement)
        showVideoReward();
}

// The free gift and the vending machine -------------------------------------------------------------

void UILayer::showGiftLayer()
{
    disableKeyInput();
    uiState = kUiFreeGift;
    playButtonSound();
    // The result screen is hidden before the gift opens, and hideGiftLayer brings it back.
    setResultUIVisible(false, true);
    // The gift is taken here, once. The gift screen is only handed the tier and the amount to
    // present.
    const FreeGift gift = takeFreeGift();
    if (giftScreen) giftScreen->showLayer(gift.tier, gift.amount);
    // The label is hidden at this point, so the player sees the new balance when the result screen
    // returns.
    updateCoinLabel();
    callUiChangeCallback(kModeScreenOpened);
}

void UILayer::hideGiftLayer()
{
    enableKeyInput();
    // The refresh makes the panel update its offer, since the gift just taken should not be
    // offered again.
    setResultUIVisible(true, true);
    if (giftScreen) giftScreen->hideLayer();
    callUiChangeCallback(kModeGiftClosed);
}

void UILayer::showZovuvuMaker()
{
    disableKeyInput();
    uiState = kUiVendingMachine;
    playButtonSound();
    setResultUIVisible(false, true);
    if (vendingScreen) {
        // The machine's other callbacks are set in initRewardScreens. This one is set at each
        // opening, before the machine is shown.
        vendingScreen->setCloseCallback([this] { hideZovuvuMaker(); });
        vendingScreen->showLayer();
    }
    // The run's video is no longer the thing to share.
    if (resultButtons) resultButtons->withdrawRunVideo();
    callUiChangeCallback(kModeScreenOpened);
}

void UILayer::hideZovuvuMaker()
{
    enableKeyInput();
    // The machine goes first, so the result screen does not come back beneath it. The balance is
    // written again afterwards because draws cost coins.
    if (vendingScreen) vendingScreen->hideLayer();
    setResultUIVisible(true, true);
    updateCoinLabel();
    callUiChangeCallback(kModeMachineClosed);
}

// Sharing -----------------------------------------------------------------------------------------------

void UILayer::shareGameScore()
{
    if (replayPending) return;
    if (resultButtons) resultButtons->resetShareButton();
    engine::RefPtr<UILayer> keep(this); // the capture reports after a frame, maybe from a hub gone
    engine::captureScreen([keep](bool ok, const std::string& path) { keep->afterCapturedResult(ok, path); },
                          kShareFile);
}

void UILayer::shareGameZovuvu()
{
    if (replayPending) return;
    playButtonSound();
    // Held for the same reason as in shareGameScore: the capture reports later, and its callback
    // must find the hub alive.
    engine::RefPtr<UILayer> keep(this);
    engine::captureScreen([keep](bool ok, const std::string& path) { keep->afterCapturedZovuvu(ok, path); },
                          kShareFile);
}

// The message is the localized text with the run's score put in. If the capture failed, the path
// is null and the sheet opens with the text alone.
void UILayer::afterCapturedResult(bool ok, const std::string& path)
{
    const std::string message = LocalizationManager::getInstance()->getLocalizationStringWithReplace(
        "Share1", std::to_string(resultScore));
    SocialX::getInstance()->openActionSheetWithMessage(message.c_str(), ok ? path.c_str() : nullptr);
}

// Used for the vending machine and for the hidden-skin popups. The text carries no score, and a
// failed capture is treated as in afterCapturedResult.
void UILayer::afterCapturedZovuvu(bool ok, const std::string& path)
{
    const std::string message = LocalizationManager::getInstance()->getLocalizationString("Share2");
    SocialX::getInstance()->openActionSheetWithMessage(message.c_str(), ok ? path.c_str() : nullptr);
}

void UILayer::shareGameToVideo()
{
    if (replayPending) return;
    VideoShareX::getInstance()->showView();
}

// Links and switches -----------------------------------------------------------------------------------

void UILayer::rateGame()
{
    if (replayPending) return;
    FlurryX::getInstance()->logEvent("Rate");
    playButtonSound();
    SocialX::getInstance()->rateApp();
    // Set as soon as the rating page is asked for; nothing here learns whether a rating was given.
    UserInfo::getInstance()->rated = 1;
}

void UILayer::processToFacebook()
{
    // The next return to the foreground reloads the scene, whose check grants the skin for liking.
    wentToSocialPage = true;
    // Recorded before the page opens and not on any answer from it, so that the check after the
    // reload can find it.
    UserInfo::getInstance()->setLiked(1);
    // The page function does not use its sender, so null will do.
    processToFacebookPage(nullptr);
}

// The options call this directly. Opened that way, the page is just a link: neither the like nor
// wentToSocialPage is set.
void UILayer::processToFacebookPage(engine::Node*)
{
    FlurryX::getInstance()->logEvent("FacebookFanPage");
    playButtonSound();
    SocialX::getInstance()->openFacebookPage();
}

void UILayer::moveToArtworkPage()
{
    FlurryX::getInstance()->logEvent("ArtworkPage");
    playButtonSound();
    SocialX::getInstance()->openArtworkPage();
}

void UILayer::showGameCenterLeaderboard()
{
    if (replayPending) return;
    FlurryX::getInstance()->logEvent("GameCenter");
    TapjoyX::getInstance()->logEventInUIFlow("GCLeaderBoard", -1);
    playButtonSound();
    if (NativeUtils::isSignedIn()) {
        NativeUtils::showLeaderboard();
    } else {
        // A player who is not signed in is asked to sign in by this press, and the leaderboard is
        // not requested along with it.
        NativeUtils::signIn();
    }
}

void UILayer::setSound(engine::Node* toggle)
{
    auto* item = dynamic_cast<engine::MenuItemToggle*>(toggle);
    if (!item) return;
    // Index 0 is the switch with sound on; the other position is muted.
    const bool muted = item->getSelectedIndex() != 0;
    // Applied before the click is played, so the click already follows the new setting.
    SoundManager::getInstance()->setMute(muted);
    playButtonSound();
    // Analytics names the switch's look, not the sound: "Unmute" is the muted speaker.
    FlurryX::getInstance()->logEvent(muted ? "Unmute" : "Mute");
}

void UILayer::setNotification(engine::Node* toggle)
{
    auto* item = dynamic_cast<engine::MenuItemToggle*>(toggle);
    if (!item) return;
    playButtonSound();
    // Index 0 means on here too, stored as 1; any other index is stored as 0.
    UserInfo::getInstance()->notificationsOn = item->getSelectedIndex() == 0 ? 1 : 0;
}

// Hidden skins -------------------------------------------------------------------------------------

int UILayer::checkHiddenSkin()
{
    auto manager = PopupManager::create();
    // Without a manager no skin is unlocked, so those that are due stay locked and a later check
    // can still announce them. The touch block is lifted because no popup will come to do it.
    if (!manager) {
        showEmptyPopup(false);
        return 0;
    }
    manager->setCompletionCallback([this] {
        if (afterHiddenSkinsCallback) afterHiddenSkinsCallback();
    });
    addChild(manager, kPopupManagerZ);
    popupManager = manager.get();

    UserInfo* record = UserInfo::getInstance();
    int due = 0;
    for (int i = 0; i < kHiddenSkinCount; ++i) {
        const int skin = kFirstHiddenSkin + i;
        // A skin is due when it is still locked and its condition is met. Unlocking it below makes
        // the first test fail next time, so no skin is announced twice.
        if (!record->isLockedSkin(skin) || !record->isHiddenConditionMet(i)) continue;
        record->unlockSkinAt(skin);
        // Stored before the popup is made, so the skin is kept even if the popup fails or the game
        // is closed before it shows. A skin without a popup is unlocked but not counted in due.
        record->storeProgress();
        auto popup = HiddenskinPopup::create();
        if (!popup) continue;
        PopupManager* queue = popupManager;
        popup->setShareCallback([this] { shareGameZovuvu(); });
        // The play button of each popup leads to the next one in the queue.
        popup->setPlayCallback([queue] { queue->showNextPopup(); });
        popup->setSkinInfo(skin);
        popupManager->pushPopup(popup);
        TapjoyX::getInstance()->logEventInUIFlow("HiddenSkinUnlock", skin + kHiddenSkinAnalytics);
        ++due;
    }
    // The touch block stays on while popups are due, and showHiddenSkinPopups lifts it two seconds
    // later. With none due it is lifted at once.
    if (due > 0) {
        scheduleOnce([this](float dt) { showHiddenSkinPopups(dt); }, kHiddenSkinPopupDelay,
                     "showHiddenSkinPopups");
    } else {
        showEmptyPopup(false);
    }
    // The number of popups queued, not of skins unlocked.
    return due;
}

void UILayer::showHiddenSkinPopups(float)
{
    showEmptyPopup(false);
    // Starts only the first popup; the others follow as each play button is pressed.
    if (popupManager) popupManager->showNextPopup();
}

// The tutorial -----------------------------------------------------------------------------------------

void UILayer::showTutorial(engine::Node* sender)
{
    disableKeyInput();
    uiState = kUiTutorial;
    // At most one tutorial is open: an earlier one is removed before its successor is made.
    if (tutorial) tutorial->removeFromParent();
    tutorial = nullptr;
    auto pages = TutorialLayer::create();
    if (pages) {
        // Whether there was a sender is kept as a flag, and it decides where closing leads: with a
        // sender back to the options, without one to tutorialCloseCallback. The pointer is cleared
        // first, so that isScreenUp no longer finds a tutorial.
        pages->setCloseCallback([this, fromOptions = sender != nullptr](TutorialLayer*, int) {
            tutorial = nullptr;
            if (fromOptions) {
                creditCloseCallback();
            } else {
                tutorialCloseCallback();
            }
        });
        addChild(pages, kTutorialZ);
        tutorial = pages.get();
    }
    if (sender) playButtonSound();
    // The screens are hidden before the check for missing pages below, so that the close callbacks
    // called there have the same state to undo as after a real tutorial.
    if (optionScreen) optionScreen->setVisible(false);
    setMainUIVisible(false);
    callUiChangeCallback(kModeFullScreen);
    if (!pages) {
        // Without its pages there is nothing to step through: seen, and closed at once.
        UserInfo::getInstance()->tutorialSeen = true;
        if (sender) {
            creditCloseCallback();
        } else {
            tutorialCloseCallback();
        }
    }
}

// What the built-in player presses -----------------------------------------------------------------

bool UILayer::getResumePoint(engine::Vec2& at) const
{
    // Without a pause there is nothing to resume; pointOf also rejects a button that is hidden
    // along with its layer.
    return isPaused && pointOf(resumeButton, at);
}

bool UILayer::isScreenUp() const
{
    if (tutorial && tutorial->isShown()) return true;
    // Queued popups alone are not enough: the manager's index must have moved past 0, so a queue
    // still waiting for its delay does not count as a screen.
    if (popupManager && popupManager->getQueuedCount() > 0 && popupManager->getCurrentIndex() > 0)
        return true;
    return (giftScreen && giftScreen->isVisible()) || (vendingScreen && vendingScreen->isVisible());
}

// Goes through the screens in a fixed order, tutorial, popups, gift, machine, and the first one
// that is up decides the answer. Returns false when none is up or when its button cannot be
// pressed yet.
bool UILayer::getScreenPoint(engine::Vec2& at) const
{
    if (tutorial && tutorial->isShown()) return pointOf(tutorial->getNextButton(), at);
    if (popupManager) {
        for (int tag = 0; tag < static_cast<int>(kHiddenSkinCount); ++tag) {
            HiddenskinPopup* popup = popupManager->getPopup(tag);
            // A popup that still has an action running is moving, so its button has no settled
            // place to press.
            if (popup && popup->isVisible() && popup->isInputEnabled() &&
                popup->getNumberOfRunningActions() == 0)
                return pointOf(popup->getPlayButton(), at);
        }
    }
    if (giftScreen && giftScreen->isVisible()) {
        if (!giftScreen->isOpened()) {
            // A closed gift is opened by a press in the middle of the screen; after that the OK
            // button is the one to press.
            at = visibleOrigin + engine::Vec2(halfSize.width, halfSize.height);
            return true;
        }
        return pointOf(giftScreen->getOkButton(), at);
    }
    if (vendingScreen && vendingScreen->isVisible()) {
        // A new draw when one can be paid, else play the drawn skin.
        if (pointOf(vendingScreen->getButton(ZovuvuMakerLayer::kDrawTag), at)) return true;
        // The play button counts only once the machine reports itself shown. pointOf then still
        // checks that the button is visible.
        return vendingScreen->isShown() && pointOf(vendingScreen->getButton(ZovuvuMakerLayer::kPlayTag), at);
    }
    return false;
}

} // namespace gillwick

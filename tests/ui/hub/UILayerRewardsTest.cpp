// The hub's rewards on a real play scene: the rewarded video through a scripted host, the free gift
// and the vending machine opened from the result screen, sharing and the links, the hidden-skin
// popups, the tutorial of the first launch, and the bridges' delegate living no longer than a hub.
#include "play/PlaySceneTestSupport.h"

#include "game/bridge/AdColonyX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/SkinCatalogue.h"
#include "game/play/RunSpeed.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/SoundManager.h"
#include "game/ui/collection/FreeGiftLayer.h"
#include "game/ui/collection/ZovuvuMakerLayer.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/meta/HiddenskinPopup.h"
#include "game/ui/meta/PopupBase.h"
#include "game/ui/meta/PopupManager.h"
#include "game/ui/meta/TutorialLayer.h"

#include "engine/core/TransitionFade.h"
#include "engine/platform/RecordingHost.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace gillwick;
using Calls = std::vector<std::vector<std::string>>;

// Checks the hub's rewards and its outside services against a recording host, which answers as
// scripted and keeps a list of the calls made to it. Most cases go to the result screen with
// toResultScreen(), trigger one of the hub's actions, then compare the coins and flags in
// UserInfo(), the hub's state and the recorded calls. Scripted answers and forced offers have to
// be set before the step that reads them. Time passes only as frames are stepped, and a trip to
// the background is played by backAndForth(). The last case replaces the hub with one that reports
// its own life, to check that the bridges let go of it.
class UILayerRewardsTest : public playtest::PlaySceneFixture {
protected:
    void SetUp() override
    {
        PlaySceneFixture::SetUp();
        engine::Host::install(&host);
    }
    // The order matters: the director is reset first, so the scene goes while the host is still
    // installed. Only then is the host uninstalled, as it is a member and dies with the fixture.
    void TearDown() override
    {
        ResultMainLayer::setForcedResultType(-1);
        director()->reset();
        engine::Host::install(nullptr);
        PlaySceneFixture::TearDown();
    }
    // A run that Zirur ends at once, then the result screen with every button landed.
    bool toResultScreen()
    {
        build();
        if (!startRun()) return false;
        frames(30);
        const float d = fish()->getTrackDegrees() - zirur()->getDegrees() - 3;
        zirur()->setNextBg(d * kDegreesToRadians, false);
        frame();
        return play->isRunOver() && until(
                                        [this] {
                                            return panel()->isVisible() && !panel()->isIntroRunning() &&
                                                   hub()->getResultButtons()->haveAllArrived();
                                        },
                                        60 * 20);
    }
    ResultMainLayer* panel() const { return hub()->getResultMain(); }
    // The argument lists of the calls to one host method, in the order they were made; empty if it
    // was never called.
    Calls calls(const std::string& method) const
    {
        Calls found;
        for (const auto& call : host.calls())
            if (call.method == method) found.push_back(call.args);
        return found;
    }
    // The node's position is in its parent's space, so it must have a parent, which does the
    // conversion.
    void tapNode(const engine::Node* node)
    {
        tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    // Rounds to the nearest frame at 60 a second: 0.9 s becomes 54 frames and 0.2 s becomes 12.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // What a trip to the background and back does to the play scene.
    void backAndForth()
    {
        play->enterBackgroundPause();
        play->returnToForeground();
    }
    // The scene is being replaced (the replacement starts at the next frame).
    bool leaving()
    {
        frame();
        return dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()) != nullptr;
    }

    // Installed by address, so it must stay in place for the whole case; cases change it but never
    // swap it for another object.
    engine::RecordingHost host;
};

// The rewarded video ------------------------------------------------------------------------------

TEST_F(UILayerRewardsTest, WithoutAVideoNothingIsShownAndTheResultScreenStaysUsable)
{
    ASSERT_TRUE(toResultScreen());
    const int coins = UserInfo().coins;
    hub()->showVideoLayer();
    EXPECT_EQ(hub()->getUiState(), kUiResult);
    EXPECT_FALSE(hub()->isEmptyPopupOn());
    EXPECT_TRUE(calls("showVideo").empty());
    EXPECT_TRUE(calls("showPlacement").empty());
    // The request resets the counter even though no provider had a video to play.
    EXPECT_EQ(UserInfo().resultsSinceVideo, 0) << "asking for one counts";
    // A return from the background pays only for a video that was started, so the coins stay as
    // they were.
    backAndForth();
    seconds(2);
    EXPECT_EQ(UserInfo().coins, coins);
}

TEST_F(UILayerRewardsTest, AColonyVideoWinsOverTapjoysAndEitherPlaysWithTheScreenBlocked)
{
    struct Case {
        bool colony;
        bool tapjoy;
        const char* shown; // the host method that plays the video
    };
    for (const Case c : {Case{true, false, "showVideo"}, Case{false, true, "showPlacement"},
                         Case{true, true, "showVideo"}}) {
        SCOPED_TRACE(c.shown + std::string(c.tapjoy ? " with Tapjoy ready" : ""));
        // Assigned in place, so the installed pointer stays valid while answers and calls from the
        // previous pass are dropped.
        host = {};
        host.answer("isVideoAvailable", engine::HostValue::ofBool(c.colony));
        host.answer("isVideoReady", engine::HostValue::ofBool(c.tapjoy));
        ASSERT_TRUE(toResultScreen());
        // Leaves out the calls made on the way to the result screen, so the counts below belong to
        // showVideoLayer() alone.
        host.clear();
        hub()->showVideoLayer();
        EXPECT_EQ(hub()->getUiState(), kUiVideoPending);
        EXPECT_TRUE(hub()->isEmptyPopupOn());
        EXPECT_EQ(calls(c.shown).size(), 1u);
        // The two counts are added, so a call to the second provider after the first would show up
        // as 2.
        EXPECT_EQ(calls("showVideo").size() + calls("showPlacement").size(), 1u) << "one provider only";
        if (std::string(c.shown) == "showPlacement") {
            EXPECT_EQ(calls("showPlacement")[0], std::vector<std::string>{"VideoRewardPlacement"});
        }
    }
}

// Walks through a video in the order of its events: request, start, end, return to the foreground,
// reward. Only the return sets off the payment.
TEST_F(UILayerRewardsTest, TheProvidersEventsStopAndStartTheGameAndTheRewardComesOnceOnTheReturn)
{
    host.answer("isVideoAvailable", engine::HostValue::ofBool(true));
    ASSERT_TRUE(toResultScreen());
    const int coins = UserInfo().coins;
    hub()->showVideoLayer();

    // The provider's screen: the game stands still under it.
    hub()->onAdColonyAdStartedInZone("zone");
    // While the ad is up the director is stopped. The end of the attempt starts it again, even
    // when it reports false as here.
    EXPECT_FALSE(director()->isAnimating());
    hub()->onAdColonyAdAttemptFinished(false, "zone");
    EXPECT_TRUE(director()->isAnimating());
    hub()->contentDidDisappear("VideoRewardPlacement");
    seconds(3);
    EXPECT_EQ(UserInfo().coins, coins) << "nothing while the game stays in the foreground";
    EXPECT_EQ(hub()->getUiState(), kUiVideoPending);

    backAndForth();
    EXPECT_EQ(hub()->getUiState(), kUiResult);
    // 54 frames are short of the second and the next 12 make 66, just past it, so the two checks
    // close in on the delay from both sides.
    seconds(0.9f);
    EXPECT_EQ(UserInfo().coins, coins) << "the coins come a second later";
    seconds(0.2f);
    EXPECT_EQ(UserInfo().coins, coins + 25);
    EXPECT_FALSE(hub()->isEmptyPopupOn());
    EXPECT_EQ(calls("logEventInEconomy"), (Calls{{"0", "0"}}));

    // A second return with no new video must pay nothing: the first one used up the pending
    // reward.
    backAndForth();
    seconds(2);
    EXPECT_EQ(UserInfo().coins, coins + 25) << "one video, one reward";
}

TEST_F(UILayerRewardsTest, TapjoysContentIsShownOnlyOnTheTitle)
{
    build();
    hub()->contentIsReady("VideoRewardPlacement");
    // The placement shown is "App Launch", whichever name the ready event carried.
    EXPECT_EQ(calls("showPlacement"), (Calls{{"App Launch"}}));
    ASSERT_TRUE(startRun());
    hub()->contentIsReady("VideoRewardPlacement");
    EXPECT_EQ(calls("showPlacement").size(), 1u);
}

// The free gift and the vending machine ------------------------------------------------------------

TEST_F(UILayerRewardsTest, TheFirstGiftOpensOverTheResultPaysAHundredAndClosesBackToIt)
{
    UserInfo().firstTimeUser = true;
    UserInfo().giftUptime = -1;
    // Forced before the run ends, because that is when the offer is picked.
    ResultMainLayer::setForcedResultType(kResultGift1);
    ASSERT_TRUE(toResultScreen());
    const int coins = UserInfo().coins;
    engine::Vec2 offer;
    ASSERT_TRUE(panel()->getOfferPoint(kOfferGift, offer));
    tap(offer);
    FreeGiftLayer* gift = hub()->getGiftScreen();
    EXPECT_TRUE(gift->isVisible());
    EXPECT_EQ(hub()->getUiState(), kUiFreeGift);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(gift->getTier(), 1);
    EXPECT_EQ(gift->getCoins(), 100);
    // The payment does not wait for the OK button, so leaving the screen early would not lose the
    // coins.
    EXPECT_EQ(UserInfo().coins, coins + 100) << "credited as the screen opens";
    EXPECT_FALSE(UserInfo().firstTimeUser);
    EXPECT_EQ(calls("logEventInEconomy"), (Calls{{"1", "1"}}));

    frame();
    tap(centre());
    // The OK button appears only some time after the tap that opens the gift, so its place is used
    // once it is visible.
    ASSERT_TRUE(until([gift] { return gift->getOkButton()->isVisible(); }, 60 * 5));
    tapNode(gift->getOkButton());
    EXPECT_FALSE(gift->isVisible());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->getResultType(), kResultDraw1) << "a first run's gift turns into a draw";
    EXPECT_EQ(hub()->getUiState(), kUiFreeGift) << "left behind, and harmless";
    // The state still names the gift screen, so this checks that the back key is not misled by it.
    backKey();
    EXPECT_TRUE(leaving()) << "the back key still quits the result screen";
}

TEST_F(UILayerRewardsTest, OnceTheReplayIsPressedTheGiftTakesNoTap)
{
    UserInfo().giftUptime = -1;
    ResultMainLayer::setForcedResultType(kResultGift1);
    ASSERT_TRUE(toResultScreen());
    const int coins = UserInfo().coins;
    engine::Vec2 replay, offer;
    // Both points are read before the replay is pressed, since the replay point is refused
    // afterwards.
    ASSERT_TRUE(play->getReplayPoint(replay));
    ASSERT_TRUE(panel()->getOfferPoint(kOfferGift, offer));
    tap(replay);
    tap(offer); // a frame later, as the new scene's fade begins, and in the same frame
    frame();
    tap(offer);
    EXPECT_FALSE(hub()->getGiftScreen()->isVisible());
    // Coins, the gift's time and the economy log are all unchanged, so no part of the gift was
    // carried out behind the fade.
    EXPECT_EQ(UserInfo().coins, coins);
    EXPECT_EQ(UserInfo().giftUptime, -1);
    EXPECT_TRUE(calls("logEventInEconomy").empty());
}

TEST_F(UILayerRewardsTest, TheMachineSpendsAHundredAndItsPlayReplaysWithTheDrawnSkin)
{
    // Enough for one draw at 100, which leaves 30.
    UserInfo().coins = 130;
    ResultMainLayer::setForcedResultType(kResultDraw1);
    ASSERT_TRUE(toResultScreen());
    engine::Vec2 offer;
    ASSERT_TRUE(panel()->getOfferPoint(kOfferDraw, offer));
    tap(offer);
    ZovuvuMakerLayer* machine = hub()->getVendingScreen();
    EXPECT_TRUE(machine->isVisible());
    EXPECT_EQ(hub()->getUiState(), kUiVendingMachine);
    // Opening the machine also withdraws the video offer from the row of buttons, before anything
    // has been drawn.
    EXPECT_TRUE(hub()->getResultButtons()->isRunVideoWithdrawn());
    frame();
    tapNode(machine->getButton(ZovuvuMakerLayer::kDrawTag));
    ASSERT_TRUE(until([machine] { return machine->isShown(); }, 60 * 8));
    EXPECT_EQ(UserInfo().coins, 30);
    const int drawn = machine->getDrawnItem();
    // The drawn item counts from one and the lock test from zero: item 5 is the skin at index 4.
    // The selected skin below is kept in the item's numbering.
    EXPECT_FALSE(UserInfo().isLockedSkin(drawn - 1));
    tapNode(machine->getButton(ZovuvuMakerLayer::kPlayTag));
    EXPECT_EQ(UserInfo().selectedSkin, drawn);
    EXPECT_TRUE(hub()->isReplayPending());
    EXPECT_TRUE(leaving());
}

// Sharing and links -----------------------------------------------------------------------------------

TEST_F(UILayerRewardsTest, SharingTheScoreFillsTheMessageAndGoesWithoutAPictureWhenNoneWasCaptured)
{
    ASSERT_TRUE(toResultScreen());
    UserInfo().runScore = 1234;
    hub()->startResultOutro(); // the score the result screen shows
    hub()->shareGameScore();
    // The share reaches the host within these two frames and not inside the call itself, so the
    // list is read after them.
    frames(2);
    const Calls shares = calls("openActionSheetWithMessage");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0][0],
              LocalizationManager::getInstance()->getLocalizationStringWithReplace("Share1", "1234"));
    EXPECT_NE(shares[0][0].find("1234"), std::string::npos);
    EXPECT_EQ(shares[0][1], "<null>") << "a headless frame cannot be captured";

    hub()->shareGameZovuvu();
    frames(2);
    // at(1) is the second share; at() throws if that call was never made, where [] would read past
    // the end.
    EXPECT_EQ(calls("openActionSheetWithMessage").at(1)[0],
              LocalizationManager::getInstance()->getLocalizationString("Share2"));
    hub()->replayGame();
    // With a replay pending the request is dropped, so the count stays at the two shares made
    // before.
    hub()->shareGameScore();
    frames(2);
    EXPECT_EQ(calls("openActionSheetWithMessage").size(), 2u) << "nothing once a replay is pending";
}

TEST_F(UILayerRewardsTest, TheSocialOfferMarksTheLikeAndTheReturnReloadsTheScene)
{
    ASSERT_TRUE(toResultScreen());
    hub()->processToFacebook();
    // The like is recorded as the page is opened, and it meets hidden condition 0 right away; the
    // reload waits for the return to the game.
    EXPECT_EQ(UserInfo().liked, 1);
    EXPECT_TRUE(UserInfo().isHiddenConditionMet(0));
    EXPECT_EQ(calls("openFacebookPage").size(), 1u);
    EXPECT_FALSE(leaving());
    backAndForth();
    EXPECT_TRUE(leaving());
}

TEST_F(UILayerRewardsTest, TheLeaderboardAsksToSignInFirst)
{
    build();
    hub()->showGameCenterLeaderboard();
    // The host has not been told to answer that the player is signed in, so the hub asks for the
    // sign-in and leaves the leaderboard shut.
    EXPECT_EQ(calls("gameServicesSignIn").size(), 1u);
    EXPECT_TRUE(calls("showLeaderboard").empty());
    // From here the host reports a signed-in player, and the same request now opens the
    // leaderboard.
    host.answer("isSignedIn", engine::HostValue::ofBool(true));
    hub()->showGameCenterLeaderboard();
    EXPECT_EQ(calls("showLeaderboard").size(), 1u);
    hub()->rateGame();
    EXPECT_EQ(calls("rateApp").size(), 1u);
    EXPECT_EQ(UserInfo().rated, 1);
    hub()->moveToArtworkPage();
    EXPECT_EQ(calls("openArtworkPage").size(), 1u);
}

TEST_F(UILayerRewardsTest, TheOptionsSwitchesSetTheSoundAndTheReminders)
{
    build();
    host.clear();
    // A bare two-state toggle stands in for the options' switches: the hub's handlers read only
    // its selected index, where 1 is off and 0 is on.
    auto toggle = engine::MenuItemToggle::createWithCallback(
        nullptr, {engine::MenuItem::create(), engine::MenuItem::create()});
    toggle->setSelectedIndex(1);
    hub()->setSound(toggle.get());
    EXPECT_TRUE(SoundManager::getInstance()->isMuted());
    hub()->setNotification(toggle.get());
    EXPECT_EQ(UserInfo().notificationsOn, 0);
    toggle->setSelectedIndex(0);
    hub()->setSound(toggle.get());
    EXPECT_FALSE(SoundManager::getInstance()->isMuted());
    hub()->setNotification(toggle.get());
    EXPECT_EQ(UserInfo().notificationsOn, 1);
    EXPECT_EQ(calls("logEvent"), (Calls{{"Unmute"}, {"Mute"}}));
}

// Hidden skins ---------------------------------------------------------------------------------------

TEST_F(UILayerRewardsTest, TwoHiddenSkinsGiveTwoPopupsOneAfterTheOtherAndOneReload)
{
    // Bits 1 and 4 have to be set before build(), because the unlocking and the queueing of popups
    // are already done when it returns.
    UserInfo().hiddenConditionWord = (1u << 1) | (1u << 4);
    build();
    EXPECT_FALSE(UserInfo().isLockedSkin(kFirstHiddenSkin + 1));
    EXPECT_FALSE(UserInfo().isLockedSkin(kFirstHiddenSkin + 4));
    EXPECT_TRUE(UserInfo().isLockedSkin(kFirstHiddenSkin + 2));
    const Calls flow = calls("logEventInUIFlow");
    // The code follows the bit: 1 gives 1001 and 4 gives 1004. Each must be logged exactly once.
    for (const char* code : {"1001", "1004"})
        EXPECT_EQ(std::count(flow.begin(), flow.end(), std::vector<std::string>{"HiddenSkinUnlock", code}), 1)
            << code;
    PopupManager* queue = hub()->getPopupManager();
    ASSERT_EQ(queue->getQueuedCount(), 2u);
    // Until the first popup shows, an empty one blocks the screen, which is why the tap below
    // starts no run.
    EXPECT_TRUE(hub()->isEmptyPopupOn());
    tap(centre());
    EXPECT_EQ(play->getGameState(), kStateTitle) << "no run starts behind the popups";

    // 114 frames are too few and 126 are enough: the first popup comes after about two seconds.
    seconds(1.9f);
    EXPECT_FALSE(queue->getPopup(0)->isVisible());
    seconds(0.2f);
    EXPECT_FALSE(hub()->isEmptyPopupOn());
    EXPECT_TRUE(queue->getPopup(0)->isVisible());
    seconds(1);
    tapNode(queue->getPopup(0)->getPlayButton());
    // The second popup follows within the press that closes the first, and the scene stays until
    // both are closed.
    EXPECT_TRUE(queue->getPopup(1)->isVisible());
    EXPECT_FALSE(leaving());
    seconds(1);
    tapNode(queue->getPopup(1)->getPlayButton());
    EXPECT_TRUE(leaving()) << "the scene reloads once the last is closed";
    // The last popup's skin ends up selected. Bit 4 is index kFirstHiddenSkin + 4, and the
    // selection counts from one, hence the further + 1.
    EXPECT_EQ(UserInfo().selectedSkin, kFirstHiddenSkin + 4 + 1);
    tap(centre());
    EXPECT_EQ(play->getGameState(), kStateTitle);

    // The new scene finds nothing more to announce.
    ASSERT_TRUE(
        until([this] { return !leaving() && director()->getRunningScene()->getChildByTag(PlayScene::kTag); },
              60 * 10));
    // The reload made this scene, not the fixture's build(), so its play scene is looked up in the
    // running scene by tag.
    auto* next = dynamic_cast<PlayScene*>(director()->getRunningScene()->getChildByTag(PlayScene::kTag));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getUILayer()->getPopupManager()->getQueuedCount(), 0u);
    EXPECT_FALSE(next->getUILayer()->isEmptyPopupOn());
}

// The tutorial ----------------------------------------------------------------------------------------

TEST_F(UILayerRewardsTest, TheTutorialShowsAtTheFirstLaunchOnly)
{
    UserInfo().tutorialSeen = false;
    build();
    TutorialLayer* pages = hub()->getTutorial();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(hub()->getUiState(), kUiTutorial);
    EXPECT_FALSE(hub()->getLogoShadow()->isVisible());
    tap(centre());
    EXPECT_EQ(play->getGameState(), kStateTitle) << "the pages take the touch";
    // One press for each page; the press on the last page closes the tutorial and marks it as
    // seen.
    for (int page = 0; page < TutorialLayer::kPageCount; ++page) {
        frame();
        tapNode(pages->getNextButton());
    }
    EXPECT_EQ(hub()->getTutorial(), nullptr);
    EXPECT_TRUE(UserInfo().tutorialSeen);
    EXPECT_EQ(hub()->getUiState(), kUiTitle);
    EXPECT_TRUE(hub()->getLogoShadow()->isVisible());

    // Built a second time with tutorialSeen now set, so the title comes up with no pages over it.
    build(); // the next scene of the same launch
    EXPECT_EQ(hub()->getTutorial(), nullptr);
    EXPECT_EQ(hub()->getUiState(), kUiTitle);
    ASSERT_TRUE(startRun());
}

TEST_F(UILayerRewardsTest, TheTutorialFromTheOptionsGoesBackToThem)
{
    ASSERT_TRUE(toResultScreen());
    hub()->showOptionLayer();
    frame();
    hub()->showTutorial(hub()->getResultButtons());
    ASSERT_NE(hub()->getTutorial(), nullptr);
    EXPECT_EQ(hub()->getUiState(), kUiTutorial);
    // The back key leaves the tutorial at once, from its first page, without going through the
    // rest.
    backKey();
    EXPECT_EQ(hub()->getTutorial(), nullptr);
    EXPECT_EQ(hub()->getUiState(), kUiResult);
}

// The bridges' delegate -----------------------------------------------------------------------------

// A hub that says when it comes and goes.
class WatchedHub : public UILayer {
public:
    static engine::RefPtr<UILayer> create() { return engine::createWithInit<WatchedHub>(); }
    // Addresses of the hubs now alive, stored as TapjoyXDelegate pointers. A base class's address
    // can differ from the object's own under multiple inheritance, so the same pointer type must
    // be used when inserting, erasing and looking up.
    static inline std::set<const void*> living;
    // Static like `living`, so the count can still be read after the hub that raised it is
    // destroyed.
    static inline int heard = 0;
    bool init() override
    {
        // Entered before the base's init(), so the hub already counts as living while that runs.
        living.insert(static_cast<TapjoyXDelegate*>(this));
        return UILayer::init();
    }
    void contentDidAppear() override { ++heard; }

protected:
    // Runs before UILayer's own destructor, so a hub counts as gone from the moment its
    // destruction begins.
    ~WatchedHub() override { living.erase(static_cast<TapjoyXDelegate*>(this)); }
};

class WatchedPlayScene : public PlayScene {
public:
    // Puts the play scene under the tag by which the case finds it again. If its init fails, the
    // scene comes back empty and the lookup returns null.
    static engine::RefPtr<engine::Scene> createScene()
    {
        auto scene = engine::Scene::create();
        auto layer = engine::createWithInit<WatchedPlayScene>();
        if (layer) scene->addChild(layer, 0, PlayScene::kTag);
        return scene;
    }

protected:
    // The one change to the play scene: it gets a watched hub in place of the usual one.
    engine::RefPtr<UILayer> createHub() override { return WatchedHub::create(); }
};

TEST_F(UILayerRewardsTest, AHostCallbackNeverReachesAHubThatIsGone)
{
    // The statics outlive a case, so they are cleared before the first hub is built.
    WatchedHub::living.clear();
    WatchedHub::heard = 0;
    int reachedTheDead = 0;
    // As the host bridge forwards a callback: looked up again on the main thread when it runs.
    auto hostCalls = [&reachedTheDead] {
        engine::Director::getInstance()->runOnMainThread([&reachedTheDead] {
            // Looked up inside the queued function, so it sees the delegate as it is when the call
            // runs, not when it was posted.
            TapjoyXDelegate* delegate = TapjoyX::getInstance()->getDelegate();
            if (!delegate) return;
            // Compares the address only, so a hub already destroyed is counted without being
            // touched.
            if (!WatchedHub::living.count(delegate)) {
                ++reachedTheDead;
                return;
            }
            delegate->contentDidAppear();
        });
    };
    auto scene = WatchedPlayScene::createScene();
    director()->runWithScene(scene);
    frame();
    auto* first = dynamic_cast<PlayScene*>(scene->getChildByTag(PlayScene::kTag));
    ASSERT_NE(first, nullptr);
    UILayer* firstHub = first->getUILayer();
    // One hub serves all three bridges as delegate, so all three have to be checked here and again
    // after it is gone.
    EXPECT_EQ(TapjoyX::getInstance()->getDelegate(), firstHub);
    EXPECT_EQ(SocialX::getInstance()->getDelegate(), firstHub);
    EXPECT_EQ(AdColonyX::getInstance()->getDelegate(), firstHub);
    hostCalls();
    frame();
    EXPECT_EQ(WatchedHub::heard, 1);

    // The scene goes while callbacks keep arriving, one a frame.
    scene = nullptr;
    // The case's own reference was dropped just before; had it been kept, the hub would have
    // stayed alive and the checks below would prove nothing.
    director()->replaceScene(engine::Scene::create());
    for (int i = 0; i < 10; ++i) {
        hostCalls();
        frame();
    }
    // Shows that the hub really was destroyed, which gives the null delegates below their meaning.
    EXPECT_TRUE(WatchedHub::living.empty());
    EXPECT_EQ(TapjoyX::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(SocialX::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(AdColonyX::getInstance()->getDelegate(), nullptr);
    const int heardBefore = WatchedHub::heard;
    hostCalls();
    frame();
    EXPECT_EQ(WatchedHub::heard, heardBefore) << "dropped while no hub lives";

    // Each run builds a new hub, which takes the bridges over; a run of replays destroys each.
    for (int run = 0; run < 3; ++run) {
        auto next = WatchedPlayScene::createScene();
        director()->replaceScene(next);
        // Posted while the old scene is on its way out and the new one is coming in, the moment
        // when a stale delegate would be reached.
        hostCalls();
        frames(2);
        auto* play = dynamic_cast<PlayScene*>(next->getChildByTag(PlayScene::kTag));
        EXPECT_EQ(TapjoyX::getInstance()->getDelegate(), play->getUILayer());
        // Exactly one: the new hub is alive and the one from the pass before has been destroyed.
        EXPECT_EQ(WatchedHub::living.size(), 1u);
        hostCalls();
        frame();
    }
    EXPECT_EQ(reachedTheDead, 0);
    // At least one call in each of the three runs must get through, namely the one posted once the
    // new hub is in place. The calls made during the change may or may not count, hence "at
    // least".
    EXPECT_GE(WatchedHub::heard, heardBefore + 3);
}

} // namespace

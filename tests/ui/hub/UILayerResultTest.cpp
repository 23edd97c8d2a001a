// The hub's result screen on a real play scene: the offer chosen as the run ends, the panel after
// Zirur's last animation, the row of buttons after his last lap, the camera resting higher for side
// offers, the best-score popup, hiding and refreshing around another screen, and the built-in
// player taking an offer through a finger's path.
#include "play/PlaySceneTestSupport.h"

#include "game/play/RunSpeed.h"
#include "game/play/ScoreLayer.h"
#include "game/services/GraySprite.h"
#include "game/services/MenuItemImageButton.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/meta/BestScorePopup.h"

#include "engine/scene/Label.h"

#include <functional>
#include <vector>

namespace {

using namespace gillwick;

// Ends a run on a real play scene and checks what the hub makes of it: which offer is chosen, when
// the panel, buttons and best-score popup appear, and where the camera rests. endRun() builds the
// scene and has Zirur catch the fish. The cases then step frames until the stage they need,
// because the offer is chosen at once while the buttons and then the panel follow later. What a
// case puts into UserInfo() or forces on ResultMainLayer must be in place before endRun(), since
// the offer is picked as the run ends.
class UILayerResultTest : public playtest::PlaySceneFixture {
protected:
    // The forced offer is static and would carry over into the next case, so it is put back to -1
    // here, whether or not the case set it.
    void TearDown() override
    {
        ResultMainLayer::setForcedResultType(-1);
        PlaySceneFixture::TearDown();
    }
    // A run that Zirur ends at once.
    void endRun()
    {
        build();
        ASSERT_TRUE(startRun());
        frames(30);
        const float d = fish()->getTrackDegrees() - zirur()->getDegrees() - 3;
        // Puts Zirur three degrees short of the fish: fish at 200 and Zirur at 140 make d = 57,
        // handed over in radians. The single frame after it is enough for the run to be over.
        zirur()->setNextBg(d * kDegreesToRadians, false);
        frame();
        ASSERT_TRUE(play->isRunOver());
    }
    // Asked of the current hub on each call and not kept, because a case that loops builds a new
    // scene, and with it a new hub, on each pass.
    ResultMainLayer* panel() const { return hub()->getResultMain(); }
    ResultUIButtonLayer* buttons() const { return hub()->getResultButtons(); }
    // Until the panel has popped in and every button has landed.
    bool untilResultScreen()
    {
        // All three conditions are needed: the buttons may have landed while the panel is still
        // hidden, and a visible panel may still be popping in.
        return until(
            [this] {
                return panel()->isVisible() && !panel()->isIntroRunning() && buttons()->haveAllArrived();
            },
            60 * 20);
    }
    // Finds the popup among the hub's direct children, so null means it has not come yet or has
    // already left.
    BestScorePopup* bestScorePopup() const
    {
        for (engine::Node* child : hub()->getChildren())
            if (auto* popup = dynamic_cast<BestScorePopup*>(child)) return popup;
        return nullptr;
    }
    float visibleHeight() const { return director()->getVisibleSize().height; }
};

// Follows a first run from its end to the replay: offer fixed but hidden, buttons, panel, camera,
// and finally the replay button.
TEST_F(UILayerResultTest, TheOfferIsChosenAsTheRunEndsAndShownOnceItHasPlayedOut)
{
    endRun();
    // A new record: the free gift is ready.
    EXPECT_EQ(panel()->getResultType(), kResultGift1);
    // The choice is already recorded while the panel is still hidden, so the offer does not depend
    // on the result screen having been seen.
    EXPECT_EQ(UserInfo().lastResultType, kResultGift1);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(buttons()->isVisible());

    ASSERT_TRUE(until([this] { return hub()->areResultButtonsShown(); }, 60 * 10));
    EXPECT_EQ(hub()->getUiState(), kUiResult);
    EXPECT_TRUE(buttons()->isVisible());
    ASSERT_TRUE(untilResultScreen());
    ASSERT_TRUE(panel()->getMainButton());
    EXPECT_TRUE(panel()->getMainButton()->isVisible());
    EXPECT_EQ(panel()->getMainButton()->getTag(), kOfferGift);
    // The panel's own button and the hub's row have to sit at the same height, although two
    // separate layers place them.
    EXPECT_FLOAT_EQ(panel()->getButtonRowY(), buttons()->getRowY());
    // The camera rests in the middle at its usual size, the panel's base with it.
    EXPECT_NEAR(play->getWorldLayer()->getPositionY(), 0.5f * visibleHeight(), 1e-3);
    EXPECT_FLOAT_EQ(play->getWorldLayer()->getScale(), 0.3f);
    EXPECT_NEAR(panel()->getBaseY(), 0.5f * visibleHeight(), 1e-3);
    EXPECT_FALSE(bestScorePopup()) << "the first run's best is no news";

    engine::Vec2 at;
    // The point can be had only while a replay can still be asked for; after the tap the same
    // lookup is refused.
    ASSERT_TRUE(play->getReplayPoint(at));
    tap(at);
    EXPECT_TRUE(hub()->isReplayPending());
    EXPECT_FALSE(play->getReplayPoint(at)) << "one replay";
}

// The row of buttons lands before the panel pops in; a screen opened from it meanwhile keeps the
// panel beneath it until the player is back on the result.
TEST_F(UILayerResultTest, APanelDueUnderAScreenOpenedFromTheResultWaitsForItToClose)
{
    // Each case names what is opened on top of the options and how to get back to them. Null
    // functions mean that the options stay the only screen.
    struct Case {
        const char* name;
        std::function<void()> openOverOptions; // none: the options alone
        std::function<void()> closeBackToOptions;
    };
    // The lambdas capture the fixture and ask for hub() when they run, so they reach the hub built
    // by that pass of the loop.
    const Case cases[] = {
        {"the options", nullptr, nullptr},
        {"the tutorial from the options", [this] { hub()->showTutorial(hub()); },
         [this] { hub()->creditCloseCallback(); }},
        {"the credits", [this] { hub()->openCredit(nullptr); }, [this] { hub()->creditCloseCallback(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endRun();
        ASSERT_TRUE(until([this] { return hub()->areResultButtonsShown(); }, 60 * 10));
        // Guards the setup: if the panel were already up, the options would have nothing to hold
        // back.
        ASSERT_FALSE(panel()->isVisible()) << "the panel is not yet due";
        hub()->showOptionLayer();
        if (c.openOverOptions) c.openOverOptions();
        frames(60 * 5); // long past the panel's time
        EXPECT_FALSE(panel()->isVisible());
        // The panel's moment has passed, and the hub remembers that it still owes it.
        EXPECT_TRUE(hub()->isResultMainWaiting());
        // Going back to the options is not enough to release the panel; only closing the options
        // themselves does.
        if (c.closeBackToOptions) c.closeBackToOptions();
        frames(30);
        EXPECT_FALSE(panel()->isVisible()) << "the options are still over the result";
        hub()->hideOptionLayer(nullptr);
        EXPECT_FALSE(hub()->isResultMainWaiting());
        EXPECT_TRUE(untilResultScreen());
        EXPECT_EQ(panel()->getResultType(), kResultGift1);
        // Clears the director so that the next case's endRun() starts from a fresh scene.
        director()->reset();
    }
}

TEST_F(UILayerResultTest, TheBestScorePopupDueUnderTheOptionsWaitsForThemToClose)
{
    // Three runs before this one make it the fourth, and a best of 0 lets it set a new one: the
    // conditions for the popup.
    UserInfo().playCount = 3;
    UserInfo().bestScore = 0;
    endRun();
    ASSERT_TRUE(until([this] { return hub()->areResultButtonsShown(); }, 60 * 10));
    // The options must open before the buttons land, because the landing is what makes the popup
    // due.
    ASSERT_FALSE(buttons()->haveAllArrived());
    hub()->showOptionLayer();
    ASSERT_TRUE(until([this] { return buttons()->haveAllArrived(); }, 60 * 2));
    frames(60);
    EXPECT_FALSE(bestScorePopup()) << "beneath the options";
    hub()->hideOptionLayer(nullptr);
    // No frame is stepped after the options close, so the popup has to be added within that call.
    EXPECT_TRUE(bestScorePopup());
    frames(120);
    int popups = 0;
    // Each comparison adds 0 or 1, so this counts the popups. Two seconds have passed, enough to
    // show that the delayed popup is not followed by a second.
    for (engine::Node* child : hub()->getChildren())
        popups += dynamic_cast<BestScorePopup*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
}

TEST_F(UILayerResultTest, SideOffersRestTheDiscHigherAndSmaller)
{
    // Forced before the run, because the offer is picked as the run ends.
    ResultMainLayer::setForcedResultType(kResultDraw2);
    UserInfo().layoutScale = 1;
    endRun();
    EXPECT_TRUE(panel()->hasSidePanel());
    ASSERT_TRUE(untilResultScreen());
    // With a visible height of 1000 the disc rests at 540 instead of 500, and the panel's base 20
    // above it at 560. The scale goes from 0.3 down to 0.26.
    EXPECT_NEAR(play->getWorldLayer()->getPositionY(), 0.54f * visibleHeight(), 1e-3);
    EXPECT_FLOAT_EQ(play->getWorldLayer()->getScale(), 0.26f);
    EXPECT_NEAR(panel()->getBaseY(), 0.54f * visibleHeight() + 20, 1e-3);
    ASSERT_TRUE(panel()->getLeftIcon() && panel()->getRightIcon());
    EXPECT_TRUE(panel()->getLeftIcon()->isVisible());
}

TEST_F(UILayerResultTest, TakingALaterGiftTurnsTheOfferTwoSidedAndMovesTheCameraAtOnce)
{
    // Earlier runs make this a later gift: taking it leads to kResultGift2 with offers at the
    // sides.
    UserInfo().playCount = 5;
    endRun();
    ASSERT_EQ(panel()->getResultType(), kResultGift1);
    ASSERT_TRUE(untilResultScreen());

    // What the gift screen does around the coin draw: the result hidden, the gift taken, shown again.
    hub()->setResultUIVisible(false, true);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(buttons()->isVisible());
    EXPECT_FALSE(hub()->getScoreLayer()->isVisible());
    EXPECT_FALSE(hub()->getCoinLabel()->isVisible());
    EXPECT_EQ(panel()->getResultType(), kResultGift1) << "hiding does not refresh";
    // Back from a screen that took no offer (the options): shown as it was, the gift still offered.
    hub()->setResultUIVisible(true, false);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->getResultType(), kResultGift1) << "showing without a refresh keeps the offer";
    EXPECT_EQ(UserInfo().lastResultType, kResultGift1);
    hub()->setResultUIVisible(false, true);
    // Stamps the gift as taken now on both clocks, boot time and wall time, which is why the
    // countdown below still reads its full six hours.
    UserInfo().giftUptime = static_cast<float>(engine::Clock::get().bootSeconds());
    UserInfo().giftWallTime = static_cast<int>(engine::Clock::get().wallSeconds());
    hub()->setResultUIVisible(true, true);

    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(buttons()->isVisible());
    EXPECT_TRUE(hub()->getScoreLayer()->isVisible());
    EXPECT_EQ(panel()->getResultType(), kResultGift2);
    // Checked with no frame in between: the camera jumps to its side-offer place and does not
    // glide there.
    EXPECT_NEAR(play->getWorldLayer()->getPositionY(), 0.54f * visibleHeight(), 1e-3);
    EXPECT_FLOAT_EQ(play->getWorldLayer()->getScale(), 0.26f);
    EXPECT_NEAR(panel()->getBaseY(), 0.54f * visibleHeight() + 20, 1e-3);
    ASSERT_TRUE(panel()->getCenterDetail());
    EXPECT_EQ(panel()->getCenterDetail()->getString(), "6h 0m");
}

// Both conditions are tried around their edge: three earlier runs are needed, and the score must
// beat the old best.
TEST_F(UILayerResultTest, TheBestScorePopupWaitsForTheFourthRunAndANewBest)
{
    // The values are those before the run, which itself counts: playCountBefore 3 makes it the
    // fourth.
    struct Case {
        const char* what;
        int playCountBefore;
        int bestBefore;
        bool popup;
    };
    const Case cases[] = {
        {"the first run", 0, 0, false},
        {"the third run", 2, 0, false},
        {"the fourth run, a best", 3, 0, true},
        {"the fourth run below the best", 3, 1000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a fresh record. The settings below come after init() so that it
        // cannot overwrite them; without tutorialSeen the tutorial would open over the title.
        UserInfo().init();
        UserInfo().tutorialSeen = true;
        UserInfo().layoutScale = 1;
        UserInfo().playCount = c.playCountBefore;
        UserInfo().bestScore = c.bestBefore;
        endRun();
        ASSERT_TRUE(until([this] { return hub()->areResultButtonsShown(); }, 60 * 10));
        EXPECT_FALSE(bestScorePopup()) << "not before the buttons have landed";
        ASSERT_TRUE(until([this] { return buttons()->haveAllArrived(); }, 60 * 2));
        BestScorePopup* popup = bestScorePopup();
        EXPECT_EQ(popup != nullptr, c.popup);
        if (popup) {
            EXPECT_EQ(popup->getLocalZOrder(), 1000);
            ASSERT_TRUE(popup->getScoreLabel());
            // Looks for the score inside the label's text, so any wording around the number is
            // accepted.
            EXPECT_NE(popup->getScoreLabel()->getString().find(std::to_string(UserInfo().runScore)),
                      std::string::npos);
        }
        frames(120);
        int popups = 0;
        for (engine::Node* child : hub()->getChildren())
            popups += dynamic_cast<BestScorePopup*>(child) != nullptr;
        // Counted again two seconds on, so a popup that came late or came twice would show.
        EXPECT_EQ(popups, c.popup ? 1 : 0) << "once";
    }
}

TEST_F(UILayerResultTest, TheBuiltInPlayerTakesTheOfferAsAFingerWould)
{
    endRun();
    std::vector<int> taken;
    // Replaces what the gift slot does with a note in `taken`, so the gift screen does not open
    // and the case sees exactly which slot was pressed.
    panel()->setAction(kSlotGift, [&taken] { taken.push_back(kSlotGift); });
    ASSERT_TRUE(autoplayUntil([&taken] { return !taken.empty(); }, 60 * 20));
    // One entry: the built-in player pressed the offer once, and did so before going for the
    // replay.
    EXPECT_EQ(taken, std::vector<int>{kSlotGift});
    EXPECT_EQ(panel()->getLastSide(), kSideMain);
    EXPECT_FALSE(hub()->isReplayPending()) << "the offer before the replay";
}

TEST_F(UILayerResultTest, TheBuiltInPlayerClosesTheBestScorePopupWithItsPlayButtonAndReplays)
{
    UserInfo().playCount = 3; // the fourth run, a best: the popup comes
    UserInfo().bestScore = 0;
    endRun();
    ASSERT_TRUE(until([this] { return bestScorePopup() != nullptr; }, 60 * 20));
    BestScorePopup* popup = bestScorePopup();
    ASSERT_TRUE(popup->getPlayButton());
    int played = 0;
    // The replacement takes over the button's action, so it must close the popup itself; otherwise
    // the replay beneath would stay out of reach.
    popup->getPlayButton()->setCallback([popup, &played](engine::Node*) {
        ++played;
        engine::RefPtr<BestScorePopup> keep(popup); // held while it leaves the tree
        keep->removeFromParent();
    });
    ASSERT_TRUE(autoplayUntil([this] { return hub()->isReplayPending(); }, 60 * 20))
        << "the popup takes every touch: the replay is reached only once it is closed";
    EXPECT_EQ(played, 1) << "closed by its play button, once";
}

} // namespace

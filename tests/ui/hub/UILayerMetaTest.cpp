// The hub's meta screens: the achievement pages from the title's poster button, the options and
// the credits they open, on a play scene of its own per case.
#include "play/PlaySceneTestSupport.h"

#include "game/play/BGLayer.h"
#include "game/play/FishLayer.h"
#include "game/play/RunSpeed.h"
#include "game/play/RunView.h"
#include "game/play/ScoreLayer.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/CreditLayer.h"
#include "game/ui/meta/OptionLayer.h"
#include "game/ui/meta/PageViewlayer.h"
#include "game/ui/meta/PosterLayer.h"

#include "engine/core/Touch.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace gillwick;

// Drives the hub's poster pages, options, credits and posters with simulated taps, drags and back
// keys, then checks what is shown, the hub's state and the modes it reports. A case starts with
// buildHub(), which builds a play scene and begins recording mode changes in `modes`. Points to
// press come either from a node's own position, through worldPointOf(), or from the play scene's
// getMetaPoint(), the lookup the built-in player uses. Cases of the second kind also check that a
// point is refused while its control cannot be pressed. Frames are stepped by hand between
// touches, so a case decides how far an animation has run when the next input arrives.
class UILayerMetaTest : public playtest::PlaySceneFixture {
protected:
    // Listens only after the scene has been built and has run two frames, so `modes` holds what
    // the case itself causes and nothing from the start-up.
    UILayer* buildHub()
    {
        build();
        frames(2);
        hub()->setUiChangeCallback([this](int mode) { modes.push_back(mode); });
        return hub();
    }
    // A node's position is in its parent's space, so the conversion goes through the parent; the
    // node must therefore be in the tree.
    engine::Vec2 worldPointOf(engine::Node* node) const
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Searches the hub's direct children by type, so a null result doubles as the check that the
    // credits have been taken out of the tree.
    CreditLayer* openCredits() const
    {
        for (engine::Node* child : hub()->getChildren())
            if (auto* credits = dynamic_cast<CreditLayer*>(child)) return credits;
        return nullptr;
    }
    // A finger from `from` to `to` over `n` frames, lifted there.
    void drag(engine::Vec2 from, engine::Vec2 to, int n)
    {
        // One touch object carries the whole gesture, so began, moved and ended are seen as the
        // same finger.
        engine::Touch touch;
        touch.begin(1000, from);
        director()->getEventDispatcher().dispatchTouchBegan(touch);
        for (int i = 1; i <= n; ++i) {
            frame();
            // The finger moves in equal steps. With n = 18 the first move covers 1/18 of the way
            // and the last, 18/18, lands exactly on `to`, so the lift happens at the end point. A
            // zero n would send no move at all.
            touch.moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            director()->getEventDispatcher().dispatchTouchMoved(touch);
        }
        director()->getEventDispatcher().dispatchTouchEnded(touch);
    }
    engine::Vec2 pointFor(int target)
    {
        engine::Vec2 at;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. If
        // the point is refused the case is marked as failed but goes on with whatever `at` holds.
        EXPECT_TRUE(play->getMetaPoint(target, at)) << "target " << target;
        return at;
    }
    // Modes in the order the hub reported them; comparing the whole list also catches a report too
    // many.
    std::vector<int> modes;
};

TEST_F(UILayerMetaTest, ThePosterButtonOpensThePagesAndTheirBackKeyClosesThem)
{
    UILayer* ui = buildHub();
    AchievementSelectionLayer* pages = ui->getPosterSelection();
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->isVisible()) << "built once, hidden";

    // The menu's first child is the poster button itself; the tap is aimed at the item, not at the
    // menu around it.
    engine::Menu* posterMenu = ui->getPosterButtonMenu();
    tap(worldPointOf(posterMenu->getChildren().front()));
    EXPECT_TRUE(pages->isShown());
    EXPECT_FALSE(ui->isBackKeyEnabled());
    EXPECT_FALSE(posterMenu->isVisible());
    EXPECT_EQ(modes, (std::vector<int>{2}));
    frame();

    // A touch on the pages is theirs: the run does not start under them.
    tap(centre());
    frames(5);
    EXPECT_EQ(play->getGameState(), kStateTitle);

    // The back key is the pages', not the hub's exit dialog.
    backKey();
    EXPECT_FALSE(pages->isShown());
    EXPECT_FALSE(ui->isExitPopupShown());
    EXPECT_TRUE(ui->isBackKeyEnabled());
    EXPECT_TRUE(posterMenu->isVisible());
    // Opening reported 2 and closing 0, and the tap on the pages in between added nothing.
    EXPECT_EQ(modes, (std::vector<int>{2, 0}));
    EXPECT_EQ(ui->getUiState(), kUiTitle);
}

TEST_F(UILayerMetaTest, TheRunsStartTakesThePagesAway)
{
    UILayer* ui = buildHub();
    // Checked before the run so that the null afterwards proves the start removed the pages, and
    // not that they were never there.
    ASSERT_NE(ui->getPosterSelection(), nullptr);
    ASSERT_TRUE(startRun());
    EXPECT_EQ(ui->getPosterSelection(), nullptr);
    EXPECT_NE(ui->getOptionScreen(), nullptr) << "the options live with the hub";
}

// Follows two levels of screens: one back key leaves the credits for the options, the next leaves
// the options.
TEST_F(UILayerMetaTest, TheCreditsOpenFromTheOptionsAndReturnToThem)
{
    UILayer* ui = buildHub();
    OptionLayer* options = ui->getOptionScreen();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isVisible());
    ui->showOptionLayer();
    EXPECT_TRUE(options->isShown());
    frame();

    tap(worldPointOf(options->getControl(OptionLayer::kCreditTag)));
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(ui->getUiState(), kUiCredits);
    CreditLayer* credits = openCredits();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->isInputEnabled());
    frame();

    backKey();
    EXPECT_EQ(openCredits(), nullptr);
    EXPECT_TRUE(options->isShown());
    // Returning from the credits leaves the state at kUiResult, although no run has been played in
    // this case.
    EXPECT_EQ(ui->getUiState(), kUiResult);
    frame();
    backKey();
    EXPECT_FALSE(options->isShown());
    // The options opening and closing report the outer 2 and 7; the 6 and the second 2 come from
    // the trip to the credits between them.
    EXPECT_EQ(modes, (std::vector<int>{2, 6, 2, 7}));
}

TEST_F(UILayerMetaTest, TheResultsOptionsButtonOpensTheOptionsOverAHiddenResult)
{
    UILayer* ui = buildHub();
    ASSERT_TRUE(startRun());
    frames(30);
    // Zirur right behind the fish: caught.
    const float d = fish()->getTrackDegrees() - zirur()->getDegrees() - 3;
    // Three degrees are left between the two: with the fish at 200 and Zirur at 140, d is 57. The
    // angles are read in degrees, while setNextBg is handed radians.
    zirur()->setNextBg(d * kDegreesToRadians, false);
    // The bounds are frame counts at 60 a second, so this allows 15 seconds. The waits follow the
    // order in which the result screen fills up: buttons shown, panel visible, options button
    // landed.
    ASSERT_TRUE(until([ui] { return ui->areResultButtonsShown(); }, 60 * 15));
    ASSERT_TRUE(until([ui] { return ui->getResultMain()->isVisible(); }, 60 * 5));
    engine::Vec2 at;
    // The point is refused until the button has landed, so the wait also fills `at` with its
    // resting place for the tap below.
    ASSERT_TRUE(
        until([&] { return ui->getResultButtons()->getLandedButtonPoint(ResultUIButtonLayer::kOptions, at); },
              60 * 3));
    frames(10);
    // Drops whatever the run and its end reported, so the lists below hold the options' reports
    // alone.
    modes.clear();
    tap(at);
    ASSERT_TRUE(ui->getOptionScreen()->isShown());
    EXPECT_FALSE(ui->getResultButtons()->isVisible());
    EXPECT_FALSE(ui->getScoreLayer()->isVisible());
    EXPECT_EQ(modes, (std::vector<int>{2}));
    frame();
    backKey();
    EXPECT_FALSE(ui->getOptionScreen()->isShown());
    EXPECT_TRUE(ui->getResultButtons()->isVisible());
    EXPECT_TRUE(ui->getScoreLayer()->isVisible());
    EXPECT_EQ(modes, (std::vector<int>{2, 7}));
    EXPECT_EQ(ui->getUiState(), kUiResult);
    // The hub's own back key still quits from the result screen afterwards.
    frame();
    backKey();
    frame();
    // A fade as the running scene means the scene is being replaced, which shows the options gave
    // the back key back to the hub.
    EXPECT_TRUE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()));
}

TEST_F(UILayerMetaTest, TheBuiltInPlayersPointsPressWhatTheyName)
{
    // Only bit 4 is set: slot 0 is then the first locked slot, whose icon position is compared
    // below, and the one unlocked slot opens the poster of type 4.
    UserInfo().achievementFlags = 1u << 4;
    UILayer* ui = buildHub();
    engine::Vec2 at;
    EXPECT_FALSE(play->isMetaScreenOpen());
    EXPECT_FALSE(play->getMetaPoint(kMetaSlot, at)) << "no pages open";
    EXPECT_FALSE(play->getMetaPoint(kMetaOptionsButton, at)) << "no result screen";
    ASSERT_TRUE(play->getMetaPoint(kMetaPosterButton, at));
    tap(at);
    EXPECT_TRUE(play->isMetaScreenOpen());
    EXPECT_FALSE(play->getMetaPoint(kMetaPosterButton, at));
    frame();
    // The page's first locked slot explains itself.
    tap(pointFor(kMetaLockedSlot));
    ASSERT_NE(ui->getPosterSelection()->getPageView()->getOpenTooltip(), nullptr);
    // Icon positions are relative to the layer that moves with the pages, so that layer does the
    // conversion to world space.
    EXPECT_EQ(pointFor(kMetaLockedSlot),
              ui->getPosterSelection()->getPageView()->getMovingLayer()->convertToWorldSpace(
                  ui->getPosterSelection()->getPageView()->getAchievemenetIconPos(0)));
    // The page's unlocked slot: its poster opens.
    ASSERT_TRUE(play->getMetaPoint(kMetaSlot, at));
    tap(at);
    ASSERT_NE(ui->getPosterSelection()->getPageView()->getOpenPoster(), nullptr);
    EXPECT_EQ(ui->getPosterSelection()->getPageView()->getOpenPoster()->getPosterType(), 4);
    EXPECT_FALSE(play->getMetaPoint(kMetaSlot, at)) << "not through a poster";
    frame();
    // Two back keys with a frame between: the first closes the poster, the second the pages
    // beneath it.
    backKey();
    frame();
    backKey();
    EXPECT_FALSE(play->isMetaScreenOpen());
    EXPECT_EQ(play->getGameState(), kStateTitle);
}

TEST_F(UILayerMetaTest, TheBuiltInPlayersSwipeAndPosterPointsTurnThePageAndDressThePoster)
{
    // Bit 9 belongs to page 1, so the case has to swipe once before it finds an unlocked slot to
    // press.
    UserInfo().achievementFlags = 1u << 9;
    UILayer* ui = buildHub();
    engine::Vec2 at;
    EXPECT_FALSE(play->getMetaPoint(kMetaPageSwipeFrom, at)) << "no pages open";
    tap(pointFor(kMetaPosterButton));
    frame();
    PageViewlayer* pages = ui->getPosterSelection()->getPageView();
    drag(pointFor(kMetaPageSwipeFrom), pointFor(kMetaPageSwipeTo), 18);
    EXPECT_FALSE(play->getMetaPoint(kMetaPageSwipeFrom, at)) << "while the pages slide";
    // Half a second for the slide to finish, after which the page number is checked before a slot
    // is looked up on it.
    frames(30);
    ASSERT_EQ(pages->getCurrentPage(), 1);

    // Page 1 opens with the first run's achievement, which is unlocked.
    EXPECT_FALSE(play->getMetaPoint(kMetaPoster, at)) << "no poster open";
    // The lookup follows the page now in view: the same target that would be refused on the locked
    // page 0 finds the slot of bit 9 here.
    tap(pointFor(kMetaSlot));
    PosterLayer* poster = pages->getOpenPoster();
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(poster->getPosterType(), 9);
    EXPECT_FALSE(play->getMetaPoint(kMetaPageSwipeFrom, at)) << "not through a poster";
    frames(60);
    tap(pointFor(kMetaPoster));
    EXPECT_FALSE(poster->isOverlayShown());
    EXPECT_FALSE(play->getMetaPoint(kMetaPosterTitle, at)) << "the title button went with the overlay";
    frame();
    tap(pointFor(kMetaPoster));
    EXPECT_TRUE(poster->isOverlayShown());
    frames(60);
    tap(pointFor(kMetaPosterTitle));
    // The stored title is one above the poster's type: type 9 is kept as 10.
    EXPECT_EQ(UserInfo().titlePoster, 10);
    EXPECT_TRUE(poster->getTitleCheck()->isVisible());

    // On the last page there is no next one to swipe to.
    backKey();
    frame();
    // Starts at 2 because page 1 is already showing: each pass swipes from page - 1 to `page`, so
    // the last pass ends on kPageCount - 1.
    for (int page = 2; page < PageViewlayer::kPageCount; ++page) {
        drag(pointFor(kMetaPageSwipeFrom), pointFor(kMetaPageSwipeTo), 18);
        frames(30);
    }
    EXPECT_EQ(pages->getCurrentPage(), PageViewlayer::kPageCount - 1);
    EXPECT_FALSE(play->getMetaPoint(kMetaPageSwipeFrom, at));
}

TEST_F(UILayerMetaTest, APageWithoutALockedSlotOffersNoneToExplain)
{
    // Sets as many low bits as a page has slots, unlocking the whole first page. With three slots
    // it would be (1 << 3) - 1 = 7, bits 0 to 2.
    UserInfo().achievementFlags = (1u << PageViewlayer::kSlotsPerPage) - 1;
    buildHub();
    tap(pointFor(kMetaPosterButton));
    frame();
    engine::Vec2 at;
    EXPECT_FALSE(play->getMetaPoint(kMetaLockedSlot, at));
    EXPECT_TRUE(play->getMetaPoint(kMetaSlot, at));
}

TEST_F(UILayerMetaTest, TheBuiltInPlayersOptionsAndCreditsPointsPressTheirControls)
{
    UILayer* ui = buildHub();
    engine::Vec2 at;
    EXPECT_FALSE(play->getMetaPoint(kMetaSoundSwitch, at)) << "the options are shut";
    ui->showOptionLayer();
    frame();
    OptionLayer* options = ui->getOptionScreen();
    // Both switches are read first, because the case does not assume how they start. A state is 0
    // or 1, so 1 - sound is the flipped one, and the other switch is checked for staying put.
    const int sound = options->getSwitchState(OptionLayer::kSoundTag);
    const int reminders = options->getSwitchState(OptionLayer::kNotificationTag);
    tap(pointFor(kMetaSoundSwitch));
    EXPECT_EQ(options->getSwitchState(OptionLayer::kSoundTag), 1 - sound);
    EXPECT_EQ(options->getSwitchState(OptionLayer::kNotificationTag), reminders);
    tap(pointFor(kMetaNotificationSwitch));
    EXPECT_EQ(options->getSwitchState(OptionLayer::kNotificationTag), 1 - reminders);
    // The tutorial's point is compared with its button and not tapped, since the case goes on from
    // the same open options.
    EXPECT_EQ(pointFor(kMetaTutorialButton), worldPointOf(options->getControl(OptionLayer::kTutorialTag)));

    // The credits' fish can be pressed once the roll has stopped and it shows.
    tap(pointFor(kMetaCreditsButton));
    CreditLayer* credits = openCredits();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(play->isMetaScreenOpen());
    EXPECT_FALSE(play->getMetaPoint(kMetaHiddenFish, at)) << "still rolling";
    // The lookup itself is the condition: it fails while the credits roll, and once it succeeds
    // `at` holds the fish's place for the tap.
    ASSERT_TRUE(until([&] { return play->getMetaPoint(kMetaHiddenFish, at); }, 60 * 30));
    EXPECT_FALSE(credits->isRolling());
    tap(at);
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(CreditLayer::kCreditsAchievement));
    backKey();
    EXPECT_FALSE(play->getMetaPoint(kMetaHiddenFish, at)) << "the credits have gone";
}

TEST_F(UILayerMetaTest, TheOptionsStayShutWhileAReplayIsUnderWay)
{
    UILayer* ui = buildHub();
    // The replay has to be requested first: it is the pending replay that makes showOptionLayer()
    // do nothing, down to reporting no mode.
    ui->replayGame();
    ui->showOptionLayer();
    EXPECT_FALSE(ui->getOptionScreen()->isShown());
    EXPECT_TRUE(modes.empty());
}

} // namespace

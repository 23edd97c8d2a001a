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

#include "engine/core/TransitionFade.h"
#include "engine/scene/Menu.h"

namespace {

using namespace gillwick;

class UILayerMetaTest : public playtest::PlaySceneFixture {
protected:
    UILayer* buildHub()
    {
        build();
        frames(2);
        hub()->setUiChangeCallback([this](int mode) { modes.push_back(mode); });
        return hub();
    }
    engine::Vec2 worldPointOf(engine::Node* node) const
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    CreditLayer* openCredits() const
    {
        for (engine::Node* child : hub()->getChildren())
            if (auto* credits = dynamic_cast<CreditLayer*>(child)) return credits;
        return nullptr;
    }
    std::vector<int> modes;
};

TEST_F(UILayerMetaTest, ThePosterButtonOpensThePagesAndTheirBackKeyClosesThem)
{
    UILayer* ui = buildHub();
    AchievementSelectionLayer* pages = ui->getPosterSelection();
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->isVisible()) << "built once, hidden";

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
    EXPECT_EQ(modes, (std::vector<int>{2, 0}));
    EXPECT_EQ(ui->getUiState(), kUiTitle);
}

TEST_F(UILayerMetaTest, TheRunsStartTakesThePagesAway)
{
    UILayer* ui = buildHub();
    ASSERT_NE(ui->getPosterSelection(), nullptr);
    ASSERT_TRUE(startRun());
    EXPECT_EQ(ui->getPosterSelection(), nullptr);
    EXPECT_NE(ui->getOptionScreen(), nullptr) << "the options live with the hub";
}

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
    EXPECT_EQ(ui->getUiState(), kUiResult);
    frame();
    backKey();
    EXPECT_FALSE(options->isShown());
    EXPECT_EQ(modes, (std::vector<int>{2, 6, 2, 7}));
}

TEST_F(UILayerMetaTest, TheResultsOptionsButtonOpensTheOptionsOverAHiddenResult)
{
    UILayer* ui = buildHub();
    ASSERT_TRUE(startRun());
    frames(30);
    // Zirur right behind the fish: caught.
    const float d = fish()->getTrackDegrees() - zirur()->getDegrees() - 3;
    zirur()->setNextBg(d * kDegreesToRadians, false);
    ASSERT_TRUE(until([ui] { return ui->areResultButtonsShown(); }, 60 * 15));
    ASSERT_TRUE(until([ui] { return ui->getResultMain()->isVisible(); }, 60 * 5));
    engine::Vec2 at;
    ASSERT_TRUE(
        until([&] { return ui->getResultButtons()->getLandedButtonPoint(ResultUIButtonLayer::kOptions, at); },
              60 * 3));
    frames(10);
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
    EXPECT_TRUE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()));
}

TEST_F(UILayerMetaTest, TheBuiltInPlayersPointsPressWhatTheyName)
{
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
    // The page's unlocked slot: its poster opens.
    ASSERT_TRUE(play->getMetaPoint(kMetaSlot, at));
    tap(at);
    ASSERT_NE(ui->getPosterSelection()->getPageView()->getOpenPoster(), nullptr);
    EXPECT_EQ(ui->getPosterSelection()->getPageView()->getOpenPoster()->getPosterType(), 4);
    EXPECT_FALSE(play->getMetaPoint(kMetaSlot, at)) << "not through a poster";
    frame();
    backKey();
    frame();
    backKey();
    EXPECT_FALSE(play->isMetaScreenOpen());
    EXPECT_EQ(play->getGameState(), kStateTitle);
}

TEST_F(UILayerMetaTest, TheOptionsStayShutWhileAReplayIsUnderWay)
{
    UILayer* ui = buildHub();
    ui->replayGame();
    ui->showOptionLayer();
    EXPECT_FALSE(ui->getOptionScreen()->isShown());
    EXPECT_TRUE(modes.empty());
}

} // namespace

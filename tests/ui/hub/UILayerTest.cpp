// The hub above the run: the back key by game state, the pause screen, the HUD's combo, lap and
// coin displays, the title's buttons and the touch block, on a play scene of its own per case.
#include "play/PlaySceneTestSupport.h"

#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/play/ScoreLayer.h"
#include "game/services/MenuItemSameImage.h"

#include "engine/core/TransitionFade.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace gillwick;

// Adds ways to look at what a press did: sounds counted by file, whether the scene is on its way
// out, and where a node lies in world space for a tap to hit.
class UILayerTest : public playtest::PlaySceneFixture {
protected:
    // Matches the end of each played path, so the folder in front does not matter. The size check
    // has to come first: the subtraction is unsigned, and a path shorter than the name would wrap
    // to a huge offset. A 30-character path is compared with a 24-character name from offset 6.
    int effectCount(const std::string& file) const
    {
        int n = 0;
        for (const std::string& path : playedFiles())
            n +=
                path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
        return n;
    }
    bool leaving() const
    {
        return dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()) != nullptr;
    }
    // A node's position is given in its parent's space, so the parent does the conversion. The
    // node must have a parent.
    engine::Vec2 worldPointOf(engine::Node* node) const
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

TEST_F(UILayerTest, TheBackKeyActsByTheGameState)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side from sharing a file.
    const fs::path store = fs::temp_directory_path() / ("gillwick-hub-" + std::to_string(getpid()) + ".xml");
    // A file left by an earlier process with the same id would make the exists check pass without
    // anything being stored.
    fs::remove(store);
    engine::UserDefault::getInstance().setFilePath(store.string());

    build();
    backKey(); // the title asks the host's exit dialog, storing the record first
    EXPECT_TRUE(hub()->isExitPopupShown());
    EXPECT_TRUE(fs::exists(store));
    hub()->onCancelCallback();
    EXPECT_FALSE(hub()->isExitPopupShown());

    tap();
    backKey(); // the intro: nothing
    EXPECT_EQ(play->getGameState(), kStateIntro);
    EXPECT_FALSE(hub()->isPauseScreenUp());

    // The intro passes into the run by itself, so the case waits for the state, for at most 600
    // frames, rather than for a fixed time.
    ASSERT_TRUE(until([this] { return play->getGameState() == kStateRunning; }, 600));
    backKey();
    EXPECT_EQ(play->getGameState(), kStatePaused);
    EXPECT_TRUE(hub()->isPauseScreenUp());
    // The same key that paused now resumes; it must not quit, which the check on leaving confirms.
    backKey();
    EXPECT_EQ(play->getGameState(), kStateRunning);
    EXPECT_EQ(hub()->getUiState(), kUiRun);
    EXPECT_FALSE(leaving());
    fs::remove(store);
}

TEST_F(UILayerTest, OnePressPausesOnceHoweverOftenTheKeysWereTurnedOn)
{
    build();
    ASSERT_TRUE(startRun());
    // Were each call to add a listener of its own, one press would be heard several times and
    // pausing and resuming would follow each other within it.
    for (int i = 0; i < 4; ++i)
        hub()->enableKeyInput();
    backKey();
    EXPECT_EQ(play->getGameState(), kStatePaused);
    EXPECT_TRUE(hub()->isPauseScreenUp());
    // A single call silences the keys after four were made to enable them, so the calls are not
    // counted against each other.
    hub()->disableKeyInput();
    backKey();
    EXPECT_EQ(play->getGameState(), kStatePaused) << "with its keys off the hub does not hear it";
}

TEST_F(UILayerTest, ThePauseScreenResumesAndQuits)
{
    build();
    ASSERT_TRUE(startRun());
    // Measured while the button is live and used again for the second pause further down.
    const engine::Vec2 pauseAt = worldPointOf(hub()->getPauseButton());
    const engine::Size visible = director()->getVisibleSize();
    EXPECT_NEAR(pauseAt.x, 40, 1e-3);
    EXPECT_NEAR(pauseAt.y, visible.height - 41.5f, 1e-3);
    tap(pauseAt);
    frame(); // the pause screen is drawn before a finger can reach it
    ASSERT_EQ(play->getGameState(), kStatePaused);
    EXPECT_EQ(hub()->getUiState(), kUiPause);
    // startRun begins with a tap on the title, which makes the same click, so the pause brings the
    // count to 2 and not 1.
    EXPECT_EQ(effectCount("soundsAndroid/button.ogg"), 2); // the title tap and the pause
    EXPECT_FALSE(hub()->getPauseButton()->isEnabled());
    engine::LayerColor* dim = hub()->getPauseLayer();
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->getDisplayedOpacity(), 160);
    ASSERT_EQ(dim->getChildrenCount(), 2u);

    // Resume is the right-hand button, quit the left-hand one.
    auto buttonOf = [](engine::Node* menu) { return menu->getChildren().front(); };
    // Each button sits in a menu of its own, so their own positions cannot be compared. The swap
    // by world x frees the test from the order in which the menus were added.
    engine::Node* left = buttonOf(dim->getChildren()[0]);
    engine::Node* right = buttonOf(dim->getChildren()[1]);
    if (worldPointOf(left).x > worldPointOf(right).x) std::swap(left, right);
    tap(worldPointOf(right));
    EXPECT_EQ(play->getGameState(), kStateRunning);
    EXPECT_FALSE(hub()->getPauseLayer());
    EXPECT_TRUE(hub()->getPauseButton()->isEnabled());

    frame();
    tap(pauseAt);
    frame();
    // Resuming removed the first pause layer, so dim, left and right are stale and must be fetched
    // again from the new one.
    dim = hub()->getPauseLayer();
    left = buttonOf(dim->getChildren()[0]);
    right = buttonOf(dim->getChildren()[1]);
    if (worldPointOf(left).x > worldPointOf(right).x) std::swap(left, right);
    tap(worldPointOf(left));
    // The fade is looked for after one more frame, when the quit has had time to reach the
    // director.
    frame();
    EXPECT_TRUE(leaving());
}

TEST_F(UILayerTest, TheComboShowsItsValueDotsAndMaximum)
{
    build();
    // A value of 3 lights dots 0, 1 and 2 at opacity 255 and leaves the rest at 125.
    hub()->updateComboCountLabel(3, false);
    EXPECT_EQ(hub()->getComboLabel()->getString(), "3");
    frame();
    for (int k = 0; k < UILayer::kComboDotCount; ++k) {
        SCOPED_TRACE(k);
        engine::Sprite* dot = hub()->getComboDot(k);
        EXPECT_EQ(dot->getOpacity(), k < 3 ? 255 : 125);
        EXPECT_EQ(dot->getNumberOfRunningActions(), k < 3 ? 1u : 0u) << "one pulse a lit dot";
    }
    frames(30);
    EXPECT_GT(hub()->getComboDot(0)->getScale(), 0.5f) << "lit dots pulse";
    // An unlit dot has no action, so it stays at its resting scale of 0.5 while the lit ones move
    // away from it.
    EXPECT_FLOAT_EQ(hub()->getComboDot(4)->getScale(), 0.5f);

    hub()->updateComboCountLabel(3, true); // the same value again changes nothing, maximum or not
    EXPECT_EQ(hub()->getComboLabel()->getColor(), engine::Color3B::white());

    // The value has to change for the maximum flag to be taken in, so 6 is used here where a
    // second 3 did nothing.
    hub()->updateComboCountLabel(6, true);
    EXPECT_EQ(hub()->getComboLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(hub()->getComboDot(4)->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(hub()->getMultiplySign()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_FLOAT_EQ(hub()->getComboLabel()->getScale(), 1.5f);
    frames(3);
    EXPECT_GT(hub()->getComboGrid()->getNumberOfRunningActions(), 0u) << "it shakes";

    hub()->updateComboCountLabel(1, false); // a crash
    EXPECT_EQ(hub()->getComboLabel()->getColor(), engine::Color3B::white());
    EXPECT_EQ(hub()->getComboDot(2)->getColor(), engine::Color3B::white());
    EXPECT_EQ(hub()->getComboGrid()->getNumberOfRunningActions(), 0u);
    // An action stopped in the middle of a shake leaves the grid wherever it was, so the hub has
    // to put it back itself.
    EXPECT_EQ(hub()->getComboGrid()->getPosition(), engine::Vec2(0, 0)) << "back at rest";
    EXPECT_FLOAT_EQ(hub()->getComboLabel()->getScale(), 1);
    // Starts at 1 because a combo of 1 keeps dot 0 lit.
    for (int k = 1; k < UILayer::kComboDotCount; ++k)
        EXPECT_EQ(hub()->getComboDot(k)->getOpacity(), 125);
}

TEST_F(UILayerTest, ANewLapIsAnnouncedInTheFishsColourAndFades)
{
    UserInfo().unlockSkinAt(42);
    // The stored choice counts from 1, so 43 selects the skin unlocked at index 42. Both are set
    // before the build, when the scene takes its skin.
    UserInfo().selectedSkin = 43;
    build();
    // The arguments are the height, the colour's index within the skin and the lap number. The
    // label goes its own height above the 500 given.
    hub()->showNewLapUI(500, 1, 7);
    engine::Label* lap = hub()->getLapLabel();
    EXPECT_TRUE(lap->isVisible());
    EXPECT_EQ(lap->getString(), "7");
    EXPECT_EQ(lap->getColor(), kPaletteColors[10]) << "skin 42's colour 1";
    EXPECT_FLOAT_EQ(lap->getScale(), 0);
    EXPECT_FLOAT_EQ(lap->getPositionY(), 500 + lap->getContentSize().height);
    // The frames add up: full size of 1.2 after 6, still to be seen after 72, gone after 84.
    frames(6);
    EXPECT_NEAR(lap->getScale(), 1.2f, 1e-3);
    frames(66);
    EXPECT_GT(lap->getOpacity(), 0);
    frames(12);
    EXPECT_EQ(lap->getOpacity(), 0) << "it fades after its pulses";
}

TEST_F(UILayerTest, TheCoinRainSoundsAndPoursByTier)
{
    struct Case {
        int tier;
        const char* sound;
        float rate;
    };
    // Sound and rate change at different tiers: 0 and 1 share a sound but not a rate, 1 and 2 a
    // rate but not a sound. A mix-up of either between neighbours therefore shows.
    const Case cases[] = {{0, "coin_raining_short.ogg", 1000},
                          {1, "coin_raining_short.ogg", 2000},
                          {2, "coin_raining_normal.ogg", 2000},
                          {3, "coin_raining_normal.ogg", 3500},
                          {4, "coin_raining.ogg", 7000}};
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        const std::string file = std::string("soundsAndroid/") + c.sound;
        // Tiers share files, so the count is compared with the one just before: tier 1 takes the
        // short sound from 1 to 2.
        const int before = effectCount(file);
        hub()->showCoinsCallback(c.tier);
        EXPECT_EQ(effectCount(file), before + 1);
        EXPECT_FLOAT_EQ(hub()->getCoinRain()->getEmissionRate(), c.rate);
        EXPECT_TRUE(hub()->getCoinRain()->isActive());
    }
}

TEST_F(UILayerTest, TheCoinLabelShowsTheBalanceAtTheTopRight)
{
    // Set before the build, since the label is checked straight afterwards without an update.
    UserInfo().coins = 1234;
    build();
    EXPECT_EQ(hub()->getCoinLabel()->getString(), "1234");
    const engine::Size visible = director()->getVisibleSize();
    EXPECT_GT(hub()->getCoinIcon()->getPositionX(), visible.width * 0.8f);
    EXPECT_LT(hub()->getCoinLabel()->getPositionX(), hub()->getCoinIcon()->getPositionX());
    // Anchored at its right edge, the number grows to the left as digits are added and does not
    // run into the icon.
    EXPECT_FLOAT_EQ(hub()->getCoinLabel()->getAnchorPoint().x, 1);
}

TEST_F(UILayerTest, TheTitleButtonsClickAndAreNoTitleTap)
{
    build();
    // The poster pages keep the title's state; the skin selection has one of its own.
    const std::pair<engine::Menu*, int> buttons[] = {{hub()->getPosterButtonMenu(), kUiTitle},
                                                     {hub()->getSkinButtonMenu(), kUiSkinSelection}};
    for (const auto& [menu, state] : buttons) {
        // A title tap makes the same click, so exactly one more also shows that the press did not
        // go through to the title.
        const int clicks = effectCount("soundsAndroid/button.ogg");
        tap(worldPointOf(menu->getChildren().front()));
        EXPECT_EQ(effectCount("soundsAndroid/button.ogg"), clicks + 1);
        EXPECT_EQ(play->getGameState(), kStateTitle) << "a button is no title tap";
        EXPECT_EQ(hub()->getUiState(), state);
        backKey(); // closes what it opened
    }
}

TEST_F(UILayerTest, TheEmptyPopupBlocksEveryTouchWhileItIsOn)
{
    build();
    hub()->showEmptyPopup(true);
    tap();
    EXPECT_EQ(play->getGameState(), kStateTitle);
    hub()->showEmptyPopup(false);
    // The same tap as above now starts the intro, so it was the popup that stopped the first one
    // and not a tap that missed.
    tap();
    EXPECT_EQ(play->getGameState(), kStateIntro);
}

TEST_F(UILayerTest, TheHubAnswersTheBridgesOnlyWhileItLives)
{
    build();
    EXPECT_EQ(SocialX::getInstance()->getDelegate(), hub());
    EXPECT_EQ(TapjoyX::getInstance()->getDelegate(), hub());
    // Resetting the director destroys the scene and the hub with it. The bridges are singletons
    // and live on, so a delegate left set would point at freed memory.
    director()->reset();
    EXPECT_EQ(SocialX::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(TapjoyX::getInstance()->getDelegate(), nullptr);
}

TEST_F(UILayerTest, TheHudShowsWithTheRunAndPartlyHidesAtItsEnd)
{
    build();
    EXPECT_FALSE(hub()->getPauseMenu()->isVisible());
    EXPECT_FALSE(hub()->getScoreLayer()->isVisible());
    ASSERT_TRUE(startRun());
    // The nodes have different types, and a braced list in a loop needs one, hence the casts to
    // the common base.
    for (engine::Node* node : {static_cast<engine::Node*>(hub()->getPauseMenu()),
                               static_cast<engine::Node*>(hub()->getComboLabel()),
                               static_cast<engine::Node*>(hub()->getMultiplySign()),
                               static_cast<engine::Node*>(hub()->getComboDot(0))})
        EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(hub()->getFingerHint()->isVisible());
    // Called directly, so the case needs no crash to reach the end of a run.
    hub()->startResultOutro();
    EXPECT_FALSE(hub()->getPauseMenu()->isVisible());
    EXPECT_FALSE(hub()->getComboLabel()->isVisible());
    EXPECT_TRUE(hub()->getScoreLayer()->isVisible()) << "the score stays for the result";
    EXPECT_TRUE(hub()->getCoinLabel()->isVisible());
}

} // namespace

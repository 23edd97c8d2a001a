// The play scene as the player meets it: how it is built, the title, the intro, the run's speed
// model and score, the traps and their patterns at the lap lines, and pause.
#include "PlaySceneTestSupport.h"

#include "game/play/BallLayer.h"
#include "game/play/JumpCoin.h"
#include "game/play/ObstaclePatterns.h"
#include "game/play/RunSpeed.h"
#include "game/play/ScoreLayer.h"
#include "game/play/SleepyZirur.h"
#include "game/play/TrackGeometry.h"
#include "game/play/ZovuvuTrailLayer.h"
#include "game/ui/hub/UILayer.h"
#include "game/ui/meta/AchievementBannerLayer.h"

#include "engine/core/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace gillwick;

// Drives a whole play scene with taps and fixed frames, then reads the outcome back from the
// scene, its layers, the hub and the player record. The cases get their scene from build(), apart
// from the fade case, which has to put a transition in front of it. Cases about the run go on with
// startRun(), which taps the title and steps frames until the chase begins; cases about trap
// patterns set the fish's laps and call setObstacles() directly. The player record is one shared
// object, so what the scene takes up at creation, such as the skin, must be written before
// build().
class PlaySceneTest : public playtest::PlaySceneFixture {
protected:
    // The placed obstacles' track degrees, sorted.
    std::vector<float> placedDegrees() const
    {
        // The cursor is the index of the last obstacle in use, so the loop includes it; a cursor
        // of -1 would give an empty list. Obstacles that are in use but not placed are skipped.
        std::vector<float> out;
        ObstacleLayer* ring = play->getObstacleLayer();
        for (int i = 0; i <= ring->getCursor(); ++i) {
            if (ring->getObstacle(i)->isPlaced()) out.push_back(ring->getObstacle(i)->getTrackDegrees());
        }
        // Callers compare whole vectors, so the order must not depend on which obstacle was placed
        // first.
        std::sort(out.begin(), out.end());
        return out;
    }
    template <class T> int countChildren(engine::Node* parent, int z) const
    {
        // Looks at direct children only, and the cast also matches derived types. A Sprite count
        // therefore takes in subclasses of Sprite at the same depth.
        int n = 0;
        for (engine::Node* child : parent->getChildren())
            n += dynamic_cast<T*>(child) && child->getLocalZOrder() == z ? 1 : 0;
        return n;
    }
};

TEST_F(PlaySceneTest, TheSceneHoldsEveryPartOfTheRunAtItsDepth)
{
    build();
    // The scene's parent is the holder that createScene() returns, and build() finds the play
    // scene in it by this same tag.
    engine::Node* holder = play->getParent();
    EXPECT_EQ(holder->getChildByTag(PlayScene::kTag), play);
    EXPECT_EQ(play->getLocalZOrder(), 1);

    EXPECT_EQ(play->getWorldLayer()->getLocalZOrder(), 40);
    EXPECT_EQ(play->getUILayer()->getLocalZOrder(), 100);
    EXPECT_EQ(play->getBackgroundColorLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(countChildren<AchievementBannerLayer>(play, 5000), 1);
    EXPECT_FLOAT_EQ(play->getWorldLayer()->getScale(), 0.3f);

    engine::Node* world = play->getWorldLayer();
    EXPECT_EQ(play->getBGLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(play->getObstacleLayer()->getLocalZOrder(), 10);
    EXPECT_EQ(play->getCapsule()->getParent()->getLocalZOrder(), 10);
    EXPECT_EQ(play->getTrail()->getLocalZOrder(), 39);
    EXPECT_EQ(countChildren<engine::ParticleSystem>(world, 40), PlayScene::kJumpParticleCount);
    EXPECT_EQ(play->getFishLayer()->getLocalZOrder(), 50);
    EXPECT_EQ(countChildren<engine::ParticleSystem>(world, 55), 1);
    EXPECT_EQ(play->getClockLayer()->getLocalZOrder(), 90);
    EXPECT_EQ(play->getClockLayer()->getChildrenCount(), 12u) << "three arcs a quadrant";
    EXPECT_EQ(play->getJumpCoin()->getLocalZOrder(), 100);
    EXPECT_EQ(countChildren<engine::Sprite>(world, 120), 8) << "inner tick marks";
    // The jump coin shares depth 100 with the outer ticks and is counted as a Sprite too, hence
    // the one taken off.
    EXPECT_EQ(countChildren<engine::Sprite>(world, 100) - 1, 8) << "outer tick marks, besides the coin";
    for (int booster = 0; booster < 5; ++booster) {
        SCOPED_TRACE(booster);
        // An assert, because the lines below dereference the icon.
        ASSERT_TRUE(play->getBoosterIcon(booster));
        EXPECT_EQ(play->getBoosterIcon(booster)->getParent(), play->getObstacleLayer());
        EXPECT_EQ(play->getBoosterIcon(booster)->getLocalZOrder(), 200);
        EXPECT_FALSE(play->getBoosterIcon(booster)->isVisible());
    }
    EXPECT_EQ(play->getCapsule()->getTag(), kCapsuleTag);
    // The capsule floats outside the ring the fish runs on: 819 against a radius of 792.5, so 26.5
    // further out.
    EXPECT_NEAR(play->getCapsule()->getPosition().distance({0, 0}), 819, 1e-3);
    EXPECT_FLOAT_EQ(play->getRingRadius(), 792.5f);
}

TEST_F(PlaySceneTest, TheSkinDecidesZirurAndTheTrail)
{
    struct Case {
        int skin;
        bool sleepy;
        bool trail;
    };
    // Skin 61 has a trail although 59 has none, so the missing trail belongs to single skins and
    // not to a range of numbers.
    for (const Case& c :
         {Case{0, false, true}, Case{34, true, true}, Case{59, false, false}, Case{61, false, true}}) {
        SCOPED_TRACE(c.skin);
        // The record's selectedSkin counts from 1 while unlocking and getSkinIndex() count from 0.
        // Index 34 is thus selected as 35, and the fish layer reports 35 as well. Without the
        // unlock the scene would fall back to skin 0.
        UserInfo().unlockSkinAt(c.skin);
        UserInfo().selectedSkin = c.skin + 1;
        build();
        EXPECT_EQ(play->getSkinIndex(), c.skin);
        EXPECT_EQ(dynamic_cast<SleepyZirur*>(play->getBGLayer()) != nullptr, c.sleepy);
        EXPECT_EQ(play->getTrail() != nullptr, c.trail);
        EXPECT_EQ(play->getFishLayer()->getSkinNumber(), c.skin + 1);
    }
}

TEST_F(PlaySceneTest, ALockedOrUnknownSkinRunsAsTheFirst)
{
    // Less one, these ask for indexes -1, 62, -5 and 39, so the fallback is tried below the range
    // as well as on a skin that is merely locked.
    for (int selected : {0, 63, -4, 40}) {
        SCOPED_TRACE(selected);
        UserInfo().selectedSkin = selected; // skin 39 is locked in a new record
        build();
        EXPECT_EQ(play->getSkinIndex(), 0);
    }
}

TEST_F(PlaySceneTest, ItStartsInTheTitleStateReadyForATap)
{
    // Values left by an earlier run, so that the zeros expected below show that building the scene
    // clears them.
    UserInfo().runScore = 99;
    UserInfo().runJumpCount = 4;
    build();
    EXPECT_EQ(play->getGameState(), kStateTitle);
    EXPECT_EQ(hub()->getGameState(), kStateTitle);
    EXPECT_EQ(hub()->getUiState(), kUiTitle);
    EXPECT_TRUE(play->hasTouchListener());
    EXPECT_TRUE(play->isWaitingForTitleTap());
    // This is -22.5 degrees in radians, which is 112.5 track degrees, counted clockwise from the
    // top.
    EXPECT_FLOAT_EQ(play->getAngle(), -0.39269909f);
    EXPECT_FLOAT_EQ(play->getLapSpeed(), 40);
    EXPECT_FLOAT_EQ(play->getBurstSpeed(), 40);
    EXPECT_FLOAT_EQ(play->getSpeed(), 0);
    EXPECT_FLOAT_EQ(play->getNextJumpDuration(), 0.5f);
    EXPECT_EQ(play->getCombo(), 1);
    EXPECT_EQ(play->getZovuvuStatus(), kStatusNone);
    EXPECT_EQ(play->getShieldState(), kShieldDown);
    EXPECT_EQ(play->getCapsulePlacements(), 0);
    EXPECT_EQ(UserInfo().runScore, 0);
    EXPECT_EQ(UserInfo().runJumpCount, 0);
    EXPECT_EQ(hub()->getShownCombo(), 1);
    EXPECT_FALSE(play->getFishLayer()->isVisible());
    // No step runs on the title: the track is idle.
    frames(30);
    EXPECT_FLOAT_EQ(play->getAngle(), -0.39269909f);
}

TEST_F(PlaySceneTest, TheTitleTapFliesToTheFishThenTheChaseBegins)
{
    build();
    // No frame runs between this tap and the checks after it, so the state change, the achievement
    // and the hidden logo must all come from the touch handler itself.
    tap();
    EXPECT_EQ(play->getGameState(), kStateIntro);
    EXPECT_EQ(hub()->getGameState(), kStateIntro);
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(9));
    EXPECT_FALSE(hub()->getLogoShadow()->isVisible());
    EXPECT_FALSE(hub()->getSkinButtonMenu()->isVisible());

    frames(20);
    tap(); // a tap in the intro does nothing
    EXPECT_EQ(play->getGameState(), kStateIntro);
    EXPECT_EQ(UserInfo().runJumpCount, 0);

    frames(60); // the camera has arrived; the fish comes out
    // The camera began at scale 0.3 on the title. By now 80 frames, about 1.3 seconds, have passed
    // since the tap.
    EXPECT_NEAR(play->getWorldLayer()->getScale(), 0.7f, 1e-4f);
    EXPECT_TRUE(play->getFishLayer()->isVisible());
    ASSERT_TRUE(until([this] { return play->getGameState() == kStateRunning; }, 600));
    EXPECT_EQ(hub()->getUiState(), kUiRun);
    EXPECT_TRUE(hub()->getPauseMenu()->isVisible());
    EXPECT_TRUE(hub()->getScoreLayer()->isVisible());
    EXPECT_TRUE(hub()->getComboLabel()->isVisible());
    EXPECT_EQ(zirur()->getState(), kZirurOpening);
}

TEST_F(PlaySceneTest, TheFishRampsUpToItsPaceAndEachStepScoresItsArc)
{
    build();
    ASSERT_TRUE(startRun());
    // The baselines are read after startRun(), because the chase may already have taken a step by
    // the time it returns.
    float speed = play->getSpeed();
    int score = UserInfo().runScore;
    // From a standstill the ramp takes 67 frames at about 0.6 each, so 80 frames also cover some
    // steps at the full pace of 40.
    for (int i = 0; i < 80; ++i) {
        const float angle = play->getAngle();
        frame();
        if (play->getGameState() != kStateRunning) break; // a trap or a jump changes the pace
        // The gain per frame is 40 x 0.015 x (1/60) / 0.0166 = 0.6024, and the last gain is cut
        // off at 40.
        const float expected = std::min(40.f, speed + 0.6024096f);
        EXPECT_NEAR(play->getSpeed(), expected, 1e-3f) << "frame " << i;
        // The angle falls as the fish runs, so the earlier angle minus the later one gives a
        // positive arc in radians, the unit stepPoints() takes.
        const float arc = angle - play->getAngle();
        EXPECT_EQ(UserInfo().runScore - score, stepPoints(arc, play->getCombo())) << "frame " << i;
        speed = play->getSpeed();
        score = UserInfo().runScore;
    }
    EXPECT_FLOAT_EQ(speed, 40);
    // Label 6 holds the units digit: a score of 57 shows 7 there.
    EXPECT_EQ(hub()->getScoreLayer()->getDigitLabel(6)->getString(), std::to_string(score % 10));
}

TEST_F(PlaySceneTest, TheCameraKeepsTheFishInTheMiddle)
{
    build();
    ASSERT_TRUE(startRun());
    frames(30);
    // The fish's point on the ring in the world layer's own coordinates. Converting it applies the
    // camera's scale and offset, so the check covers both together.
    const engine::Vec2 onRing = engine::Vec2(std::cos(play->getAngle()), std::sin(play->getAngle())) * 792.5f;
    const engine::Vec2 onScreen = play->getWorldLayer()->convertToWorldSpace(onRing);
    EXPECT_NEAR(onScreen.x, centre().x, 0.05f);
    EXPECT_NEAR(onScreen.y, centre().y, 0.05f);
}

TEST_F(PlaySceneTest, TheFirstTrapsStandAt180_250And325)
{
    build();
    // The ring is filled when the scene is built, before any tap, and this layout belongs to lap 0
    // rather than to a pattern drawn at a lap line.
    EXPECT_EQ(placedDegrees(), (std::vector<float>{180, 250, 325}));
    EXPECT_EQ(play->getObstacleLap(), 0);
    EXPECT_EQ(play->getLevel(), 0);
}

TEST_F(PlaySceneTest, TheFirstLapLineComesAfter247AndAHalfDegreesWithItsPattern)
{
    build();
    ASSERT_TRUE(startRun());
    // The distance is summed from the angle's change on each frame, and the last step is kept so
    // that the crossing can be pinned between two frames.
    double run = 0;
    double lastStep = 0;
    // With no timing spread the player jumps on time, which the fish needs to get past the first
    // traps alive.
    gillwick::AutoPlayer player;
    player.setTimingSpread(0);
    for (int i = 0; i < 2000 && play->getFishLaps() == 0; ++i) {
        if (auto at = player.decide(*play, i, centre())) tap(*at);
        const float before = play->getAngle();
        frame();
        lastStep = (before - play->getAngle()) * kRadiansToDegrees;
        run += lastStep;
    }
    // Without a completed lap the two bounds below would mean nothing, since the loop also ends
    // after 2000 frames.
    ASSERT_EQ(play->getFishLaps(), 1);
    EXPECT_GE(run, 247.5 - 1e-3);
    // One step earlier the fish was still short of the line. Together with the bound above, this
    // shows that the lap is counted on the very frame that crosses 247.5 degrees, which is 360
    // less the starting 112.5.
    EXPECT_LT(run - lastStep, 247.5);
    // Lap 1 places pattern 0 at level 0: its first trap 45 degrees past the line.
    EXPECT_EQ(play->getObstacleLap(), 1);
    EXPECT_EQ(placedDegrees(), (std::vector<float>{45, 95, 145, 215, 265, 315}));
}

// Checks the ring against a plan computed separately: the same seed is set before setObstacles()
// and again before planLapPattern(), so both make the same random draws. A draw added on one side
// only would make them disagree.
TEST_F(PlaySceneTest, APatternsSlotsFollowTheLapsLevel)
{
    struct Case {
        int lap;
        int level;
    };
    build();
    // The laps sit on the edges of the levels, which rise every 15 laps and stop at 5: lap 14 is
    // still level 0, lap 15 is level 1, and lap 200 stays at 5.
    std::vector<Case> cases = {{1, 0}, {14, 0}, {15, 1}, {29, 1}, {45, 3}, {89, 5}, {200, 5}};
    for (int lap = 2; lap < 14; ++lap)
        cases.push_back({lap, 0}); // some of these draw coin slots
    int lapsWithCoins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lap);
        fish()->setLaps(c.lap);
        // Must come right before setObstacles(), as any draw in between would shift the sequence
        // that is replayed below.
        seed(c.lap);
        play->setObstacles();
        EXPECT_EQ(play->getLevel(), c.level);
        EXPECT_EQ(play->getObstacleLap(), c.lap);

        // The same draws give the plan the ring was given.
        seed(c.lap);
        const LapPlan plan = planLapPattern(c.lap, false);
        const TrapPattern& pattern = trapPatternForLap(c.lap);
        std::vector<float> expected;
        int doubled = 0;
        int coins = 0;
        for (int j = 0; j < plan.slotCount; ++j) {
            const PatternSlot& slot = plan.slots[static_cast<std::size_t>(j)];
            // A doubled coin slot puts two coins on the ring, so it counts twice.
            coins += slot.coin ? (slot.doubled ? 2 : 1) : 0;
            // Each level moves the pattern by 2 degrees. At level 3 a slot with offset 50 stands
            // at 405 - 6 - 50 = 349 degrees.
            EXPECT_FLOAT_EQ(slot.angle, 405.0f - 2 * static_cast<float>(c.level) -
                                            pattern.offsets[static_cast<std::size_t>(j)]);
            if (slot.doubled) {
                ++doubled;
                // A doubled slot becomes a pair 5 degrees apart, centred on the slot: 349 gives
                // 346.5 and 351.5.
                expected.push_back(trackDegreesFromAngleDegrees(slot.angle - 2.5f));
                expected.push_back(trackDegreesFromAngleDegrees(slot.angle + 2.5f));
            } else {
                expected.push_back(trackDegreesFromAngleDegrees(slot.angle));
            }
        }
        std::sort(expected.begin(), expected.end());
        // The floats are compared exactly, so the expected values have to come from the same
        // conversion and be sorted like the placed ones.
        EXPECT_EQ(placedDegrees(), expected);
        int coinsPlaced = 0;
        ObstacleLayer* ring = play->getObstacleLayer();
        for (int i = 0; i <= ring->getCursor(); ++i)
            coinsPlaced += ring->getObstacle(i)->getKind() == kObstacleCoin ? 1 : 0;
        EXPECT_EQ(coinsPlaced, coins) << "the coin slots the lap drew";
        lapsWithCoins += coins > 0 ? 1 : 0;
        // At most one doubled slot per level, and no more than four even at level 5.
        EXPECT_LE(doubled, std::min(c.level, 4));
        if (c.level == 0) {
            EXPECT_EQ(doubled, 0);
        }
    }
    // Coins depend on the draws. If the seeds stopped giving any, the coin checks above would pass
    // by comparing zero with zero.
    EXPECT_GT(lapsWithCoins, 0) << "no lap drew coins: the coin slots went untested";
}

TEST_F(PlaySceneTest, UnderTheCoinBoosterEverySlotOfTheNextLapIsACoinAndTheBoosterEnds)
{
    build();
    // Switches the booster on directly, so the case does not have to play until one is eaten.
    play->setZovuvuBoosted(kObjectCoins);
    EXPECT_EQ(play->getZovuvuStatus(), kStatusCoins);
    fish()->setLaps(3);
    play->setObstacles();
    // Filling the ring uses the booster up, so it covers one lap's slots and not the following
    // one.
    EXPECT_EQ(play->getZovuvuStatus(), kStatusNone);
    ObstacleLayer* ring = play->getObstacleLayer();
    // An empty ring would let the loop below pass without checking a single obstacle.
    ASSERT_GE(ring->getCursor(), 0);
    for (int i = 0; i <= ring->getCursor(); ++i)
        EXPECT_EQ(ring->getObstacle(i)->getKind(), kObstacleCoin) << i;
}

TEST_F(PlaySceneTest, PauseIsIgnoredOnTheTitle)
{
    build();
    play->pauseScene(nullptr);
    EXPECT_EQ(play->getGameState(), kStateTitle);
    backKey(); // the back key on the title asks to quit instead
    EXPECT_EQ(play->getGameState(), kStateTitle);
    EXPECT_TRUE(hub()->isExitPopupShown());
}

TEST_F(PlaySceneTest, PauseFreezesTheRunAndResumeGoesOn)
{
    build();
    ASSERT_TRUE(startRun());
    frames(10);
    hub()->pauseGame(nullptr);
    EXPECT_EQ(play->getGameState(), kStatePaused);
    EXPECT_EQ(hub()->getUiState(), kUiPause);
    ASSERT_TRUE(hub()->getPauseLayer());
    // Read once the pause is in force, so that a movement during the next 60 frames, a full
    // second, would show.
    const float angle = play->getAngle();
    frames(60);
    EXPECT_FLOAT_EQ(play->getAngle(), angle);
    tap();
    EXPECT_EQ(UserInfo().runJumpCount, 0) << "no jump while paused";
    hub()->resumeGame(nullptr);
    EXPECT_EQ(play->getGameState(), kStateRunning);
    EXPECT_FALSE(hub()->getPauseLayer());
    frame();
    // One frame is enough to see the run move again, since running lowers the angle.
    EXPECT_LT(play->getAngle(), angle);
}

TEST_F(PlaySceneTest, AQuitRunFadingOutTakesNoKeyOrTap)
{
    build();
    ASSERT_TRUE(startRun());
    frames(10);
    hub()->pauseGame(nullptr);
    hub()->quitGame(nullptr); // the reload's fade begins
    // Angle and state are taken after the quit, so the case fixes no particular state; it only
    // asks that the key, the tap and the frames leave both as they were.
    const float angle = play->getAngle();
    const int state = play->getGameState();
    backKey(); // would resume the abandoned run
    tap();
    frames(5);
    EXPECT_EQ(play->getGameState(), state);
    EXPECT_FLOAT_EQ(play->getAngle(), angle);
    EXPECT_EQ(UserInfo().runJumpCount, 0);
}

TEST_F(PlaySceneTest, ATapDuringTheFadeIntoThePlaySceneStartsNoRun)
{
    // build() would make the play scene the running one at once, so this case starts from an empty
    // scene and fades from it.
    director()->runWithScene(engine::Scene::create());
    frame();
    auto holder = gillwick::PlayScene::createScene();
    play = dynamic_cast<gillwick::PlayScene*>(holder->getChildByTag(gillwick::PlayScene::kTag));
    director()->replaceScene(engine::TransitionFade::create(2.0f, holder));
    // The fade lasts 2 seconds, or 120 frames. The taps stop at 118, and the 5 frames further down
    // carry it past its end.
    for (int i = 0; i < 118; ++i) {
        tap();
        frame();
    }
    EXPECT_EQ(play->getGameState(), kStateTitle) << "nobody saw the scene the taps reached";
    frames(5);
    ASSERT_EQ(director()->getRunningScene(), holder.get());
    // The same tap now starts the intro, which shows that the earlier ones were ignored because of
    // the fade and not because the scene could not take a tap.
    tap();
    frame();
    EXPECT_EQ(play->getGameState(), kStateIntro);
}

TEST_F(PlaySceneTest, SentToTheBackgroundInTheIntroTheRunStillWaitsForTheFish)
{
    build();
    tap();
    frames(5);
    play->enterBackgroundPause();
    EXPECT_EQ(play->getGameState(), kStatePaused);
    EXPECT_TRUE(hub()->isPauseScreenUp());
    hub()->resumeGame(nullptr);
    // Resuming returns to the state that was interrupted. Going straight to running would start
    // the chase before the fish had come out.
    EXPECT_EQ(play->getGameState(), kStateIntro);
    const float angle = play->getAngle();
    frames(20);
    EXPECT_FLOAT_EQ(play->getAngle(), angle) << "the step starts with the chase, not with the resume";
    EXPECT_TRUE(until([this] { return play->getGameState() == kStateRunning; }, 600));
}

TEST_F(PlaySceneTest, ScoreMilestonesEarnTheirAchievements)
{
    struct Case {
        int score;
        int achievement;
    };
    const Case cases[] = {{2000, 0}, {5000, 1}, {10000, 2}, {20000, 3}, {30000, 4}, {50000, 5}, {100000, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The record outlives each scene, so the flags earned in the previous round are cleared
        // before the next build.
        UserInfo().achievementFlags = 0;
        build();
        ASSERT_TRUE(startRun());
        // At combo 1 a step needs 0.01 radians to score, which at 60 frames a second is a speed of
        // about 34.4. Sixty frames of the ramp give about 36.
        frames(60); // up to speed: every step scores
        // One point short, so the single frame below has to cross the milestone.
        UserInfo().runScore = c.score - 1;
        EXPECT_FALSE(UserInfo().isAchievementUnlocked(c.achievement));
        frame();
        EXPECT_TRUE(UserInfo().isAchievementUnlocked(c.achievement));
    }
}

TEST_F(PlaySceneTest, TheSeventhLapEarnsItsAchievement)
{
    build();
    ASSERT_TRUE(startRun());
    // The first line comes after 247.5 degrees and the other five after 360 each, 2047.5 in all.
    // At 40 degrees a second that is about 51 seconds, inside the limit of 60.
    ASSERT_TRUE(autoplayUntil([this] { return play->getFishLaps() == 6; }, 60 * 60));
    EXPECT_FALSE(UserInfo().isAchievementUnlocked(10));
    // A lap at the starting pace takes 9 seconds, so 10 are enough for one more.
    ASSERT_TRUE(autoplayUntil([this] { return play->getFishLaps() == 7; }, 60 * 10));
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(10));
}

} // namespace

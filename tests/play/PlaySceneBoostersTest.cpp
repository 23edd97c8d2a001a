// The capsule before each lap line and what it brings: the pace, the combo, the scripted boosters
// of a player's first runs, each booster's effect, the coins and the golden fish's coin.
#include "PlaySceneTestSupport.h"

#include "game/play/BallLayer.h"
#include "game/play/Boosters.h"
#include "game/play/JumpCoin.h"
#include "game/play/RunSpeed.h"
#include "game/ui/hub/UILayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <set>

namespace {

using namespace gillwick;

// Puts a built play scene into a chosen state and checks what the capsule and its boosters then
// do. Much of this skips real play: the player record is filled before build, the lap, track angle
// and position of the fish are set by hand, and setCapsule, checkCapsule or setZovuvuBoosted is
// called directly. Where time matters, a run is started and stepped frame by frame, with speeds
// measured as degrees per frame at 60 frames a second. Results are read from the scene, the hub,
// the player record and the list of started sound files, so the record must be prepared before the
// scene is built.
class PlaySceneBoostersTest : public playtest::PlaySceneFixture {
protected:
    // Readies the capsule (carrying `booster`) and puts the fish on it, without running a frame;
    // 1 when the fish took it.
    int eatCapsule(int booster = kBoosterNone)
    {
        // setCapsule settles the capsule's booster itself, so the wanted one is written after it;
        // the other way round it would be overwritten.
        play->setCapsule();
        play->getCapsule()->setAsBooster(booster);
        // No frame moves the fish here, so its track angle and its position are both set by hand
        // before checkCapsule looks at them.
        fish()->setTrackDegrees(350);
        fish()->setPosition(play->getCapsule()->getPosition());
        play->checkCapsule();
        return play->getCapsule()->isCollided() ? 1 : 0;
    }
    // How often a sound file has been started.
    int played(const std::string& file) const
    {
        // Paths are compared by their ending, so a caller can leave out the leading directories.
        // The size test comes first because the sizes are unsigned: for a path shorter than the
        // name the subtraction would wrap round to a huge offset.
        int n = 0;
        for (const std::string& path : playedFiles())
            n +=
                path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
        return n;
    }
    // Degrees the fish runs in one frame.
    float fishStep()
    {
        // The angle is in radians and falls as the fish runs, hence before minus after. When it
        // wraps, say from -179 to 179 degrees, the difference is -358 and adding 360 gives the
        // true step of 2.
        const float before = play->getAngle();
        frame();
        float step = (before - play->getAngle()) * kRadiansToDegrees;
        return step < -180 ? step + 360 : step;
    }
    // Zirur's advance over one frame, in degrees.
    float zirurStep()
    {
        // Zirur's degrees grow as he runs, so the order is the reverse of fishStep. Passing from
        // 358 to 3 gives -355, which the added 360 turns into 5.
        const float before = zirur()->getDegrees();
        frame();
        float step = zirur()->getDegrees() - before;
        return step < -180 ? step + 360 : step;
    }
};

TEST_F(PlaySceneBoostersTest, TheFirstFiveRunsHaveTheirBoosterOnTheirLap)
{
    struct Case {
        int playCount;
        int lap;
        int booster;
    };
    // The columns are the runs already played, the lap whose capsule carries the booster, and the
    // booster.
    const Case cases[] = {{0, 1, kBoosterCoins},
                          {1, 1, kBoosterFever},
                          {2, 2, kBoosterSlow},
                          {3, 2, kBoosterScore},
                          {4, 1, kBoosterShield}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playCount);
        // The count must be in the record before build, as the planned lap is checked on the fresh
        // scene.
        UserInfo().playCount = c.playCount;
        build();
        EXPECT_EQ(play->getNextCapsuleLap(), c.lap);
        // Walks up to the booster's lap and expects plain capsules on the way. With two runs
        // played, lap 1 must give none and lap 2 the slow booster.
        for (int lap = 1; lap <= c.lap; ++lap) {
            fish()->setLaps(lap);
            play->setObstacles();
            play->setCapsule();
            EXPECT_EQ(play->getCapsule()->getBoosterType(), lap == c.lap ? c.booster : kBoosterNone)
                << "lap " << lap;
        }
        // Readying the booster's capsule also plans the next one, 2 to 4 laps on: after a booster
        // on lap 1 it falls on lap 3, 4 or 5.
        EXPECT_GE(play->getNextCapsuleLap(), c.lap + 2);
        EXPECT_LE(play->getNextCapsuleLap(), c.lap + 4);
    }
}

TEST_F(PlaySceneBoostersTest, FromTheSixthRunBoostersComeAtRandomEveryFewLaps)
{
    // Five runs played makes this the sixth, the first one past the scripted table.
    UserInfo().playCount = 5;
    std::set<int> laps;
    std::set<int> boosters;
    // Forty fixed seeds make the draws vary and yet repeat on each test run. The seed is set
    // before build because the first booster lap is already drawn when build returns.
    for (long s = 1; s <= 40; ++s) {
        seed(s);
        build();
        laps.insert(play->getNextCapsuleLap());
        // The fish is put on the planned lap before the capsule is readied, since on other laps
        // the capsule would be plain whatever the seed.
        fish()->setLaps(play->getNextCapsuleLap());
        play->setObstacles();
        play->setCapsule();
        boosters.insert(play->getCapsule()->getBoosterType());
    }
    // An exact set: 2, 3 and 4 must each turn up among the seeds, and no other lap may.
    EXPECT_EQ(laps, (std::set<int>{2, 3, 4}));
    // The set also holds kBoosterNone, so four entries mean at least three real boosters.
    EXPECT_GE(boosters.size(), 4u) << "several boosters, and sometimes none";
    EXPECT_TRUE(boosters.count(kBoosterNone));
}

TEST_F(PlaySceneBoostersTest, NoBoosterIsDrawnWhileOneLasts)
{
    UserInfo().playCount = 8;
    // A planned lap can also bring no booster by chance, so a single seed would prove little;
    // twenty in a row must give none.
    for (long s = 1; s <= 20; ++s) {
        SCOPED_TRACE(s);
        seed(s);
        build();
        // Fever is started before the capsule is readied, because the booster is settled in
        // setCapsule.
        play->setZovuvuBoosted(kObjectFever);
        fish()->setLaps(play->getNextCapsuleLap());
        play->setObstacles();
        play->setCapsule();
        EXPECT_EQ(play->getCapsule()->getBoosterType(), kBoosterNone);
    }
}

TEST_F(PlaySceneBoostersTest, EachCapsuleRaisesThePaceShortensTheJumpAndRaisesTheCombo)
{
    struct Case {
        int capsules;
        float lapSpeed;
        float jump;
        int combo;
    };
    // The pace starts at 40 and grows by a tenth: 44, 48.4, 53.24 and so on. Eight capsules would
    // give 85.7, so the last row shows the cap of 80. The jump shrinks by a tenth from 0.5 s, and
    // the fifth capsule's 0.295 is held at 0.3. The combo is one more than the capsules, up to 5.
    const Case cases[] = {{1, 44, 0.45f, 2},       {2, 48.4f, 0.405f, 3}, {3, 53.24f, 0.3645f, 4},
                          {4, 58.564f, 0.328f, 5}, {5, 64.42f, 0.3f, 5},  {8, 80, 0.3f, 5}};
    build();
    int eaten = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capsules);
        // The rows share one scene and eaten carries over, so the row for 3 takes just one capsule
        // more than the row for 2.
        while (eaten < c.capsules)
            eaten += eatCapsule();
        EXPECT_NEAR(play->getLapSpeed(), c.lapSpeed, 0.01f);
        EXPECT_FLOAT_EQ(play->getBurstSpeed(), 4 * play->getLapSpeed());
        EXPECT_NEAR(play->getNextJumpDuration(), c.jump, 1e-4f);
        EXPECT_EQ(play->getCombo(), c.combo);
        EXPECT_EQ(hub()->getShownCombo(), c.combo);
    }
}

TEST_F(PlaySceneBoostersTest, TakingTheCapsuleGivesTheFishItsColourAndShowsTheLap)
{
    build();
    ASSERT_TRUE(startRun());
    // A lap speed above the starting 40 is the sign that the first capsule was taken. The
    // autoplayer gets 20 seconds of frames for it.
    ASSERT_TRUE(autoplayUntil([this] { return play->getLapSpeed() > 40; }, 60 * 20));
    BallLayer* capsule = play->getCapsule();
    EXPECT_TRUE(capsule->isCollided());
    EXPECT_EQ(fish()->getColorVariant(), capsule->getColorIndex());
    EXPECT_EQ(capsule->getColorIndex(), 1) << "the colour after the one Zirur paints";
    EXPECT_TRUE(hub()->getLapLabel()->isVisible());
    EXPECT_EQ(hub()->getLapLabel()->getString(), "1");
    // 4 times the new lap speed of 44.
    EXPECT_FLOAT_EQ(play->getBurstSpeed(), 176);
    EXPECT_EQ(played("soundsAndroid/capsule.ogg"), 1);
    // The burst speed is set on taking the capsule; the speed the fish runs at is read after one
    // more frame.
    frame();
    EXPECT_FLOAT_EQ(play->getSpeed(), 176) << "a burst of four times the pace";
}

TEST_F(PlaySceneBoostersTest, TheComboStaysAtFiveAndTheSixthMaximumComboCapsuleEarnsItsAchievement)
{
    build();
    // From a combo of 1, four capsules reach 5 and the last two must leave it there.
    for (int i = 0; i < 6; ++i)
        eatCapsule();
    EXPECT_EQ(play->getCombo(), 5);
    eatCapsule(kBoosterScore);
    EXPECT_EQ(play->getCombo(), kScoreBoosterCombo);
    EXPECT_EQ(play->getZovuvuStatus(), kStatusNone) << "the score booster lasts no distance";
    EXPECT_EQ(hub()->getShownCombo(), 6);
    EXPECT_EQ(hub()->getComboLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    // The score capsule counts as the first one at the maximum, so reaching six takes five more.
    EXPECT_EQ(play->getMaxComboCapsules(), 1);
    // Brings the count to five, one short, so the achievement must still be locked.
    for (int i = 0; i < 4; ++i)
        eatCapsule();
    EXPECT_FALSE(UserInfo().isAchievementUnlocked(8));
    eatCapsule();
    EXPECT_EQ(play->getMaxComboCapsules(), 6);
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(8));
}

TEST_F(PlaySceneBoostersTest, BoosterCapsulesCountAndFlareTheirIcon)
{
    build();
    // Four leave the achievement locked and the fifth unlocks it, which checks the threshold from
    // both sides.
    for (int i = 0; i < 4; ++i)
        eatCapsule(kBoosterShield);
    EXPECT_EQ(UserInfo().runCapsuleCount, 4);
    EXPECT_FALSE(UserInfo().isAchievementUnlocked(30));
    eatCapsule(kBoosterShield);
    EXPECT_EQ(UserInfo().runCapsuleCount, 5);
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(30));
    engine::Sprite* icon = play->getBoosterIcon(kBoosterShield);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getOpacity(), 255);
    EXPECT_GT(icon->getNumberOfRunningActions(), 0u);
    // 40 frames are two thirds of a second, enough for the icon's actions to finish.
    frames(40);
    EXPECT_FALSE(icon->isVisible()) << "it grows, fades and hides";
}

TEST_F(PlaySceneBoostersTest, FeverRunsAtThreeHundredWithZirurAtTwoNinetySevenFor345Degrees)
{
    build();
    ASSERT_TRUE(startRun());
    // Fever is started once Zirur is idle, so that his own opening states don't disturb the
    // measured step.
    ASSERT_TRUE(until([this] { return zirur()->getState() == kZirurIdle; }, 600));
    play->setZovuvuBoosted(kObjectFever);
    EXPECT_EQ(play->getZovuvuStatus(), kStatusFever);
    EXPECT_FLOAT_EQ(play->getStatusDistance(), 345);
    EXPECT_EQ(played("soundsAndroid/eat_boost_fever.ogg"), 1);
    EXPECT_NEAR(zirurStep(), 297.f / 60, 1e-3f);
    EXPECT_FLOAT_EQ(play->getSpeed(), 300);
    tap();
    EXPECT_EQ(play->getGameState(), kStateRunning) << "no jumping under fever";
    // zirurStep has already run one frame of fever, so the sum starts with that frame's 5 degrees
    // instead of 0.
    float run = 300.f / 60;
    // 345 degrees at 5 a frame take 69 frames; the limit of 200 only keeps a fever that never ends
    // from hanging the test.
    for (int i = 0; i < 200 && play->getZovuvuStatus() == kStatusFever; ++i)
        run += fishStep();
    // Fever can only end on a whole frame, so the tolerance is one frame's 5 degrees.
    EXPECT_NEAR(run, 345, 5) << "345 degrees at 5 a frame";
    EXPECT_TRUE(play->isBlinking()) << "fever ends in the two-second blink";
}

TEST_F(PlaySceneBoostersTest, SlowPutsZirurToSleepAtATenthOfHisPaceFor120Degrees)
{
    build();
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(
        until([this] { return zirur()->getState() == kZirurIdle && play->getZirurSpeed() == 40; }, 600));
    const float awake = zirurStep();
    play->setZovuvuBoosted(kObjectSlow);
    EXPECT_EQ(zirur()->getState(), kZirurFallingAsleep);
    EXPECT_NEAR(zirurStep(), awake / 10, 1e-3f);
    float run = 0;
    // The player jumps over the traps during the stretch, because a crash would stop the fish and
    // hold up the distance.
    gillwick::AutoPlayer player;
    player.setTimingSpread(0);
    for (int i = 0; i < 600 && play->getZovuvuStatus() == kStatusSlow; ++i) {
        if (auto at = player.decide(*play, i, centre())) tap(*at);
        run += fishStep();
    }
    // The frame run by zirurStep is not in the sum. At a pace of 40 it is about 0.67 degrees,
    // which the tolerance of 1.5 covers.
    EXPECT_NEAR(run, 120, 1.5f);
    EXPECT_EQ(zirur()->getState(), kZirurWaking);
    EXPECT_TRUE(until([this] { return zirur()->getState() == kZirurIdle; }, 300))
        << "an ordinary Zirur wakes into his idle state";
}

TEST_F(PlaySceneBoostersTest, TheShieldShowsOnTheFish)
{
    build();
    play->setZovuvuBoosted(kObjectShield);
    // The shield keeps its own state, apart from the status that fever and slow use together with
    // a distance.
    EXPECT_EQ(play->getShieldState(), kShieldUp);
    EXPECT_TRUE(fish()->getShield()->isVisible());
    EXPECT_EQ(play->getZovuvuStatus(), kStatusNone) << "the shield is no status";
}

TEST_F(PlaySceneBoostersTest, ACoinAddsToTheBalanceAndTheNineHundredNinetyNinthEarnsItsAchievement)
{
    // Two coins short of 999, so the first coin shows the achievement still locked and the second
    // unlocks it.
    UserInfo().coins = 997;
    build();
    play->getOneCoin();
    EXPECT_EQ(UserInfo().coins, 998);
    EXPECT_EQ(hub()->getCoinLabel()->getString(), "998");
    EXPECT_FALSE(UserInfo().isAchievementUnlocked(27));
    play->getOneCoin();
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(27));
    // The coins of the run are counted apart from the balance: 2, not 999.
    EXPECT_EQ(play->getRunCoins(), 2);
}

TEST_F(PlaySceneBoostersTest, TheGoldenFishDropsACoinAtTheTopOfSomeJumps)
{
    UserInfo().unlockSkinAt(kGoldenFishSkin);
    // The record stores the selected skin counted from one, while unlockSkinAt takes an index from
    // zero.
    UserInfo().selectedSkin = kGoldenFishSkin + 1;
    build();
    ASSERT_TRUE(startRun());
    int jumps = 0;
    int coinsAtTop = 0;
    while (jumps < 30 && !play->isRunOver()) {
        // A tap only counts as a jump when the fish is running, so frames pass until it is.
        if (play->getGameState() != kStateRunning) {
            frame();
            continue;
        }
        tap();
        ++jumps;
        // Taken anew for each jump, so that the checks below see only what this jump brought.
        const int coins = UserInfo().coins;
        int drops = played("sounds/goldenfish_getcoin.ogg");
        bool rising = true;
        while (play->getGameState() == kStateInTheAir) {
            // Read before the frame, so it is the share of the jump done when the frame that drops
            // the coin begins; 0.5 is the top.
            const float lift = play->getJumpTime() / play->getJumpDuration();
            frame();
            if (played("sounds/goldenfish_getcoin.ogg") > drops) {
                EXPECT_TRUE(rising) << "the coin comes at the top";
                EXPECT_NEAR(lift, 0.5f, 0.1f);
                EXPECT_GE(UserInfo().coins, coins + 1);
                EXPECT_TRUE(play->getJumpCoin()->isVisible());
                ++coinsAtTop;
                ++drops;
                // Cleared after the first coin, so a second one in the same jump would fail the
                // check above.
                rising = false;
            }
        }
    }
    // One coin every 5 to 14 jumps.
    EXPECT_GE(coinsAtTop, 2);
    // Over thirty jumps, coins 5 jumps apart come to 6, and coins 14 apart to 2, at jumps 14 and
    // 28.
    EXPECT_LE(coinsAtTop, 6);
}

TEST_F(PlaySceneBoostersTest, ALapWithZirurALapBehindGoesWithoutACapsuleAndTheNextHaveTheirs)
{
    build();
    BallLayer* capsule = play->getCapsule();
    // Lap 2, past 270 degrees, with Zirur still on lap 1: this lap line goes without a capsule.
    zirur()->setNextBg(2 * 3.14159265f * 1.05f, false);
    // 1.05 turns take Zirur just over one lap line, so the fish's lap 2 below puts him a lap
    // behind.
    ASSERT_EQ(zirur()->getLaps(), 1);
    fish()->setLaps(2);
    fish()->setTrackDegrees(280);
    // Out of reach, so that checkCapsule can only decide about readying the capsule and not take
    // it in the same call.
    fish()->setPosition({0, -2000}); // far from the capsule
    play->checkCapsule();
    EXPECT_FALSE(capsule->isVisible());
    // Lap 3 with Zirur on it too: the capsule is readied again.
    zirur()->setNextBg(2 * 3.14159265f * 2, false);
    // The two turns are added to the 1.05 he has already run, 3.05 in all, hence lap 3.
    ASSERT_EQ(zirur()->getLaps(), 3);
    fish()->setLaps(3);
    play->checkCapsule();
    EXPECT_TRUE(capsule->isVisible());
    EXPECT_EQ(play->getCapsulePlacements(), 4);
    // And once a lap only.
    play->checkCapsule();
    EXPECT_EQ(play->getCapsulePlacements(), 4);
    // After the skipped lap the capsule must also work again, not just be visible, so the fish is
    // put on it.
    fish()->setTrackDegrees(350);
    fish()->setPosition(capsule->getPosition());
    play->checkCapsule();
    EXPECT_TRUE(capsule->isCollided());
}

TEST_F(PlaySceneBoostersTest, OnceTheRunHasEndedTheCapsuleIsNeitherReadiedNorTaken)
{
    struct Case {
        const char* what;
        bool readiedBefore;
        float fishDegrees;
        bool capsuleVisible; // a readied capsule stays, playing its end
    };
    // The fish stays where the run ended while the steps of Zirur's last laps go on.
    const Case cases[] = {{"ended within reach of the waiting capsule", true, 348, true},
                          {"ended past 270 degrees before the capsule was readied", false, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        ASSERT_TRUE(startRun());
        BallLayer* capsule = play->getCapsule();
        // Only the first row readies the capsule before the end; in the second it must stay
        // unreadied and hidden.
        if (c.readiedBefore) play->setCapsule();
        // Counted after the setup, so any growth comes from the frames after the end.
        const int placements = play->getCapsulePlacements();
        const int capsuleSounds = played("soundsAndroid/capsule.ogg");
        fish()->setTrackDegrees(c.fishDegrees);
        // In the first row the fish lies right on the capsule, where a living fish would take it.
        // In the second it is kept far away, so only the readying is tested.
        fish()->setPosition(c.readiedBefore ? capsule->getPosition() : engine::Vec2{0, -2000});
        // setDied is called directly, which leaves the fish exactly where it was placed.
        play->setDied();
        frames(3);
        EXPECT_EQ(play->getCapsulePlacements(), placements);
        EXPECT_FALSE(capsule->isCollided());
        EXPECT_FALSE(hub()->getLapLabel()->isVisible()) << "no lap shown over the result";
        EXPECT_EQ(UserInfo().runCapsuleCount, 0);
        EXPECT_EQ(played("soundsAndroid/capsule.ogg"), capsuleSounds);
        EXPECT_EQ(capsule->isVisible(), c.capsuleVisible);
    }
}

} // namespace

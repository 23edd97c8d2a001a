// The built-in player's choices on a run it can only look at: when it taps the title, the replay
// and a jump, and when it holds back.
#include "frontends/AutoPlayer.h"

#include "game/play/ObjectType.h"
#include "game/play/PlayScene.h"
#include "game/play/RunView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace gillwick;

// A run frozen at one moment.
class StillRun : public RunView {
public:
    int state = kStateRunning;
    bool over = false;
    bool titleTap = false;
    // Positions are degrees along the track and speeds are degrees a second; jump is in seconds.
    float fish = 100;
    float speed = 40;
    float lapSpeed = 40;
    float jump = 0.5f;
    int status = kStatusNone;
    std::vector<TrackObject> ahead;
    bool capsuleWaiting = false;
    float capsule = 350;
    bool replay = false;
    bool offer = false;

    int getGameState() const override { return state; }
    bool isRunOver() const override { return over; }
    bool isWaitingForTitleTap() const override { return titleTap; }
    float getFishDegrees() const override { return fish; }
    int getFishLaps() const override { return 3; }
    float getSpeed() const override { return speed; }
    float getLapSpeed() const override { return lapSpeed; }
    float getNextJumpDuration() const override { return jump; }
    bool isBlinking() const override { return false; }
    int getZovuvuStatus() const override { return status; }
    // Hands out the objects in the order the test listed them, without sorting, and returns how
    // many were written; those past capacity are dropped.
    int getObstaclesAhead(TrackObject* out, int capacity) const override
    {
        int n = 0;
        for (const TrackObject& o : ahead)
            if (n < capacity) out[n++] = o;
        return n;
    }
    bool isCapsuleWaiting() const override { return capsuleWaiting; }
    float getCapsuleDegrees() const override { return capsule; }
    // Leaves the caller's point untouched when there is no button, so the point means something
    // only after a true result. getOfferPoint() works the same way.
    bool getReplayPoint(engine::Vec2& at) const override
    {
        if (replay) at = {320, 200};
        return replay;
    }
    bool getOfferPoint(engine::Vec2& at) const override
    {
        if (offer) at = {320, 480};
        return offer;
    }
};

const engine::Vec2 kCentre{320, 568};

// Asks a new player each time, so neither an earlier tap nor an earlier timing error carries over,
// and a spread of 0 makes the answer exact. The trap is placed relative to the fish and is not
// wrapped at the lap: from 355, a trap 10 ahead stands at 365.
bool jumpsAt(StillRun& run, float trapAhead, int kind = kObjectTrap)
{
    AutoPlayer player;
    player.setTimingSpread(0);
    run.ahead = {{run.fish + trapAhead, kind}};
    return player.decide(run, 0, kCentre).has_value();
}

TEST(AutoPlayer, JumpsSoThatTheTopOfTheJumpIsOverTheTrap)
{
    StillRun run;
    // At 40 degrees a second a half-second jump covers 20 degrees: its top is 10 ahead.
    const float top = AutoPlayer::distanceIn(0.25f, 40, 40);
    // A quarter of a second, half of the 0.5 second jump, at a steady 40 degrees a second gives 10
    // degrees.
    EXPECT_NEAR(top, 10, 0.01f);
    EXPECT_FALSE(jumpsAt(run, top + 1));
    EXPECT_TRUE(jumpsAt(run, top));
    EXPECT_TRUE(jumpsAt(run, top - 1)) << "late is better than never";
    EXPECT_FALSE(jumpsAt(run, top, kObjectCoin)) << "coins are taken on the ground";
    run.fish = 355; // across the lap line
    EXPECT_TRUE(jumpsAt(run, top));
}

TEST(AutoPlayer, AimsAtTheMiddleOfADoubledSlot)
{
    StillRun run;
    AutoPlayer player;
    player.setTimingSpread(0);
    const float top = AutoPlayer::distanceIn(0.25f, 40, 40);
    // With the fish at 100 the traps stand at 110 and 115, so their middle is 12.5 ahead while the
    // top of the jump is only 10 ahead.
    run.ahead = {{run.fish + top, kObjectTrap}, {run.fish + top + 5, kObjectTrap}};
    EXPECT_FALSE(player.decide(run, 0, kCentre)) << "the pair's middle is still 2.5 degrees off";
    // The traps stay where they are and the fish moves to 102.5, which brings the middle to
    // exactly 10 ahead.
    run.fish += 2.5f;
    EXPECT_TRUE(player.decide(run, 0, kCentre));
}

TEST(AutoPlayer, ABurstShortensHowFarTheJumpGoes)
{
    // Right after a capsule the fish runs four times its pace, falling an eighth a frame.
    const float burst = AutoPlayer::distanceIn(0.25f, 176, 44);
    // The bounds are the two steady paces: 44 degrees if the burst lasted the whole quarter
    // second, 11 if there were no burst at all.
    EXPECT_LT(burst, 176 * 0.25f);
    EXPECT_GT(burst, 44 * 0.25f);
}

TEST(AutoPlayer, NeverJumpsOverTheCapsuleNorUnderFeverNorAfterTheEnd)
{
    StillRun run;
    const float top = AutoPlayer::distanceIn(0.25f, 40, 40);
    run.capsuleWaiting = true;
    run.fish = 340;
    run.capsule = 350;
    EXPECT_FALSE(jumpsAt(run, 20)) << "the capsule lies between the fish and the trap";
    // Each condition is lifted before the next is set, so every refusal below has one cause; at
    // this distance the trap would otherwise be jumped.
    run.capsuleWaiting = false;
    run.fish = 100;
    run.status = kStatusFever;
    EXPECT_FALSE(jumpsAt(run, top));
    run.status = kStatusNone;
    run.over = true;
    EXPECT_FALSE(jumpsAt(run, top));
    run.over = false;
    run.state = kStateInTheAir;
    EXPECT_FALSE(jumpsAt(run, top));
}

TEST(AutoPlayer, TapsTheTitleAndTheReplayButNotTooOften)
{
    StillRun run;
    AutoPlayer player;
    run.state = kStateTitle;
    EXPECT_FALSE(player.decide(run, 0, kCentre)) << "not while the title cannot take it";
    run.titleTap = true;
    ASSERT_TRUE(player.decide(run, 0, kCentre));
    // The tap at 0 starts the wait of a second. 1.5 is past it and taps again, so 1.6 comes only
    // 0.1 after the latest tap.
    EXPECT_EQ(*player.decide(run, 1.5, kCentre), kCentre);
    EXPECT_FALSE(player.decide(run, 1.6, kCentre)) << "once a second at most";
    run.state = kStateResult;
    EXPECT_FALSE(player.decide(run, 5, kCentre)) << "no replay button yet";
    run.replay = true;
    EXPECT_EQ(*player.decide(run, 6, kCentre), (engine::Vec2{320, 200}));
    run.state = kStatePaused;
    EXPECT_FALSE(player.decide(run, 9, kCentre));
}

TEST(AutoPlayer, TakesTheResultsOfferBeforeReplayingButNotForever)
{
    StillRun run;
    AutoPlayer player;
    run.state = kStateResult;
    run.replay = true;
    run.offer = true;
    const engine::Vec2 offerAt{320, 480};
    const engine::Vec2 replayAt{320, 200};
    EXPECT_EQ(*player.decide(run, 0, kCentre), offerAt);
    EXPECT_FALSE(player.decide(run, 0.5, kCentre)) << "once a second at most";
    // Exactly one second after the last tap is enough. The offer is taken at 0, 1 and 2, and the
    // fourth tap, at 3, goes to the replay button although the offer is still there.
    EXPECT_EQ(*player.decide(run, 1, kCentre), offerAt) << "the gift led to a draw";
    EXPECT_EQ(*player.decide(run, 2, kCentre), offerAt);
    EXPECT_EQ(*player.decide(run, 3, kCentre), replayAt) << "an offer that keeps coming back is left";
    run.offer = false;
    EXPECT_EQ(*player.decide(run, 4, kCentre), replayAt);

    // The next run's result screen takes its offers again.
    run.state = kStateRunning;
    // The answer does not matter. The player learns about the run only when asked, so it has to be
    // asked once while running to start counting offers afresh.
    player.decide(run, 5, kCentre);
    run.state = kStateResult;
    run.offer = true;
    EXPECT_EQ(*player.decide(run, 6, kCentre), offerAt);
}

TEST(AutoPlayer, ItsTimingVariesLikeAPlayersButStaysClose)
{
    StillRun run;
    AutoPlayer player; // the default spread
    const float top = AutoPlayer::distanceIn(0.25f, 40, 40);
    // A trap 10 ms past the perfect moment: each new trap draws a new error, so about half of
    // the jumps come now and half a frame later.
    int early = 0, late = 0;
    for (int trap = 0; trap < 200; ++trap) {
        // 0.4 degrees at 40 a second is the 10 ms. The extra thousandth per round makes each trap
        // a new one with its own error, yet adds under 0.2 degrees, or 5 ms, over all 200 rounds.
        run.ahead = {{run.fish + top + 0.4f + static_cast<float>(trap) * 1e-3f, kObjectTrap}};
        const bool now = player.decide(run, 0, kCentre).has_value();
        early += now ? 1 : 0;
        late += now ? 0 : 1;
    }
    // The errors are random, so the bounds are loose: both outcomes must be common, not equal. All
    // calls are at time 0, so this also needs jumps to be free of the one-second wait that title
    // taps have.
    EXPECT_GT(early, 20);
    EXPECT_GT(late, 20);
    run.ahead = {{run.fish + top + 10, kObjectTrap}};
    int wild = 0;
    for (int i = 0; i < 200; ++i) {
        // Again a new trap each round. It starts 10 degrees, a quarter of a second, past the right
        // moment and drifts to 12, so a jump now takes an error of at least 250 ms.
        run.ahead[0].trackDegrees += 0.01f;
        wild += player.decide(run, 0, kCentre).has_value() ? 1 : 0;
    }
    EXPECT_LT(wild, 3) << "a quarter of a second early almost never";
}

} // namespace

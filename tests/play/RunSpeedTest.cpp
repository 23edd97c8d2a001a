// The run's numbers frame by frame: the fish's pace and burst, Zirur's chase, the jump's arc, the
// points of a step and the track degrees.
#include "game/play/RunSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace gillwick;

// Checks the run's arithmetic through free functions alone, with no scene, director or assets. The
// functions take the current values and return the next ones, so the cases play out many frames by
// feeding each result back in as the next input. Most expected numbers assume a frame of 1/60 s;
// other lengths are tried where the frame time should, or should not, change the result.
constexpr float kFrame = 1.f / 60;

TEST(RunSpeed, TheFishReachesItsPaceInStepsOfAboutPointSixAFrame)
{
    // The burst speed equals the lap speed here, which means that no burst is on and only the ramp
    // is measured.
    FishPace pace{0, kStartLapSpeed};
    // The formula divides by 0.0166 and not by exactly 1/60, so a frame adds 0.6024 instead of
    // 0.6.
    const float perFrame = static_cast<float>(40 * 0.015 * (kFrame / 0.0166));
    EXPECT_NEAR(perFrame, 0.602f, 0.001f);
    int frames = 0;
    // The frame limit keeps a pace that stops rising from looping forever.
    while (pace.speed < kStartLapSpeed && frames < 1000) {
        const float before = pace.speed;
        pace = nextFishPace(pace.speed, kStartLapSpeed, pace.burstSpeed, false, kFrame);
        ++frames;
        // The last step is left out because it is cut short: 66 frames reach about 39.76, and a
        // full step would go past 40.
        if (pace.speed < kStartLapSpeed) {
            EXPECT_NEAR(pace.speed - before, perFrame, 1e-4f);
        }
    }
    EXPECT_EQ(frames, 67); // about 67 frames of 1/60 s
    EXPECT_FLOAT_EQ(pace.speed, 40);
    EXPECT_FLOAT_EQ(nextFishPace(40, 40, 40, false, kFrame).speed, 40) << "and stays there";
    // A frame twice as long adds twice as much.
    EXPECT_NEAR(nextFishPace(10, 40, 40, false, 2 * kFrame).speed - 10, 2 * perFrame, 1e-4f);
}

TEST(RunSpeed, TheBurstAfterACapsuleFallsAnEighthAFrameWhateverTheFrame)
{
    const float lap = raisedLapSpeed(40);
    // The raised lap speed is 44 and the burst four times that, 176. The fish takes the burst
    // speed at once from 30, without ramping.
    FishPace pace{30, kBurstFactor * lap};
    EXPECT_FLOAT_EQ(pace.burstSpeed, 176);
    // Each length starts from the same pace and must give the same result: the burst fades per
    // frame, not per second, unlike the ramp.
    for (float dt : {kFrame, 2 * kFrame, kFrame / 2}) {
        SCOPED_TRACE(dt);
        FishPace next = nextFishPace(pace.speed, lap, pace.burstSpeed, false, dt);
        EXPECT_FLOAT_EQ(next.speed, 176);
        EXPECT_FLOAT_EQ(next.burstSpeed, 176 * 0.875f);
    }
    int frames = 0;
    // The burst ends by landing on the lap speed itself, so the tolerance is only float rounding.
    // After 10 frames it is still about 46.3; the 11th would give 40.5 and is held at 44.
    while (std::fabs(pace.burstSpeed - lap) > 1.1920929e-7f && frames < 100) {
        pace = nextFishPace(pace.speed, lap, pace.burstSpeed, false, kFrame);
        ++frames;
    }
    EXPECT_GE(pace.speed, lap) << "never below the pace";
    EXPECT_EQ(frames, 11); // 176 x 0.875^11 < 44
}

TEST(RunSpeed, FeverRunsAtThreeHundredAndZirurJustBehind)
{
    // Fever overrides the ramp: the speed goes from 12 to 300 in one frame, whatever the lap
    // speed.
    FishPace pace = nextFishPace(12, 40, 40, true, kFrame);
    EXPECT_FLOAT_EQ(pace.speed, 300);
    // Here the result follows the fish's 300 and not the lap speed of 40.
    EXPECT_FLOAT_EQ(zirurRunSpeed(40, 3, false, 0, pace.speed), 297);
}

TEST(RunSpeed, ZirurGetsTheLevelsPaceExceptNearTheFishAndATenthWhenSlow)
{
    struct Case {
        int level;
        bool near;
        int status;
        float expected;
    };
    // Each level adds a tenth of the lap speed, so level 5 gives 60, and being near drops that
    // addition. Status 2 then takes a tenth of the result: 48 becomes 4.8, or 40 becomes 4 when
    // near. The fish's speed of 300 is passed in every row and must not matter.
    const Case cases[] = {
        {0, false, -1, 40},  {1, false, -1, 44}, {5, false, -1, 60}, {5, true, -1, 40},
        {2, false, 2, 4.8f}, {2, true, 2, 4},    {0, false, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " near " << c.near << " status " << c.status);
        EXPECT_FLOAT_EQ(zirurRunSpeed(40, c.level, c.near, c.status, 300), c.expected);
    }
    EXPECT_NEAR(nextZirurSpeed(0, 40, kFrame), 0.602f, 0.001f);
    // A full step would reach about 40.5, so the speed stops at its target.
    EXPECT_FLOAT_EQ(nextZirurSpeed(39.9f, 40, kFrame), 40);
}

TEST(RunSpeed, AfterTheRunZirurSprintsUpToFiveHundred)
{
    float lap = 80;
    for (int i = 0; i < 100; ++i)
        lap = sprintLapSpeed(lap);
    // The tolerance of 1 allows for rounding over 100 float multiplications; the value is about
    // 2748.
    EXPECT_NEAR(lap, 80 * std::pow(1.036, 100), 1);
    EXPECT_GT(lap, 2000) << "the stored value grows without bound";
    // The limit applies when the speed is read and not to the stored value.
    EXPECT_FLOAT_EQ(sprintRunSpeed(lap), 500);
    EXPECT_FLOAT_EQ(sprintRunSpeed(sprintLapSpeed(80)), 80 * 1.036f);
}

TEST(RunSpeed, CapsulesRaiseThePaceToEightyAndShortenTheJumpToPointThree)
{
    float lap = kStartLapSpeed;
    float jump = kStartJumpDuration;
    for (int capsule = 1; capsule <= 8; ++capsule) {
        lap = raisedLapSpeed(lap);
        jump = shortenedJump(jump);
        // After four capsules the jump still lasts 0.328, so the fifth is the first to meet the
        // lower limit.
        if (capsule == 5) {
            EXPECT_FLOAT_EQ(jump, 0.3f) << "0.5 x 0.9^5 = 0.295";
        }
        // The last value below the limit of 80: 40 x 1.1^7.
        if (capsule == 7) {
            EXPECT_NEAR(lap, 77.95f, 0.01f);
        }
    }
    EXPECT_FLOAT_EQ(lap, 80) << "40 x 1.1^8 = 85.7";
    EXPECT_FLOAT_EQ(jump, 0.3f);
}

TEST(RunSpeed, TheJumpIsAParabolaTwoHundredHighAtItsMiddle)
{
    struct Case {
        float time;
        float lift;
    };
    // The lift is 200 x 4x(1 - x), with x the share of the jump that has passed. At 0.05 of 0.5, x
    // is 0.1 and the lift 72.
    const Case cases[] = {{0, 0}, {0.125f, 150}, {0.25f, 200}, {0.375f, 150}, {0.5f, 0}, {0.05f, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(jumpLift(c.time, 0.5f), c.lift, 1e-3f);
    }
    // A shortened jump must stay within the same height, from the ground up to 200.
    for (float t = 0; t <= 0.3f; t += 0.01f) {
        const float lift = jumpLift(t, 0.3f);
        EXPECT_GE(lift, 0);
        EXPECT_LE(lift, 200);
    }
    EXPECT_EQ(jumpLift(0.1f, 0), 0) << "no jump, no lift";
}

TEST(RunSpeed, AStepScoresItsArcTimesAHundredTimesTheComboTruncated)
{
    struct Case {
        float degrees;
        int combo;
        int points;
    };
    // The combo multiplies before the fraction is dropped: 80/60 degrees are 0.02327 radians, and
    // times 100 times 6 that is 13.96, so 13 points. Truncating first would give 2 x 6 = 12, and
    // rounding would give 14.
    const Case cases[] = {
        {40.f / 60, 1, 1},  {40.f / 60, 2, 2},  {40.f / 60, 5, 5},
        {80.f / 60, 6, 13}, {300.f / 60, 1, 8}, {0.5f, 1, 0}, // a short step adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees at combo " << c.combo);
        EXPECT_EQ(stepPoints(c.degrees * kDegreesToRadians, c.combo), c.points);
    }
}

TEST(RunSpeed, TrackDegreesRunClockwiseFromTheTop)
{
    // Track degrees are 90 minus the angle in degrees, brought into one lap: -22.5 gives 112.5.
    EXPECT_NEAR(fishTrackDegrees(-0.39269909f), 112.5f, 1e-4f);
    EXPECT_FLOAT_EQ(fishTrackDegrees(-4.71238898f), 360) << "exactly at the lap line stays 360";
    // About -275.02 degrees gives 365.02, which wraps to 5.02.
    EXPECT_NEAR(fishTrackDegrees(-4.8f), 5.0197f, 1e-3f);
    // An angle just past the top on the other side, 91.67 degrees, gives -1.67 and wraps up to
    // 358.33.
    EXPECT_NEAR(fishTrackDegrees(1.6f), 358.3268f, 1e-3f);
    // The first lap line is 247.5 degrees of running from the start.
    EXPECT_NEAR((4.71238898f - 0.39269909f) * kRadiansToDegrees, 247.5f, 1e-3f);
}

} // namespace

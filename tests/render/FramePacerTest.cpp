// Frame pacing at the director's interval whatever the display does.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(FramePacerTest, HoldsTheIntervalOnAverageAndReportsRealSteps)
{
    engine::FramePacer pacer(1.0 / 60);
    EXPECT_DOUBLE_EQ(pacer.waitBefore(10), 0) << "the first frame starts at once";
    EXPECT_DOUBLE_EQ(pacer.beginFrame(10), 1.0 / 60);
    EXPECT_NEAR(pacer.waitBefore(10.005), 1.0 / 60 - 0.005, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.waitBefore(10.02), 0);
    // A frame started late keeps the cadence: the next deadline is two intervals after the start.
    EXPECT_NEAR(pacer.beginFrame(10.02), 0.02, 1e-9);
    EXPECT_NEAR(pacer.waitBefore(10.02), 2.0 / 60 - 0.02, 1e-9);

    // A 144 Hz display does not speed the game up: 144 polls a second give 60 frames.
    engine::FramePacer fast(1.0 / 60);
    int frames = 0;
    for (int i = 0; i < 144; ++i) {
        double t = i / 144.0;
        if (fast.waitBefore(t) <= 0) {
            fast.beginFrame(t);
            ++frames;
        }
    }
    EXPECT_NEAR(frames, 60, 1);
}

TEST(FramePacerTest, AStallIsOneLongStepNotARace)
{
    engine::FramePacer pacer(1.0 / 60);
    pacer.beginFrame(0);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(5), engine::FramePacer::kMaxStep) << "steps are capped";
    EXPECT_GT(pacer.waitBefore(5), 0) << "no burst of catch-up frames after a stall";
    pacer.reset();
    EXPECT_DOUBLE_EQ(pacer.waitBefore(6), 0);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(6), 1.0 / 60);
}

// A browser calls the loop once a display refresh and it cannot wait: ten seconds of calls at a
// display's rate must give 600 frames of 1/60 s wherever the display is faster, and every call a
// frame where it is about as fast or slower (a skipped call there is a visible stutter).
TEST(FramePacerTest, ADisplaysCallsGiveTheIntervalsFramesNotTheDisplays)
{
    struct Case {
        const char* display;
        double hertz;
        double lateBy; // each call this much after its refresh at most, varying (the browser's own jitter)
        bool everyCall;
    };
    const Case cases[] = {
        {"60 Hz", 60, 0, true},        {"60 Hz, late by up to 5 ms", 60, 0.005, true},
        {"59.94 Hz", 59.94, 0, true},  {"60.05 Hz (drifts ahead)", 60.05, 0.002, true},
        {"30 Hz", 30, 0.002, true},    {"75 Hz", 75, 0.002, false},
        {"90 Hz", 90, 0.001, false},   {"120 Hz", 120, 0.001, false},
        {"144 Hz", 144, 0.001, false}, {"240 Hz", 240, 0.0005, false},
    };
    constexpr double kSeconds = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        engine::FramePacer pacer(1.0 / 60);
        int calls = 0, frames = 0;
        double longestStep = 0;
        for (int i = 0; i / c.hertz < kSeconds; ++i) {
            // Late by a fixed pattern of fractions of lateBy, the same every run.
            double now = 100 + i / c.hertz + c.lateBy * std::fmod(i * 0.618034, 1.0);
            ++calls;
            if (!pacer.takesDisplayCall(now)) continue;
            ++frames;
            longestStep = std::max(longestStep, pacer.beginFrame(now));
        }
        EXPECT_NEAR(frames, c.everyCall ? calls : kSeconds * 60, c.everyCall ? 0 : 2);
        // No step spans two refreshes past its deadline: one call is taken for each deadline.
        EXPECT_LT(longestStep, 1.0 / 60 + 1 / c.hertz + c.lateBy);
    }

    // After a pause (the page hidden), a fast display is still paced from its first calls on.
    engine::FramePacer pacer(1.0 / 60);
    for (int i = 0; i < 240; ++i) {
        if (pacer.takesDisplayCall(i / 120.0)) pacer.beginFrame(i / 120.0);
    }
    pacer.reset();
    int frames = 0;
    for (int i = 0; i < 120; ++i) {
        double now = 60 + i / 120.0;
        if (pacer.takesDisplayCall(now)) {
            pacer.beginFrame(now);
            ++frames;
        }
    }
    EXPECT_NEAR(frames, 60, 2);
}

} // namespace

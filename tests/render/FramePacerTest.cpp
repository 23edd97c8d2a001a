// Frame pacing at the director's interval whatever the display does.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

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

} // namespace

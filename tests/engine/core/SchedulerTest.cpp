/*
 * Drives a Scheduler by hand with made-up frame times and counts or logs the callbacks that fire,
 * so timing is checked in frames and not against a real clock. Callbacks are registered under a
 * target address and a string key, with an interval, a repeat count and a delay in seconds. Each
 * simulated frame calls beginFrame and then update, and the callbacks run inside update. Several
 * tests change the schedule from within a running callback, where the order of removal,
 * replacement and first call matters most.
 */
#include "engine/core/Scheduler.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using engine::Scheduler;

constexpr float kFrame = 1.f / 60;
int targetA, targetB; // any distinct addresses serve as targets

void frames(Scheduler& s, int n)
{
    for (int i = 0; i < n; ++i) {
        s.beginFrame();
        s.update(kFrame);
    }
}

TEST(Scheduler, OneShotFiresOnceAfterItsDelay)
{
    Scheduler s;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &targetA, 0, 0, 0.1f, false, "once");
    // Five frames make about 0.083 s, still short of the 0.1 s delay.
    frames(s, 5);
    EXPECT_EQ(calls, 0);
    frames(s, 1); // 6 frames of 1/60 s make 0.1 s, whatever the rounding
    EXPECT_EQ(calls, 1);
    frames(s, 60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.isScheduled("once", &targetA));
}

// Over 120 frames, or 2 s, an interval of 0.5 s gives 4 calls and an interval of 0 gives one call
// a frame. A repeat count of 2 means two calls after the first, hence 3.
TEST(Scheduler, IntervalsRepeatsAndForever)
{
    Scheduler s;
    int every = 0, repeated = 0, perFrame = 0;
    s.schedule([&](float) { ++every; }, &targetA, 0.5f, Scheduler::kRepeatForever, 0, false, "half");
    s.schedule([&](float) { ++repeated; }, &targetA, 0.25f, 2, 0, false, "three times");
    s.schedule([&](float) { ++perFrame; }, &targetB, 0, Scheduler::kRepeatForever, 0, false, "frame");
    frames(s, 120);
    EXPECT_EQ(every, 4);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(perFrame, 120);
}

// With a 0.001 s interval, the 0.5 s frame owes about 500 calls but makes only kCatchUpCalls. The
// rest must be dropped: a normal frame owes 16 or 17 calls, and any carried backlog would push it
// above that.
TEST(Scheduler, ALongFrameCatchesUpBoundedlyAndLeavesNoBacklog)
{
    Scheduler s;
    std::vector<int> perFrame;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &targetA, 0.001f, Scheduler::kRepeatForever, 0, false, "fast");
    for (float dt : {0.001f, 0.5f, kFrame, kFrame, kFrame}) {
        calls = 0;
        s.beginFrame();
        s.update(dt);
        perFrame.push_back(calls);
    }
    EXPECT_EQ(perFrame[0], 1);
    EXPECT_EQ(perFrame[1], Scheduler::kCatchUpCalls);
    for (std::size_t i = 2; i < perFrame.size(); ++i)
        EXPECT_THAT(perFrame[i], testing::AllOf(testing::Ge(16), testing::Le(17))) << "frame " << i;
}

// Pausing one target leaves the other running, so after 20 frames a has 10 calls and b has 20.
// Removing everything for a target also takes away what scheduleUpdate registered, which was given
// no key.
TEST(Scheduler, PausesAndResumesByTarget)
{
    Scheduler s;
    int a = 0, b = 0;
    s.schedule([&](float) { ++a; }, &targetA, 0, Scheduler::kRepeatForever, 0, false, "a");
    s.scheduleUpdate([&](float) { ++b; }, &targetB, false);
    s.pauseTarget(&targetA);
    frames(s, 10);
    s.resumeTarget(&targetA);
    frames(s, 10);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 20);
    s.unscheduleAllForTarget(&targetB);
    frames(s, 1);
    EXPECT_EQ(b, 20);
}

// In frame 1 "first" removes itself and "victim", which is due later in the same frame and must no
// longer run. "late" is added during that update, so it waits for frame 2, and frame 3 adds
// nothing.
TEST(Scheduler, CallbacksMayChangeTheScheduleWhileItRuns)
{
    Scheduler s;
    std::vector<std::string> log;
    s.schedule(
        [&](float) {
            log.push_back("first");
            // The callback goes on using its captures after removing itself, so the scheduler has
            // to keep the callable alive until it returns.
            s.unschedule("first", &targetA);
            s.unschedule("victim", &targetA);
            s.schedule([&](float) { log.push_back("late"); }, &targetA, 0, 0, 0, false, "late");
        },
        &targetA, 0, Scheduler::kRepeatForever, 0, false, "first");
    s.schedule([&](float) { log.push_back("victim"); }, &targetA, 0, Scheduler::kRepeatForever, 0, false,
               "victim");
    frames(s, 1);
    EXPECT_THAT(log, testing::ElementsAre("first"));
    frames(s, 2);
    EXPECT_THAT(log, testing::ElementsAre("first", "late"));
}

TEST(Scheduler, DelayCountsFromTheFrameAfterScheduling)
{
    // Scheduled in the middle of a frame: the frame's delta has already passed.
    Scheduler s;
    int fired = -1;
    int frame = 0;
    s.schedule(
        [&](float) { s.schedule([&](float) { fired = frame; }, &targetB, 0, 0, 0.05f, false, "inner"); },
        &targetA, 0, 0, 0, false, "outer");
    // The loop counter is the variable the inner callback reads by reference, so fired records the
    // frame in which it ran.
    for (frame = 1; frame <= 10; ++frame) {
        s.beginFrame();
        s.update(kFrame);
    }
    EXPECT_EQ(fired, 4); // scheduled in frame 1, three frames (0.05 s) later
}

// The entry is in its last call when it registers the same key again, so clearing away the
// finished entry must not take the new one with it. The calls fall on frames 6, 12 and 18, then
// stop.
TEST(Scheduler, AOneShotThatReschedulesItselfRunsAgain)
{
    Scheduler s;
    int calls = 0;
    // A named std::function captured by reference lets the callback pass itself to schedule, so it
    // must outlive the frames run below.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) s.schedule(again, &targetA, 0, 0, 0.1f, false, "again");
    };
    s.schedule(again, &targetA, 0, 0, 0.1f, false, "again");
    for (int expected = 1; expected <= 3; ++expected) {
        frames(s, 6);
        EXPECT_EQ(calls, expected);
    }
    frames(s, 60);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.isScheduled("again", &targetA));
}

TEST(Scheduler, ReschedulingAKeyReplacesItsCallbackAndTiming)
{
    Scheduler s;
    std::vector<std::string> log;
    s.schedule([&](float) { log.push_back("old"); }, &targetA, 0, Scheduler::kRepeatForever, 0, false, "k");
    frames(s, 1);
    s.schedule([&](float) { log.push_back("new"); }, &targetA, 0.5f, Scheduler::kRepeatForever, 0, false,
               "k");
    // Sixty frames are 1 s, so the 0.5 s interval gives two "new" calls. The old per-frame timing
    // would have given 60.
    frames(s, 60);
    EXPECT_THAT(log, testing::ElementsAre("old", "new", "new"));

    // From inside its own callback: a per-frame call that slows itself down.
    log.clear();
    int frame = 0;
    std::vector<int> at;
    s.schedule(
        [&](float) {
            at.push_back(frame);
            s.schedule([&](float) { at.push_back(frame); }, &targetB, 0.25f, Scheduler::kRepeatForever, 0,
                       false, "slows");
        },
        &targetB, 0, Scheduler::kRepeatForever, 0, false, "slows");
    for (frame = 1; frame <= 31; ++frame)
        frames(s, 1);
    // The first call in frame 1 replaces itself with a 0.25 s interval, which is 15 frames, so the
    // next calls come in frames 16 and 31.
    EXPECT_THAT(at, testing::ElementsAre(1, 16, 31));
}

} // namespace

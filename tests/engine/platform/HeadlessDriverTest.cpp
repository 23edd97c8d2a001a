#include "support/EngineFixture.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Trace.h"
#include "engine/platform/HeadlessDriver.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

namespace {

using namespace engine;

class HeadlessDriverTest : public testing_support::EngineFixture {};

TEST_F(HeadlessDriverTest, AScriptedCallMayScriptMoreCalls)
{
    runScene();
    HeadlessDriver driver;
    std::vector<double> at;
    driver.scheduleCall(0.1, [&] {
        // Enough to make the script grow while this very call runs.
        for (int i = 0; i < 64; ++i)
            driver.scheduleCall(0.5, [&] { at.push_back(driver.now()); });
        driver.scheduleCall(0, [&] { at.push_back(-driver.now()); }); // already due: this frame
        at.push_back(driver.now());
    });
    driver.runUntil(1.0);
    ASSERT_EQ(at.size(), 66u);
    const double first = at[0];
    EXPECT_NEAR(first, 0.1, HeadlessDriver::kFrameSeconds);
    EXPECT_EQ(at[1], -first);
    EXPECT_THAT(std::vector<double>(at.begin() + 2, at.end()), testing::Each(testing::DoubleNear(0.5, 0.02)));
}

TEST_F(HeadlessDriverTest, ScriptedInputReachesTheListenersAtItsTime)
{
    Scene* scene = runScene();
    std::vector<std::string> log;
    HeadlessDriver driver;
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("began " + std::to_string(static_cast<int>(t->getLocation().x)));
        return true;
    };
    touches->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("ended at " + std::to_string(driver.frames()));
    };
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key, Event*) {
        if (key == KeyCode::Back) log.push_back("back");
    };
    auto& dispatcher = director()->getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touches, scene);
    dispatcher.addEventListenerWithSceneGraphPriority(keys, scene);
    driver.scheduleTap(0.5, {40, 50});
    driver.scheduleKey(0.25, KeyCode::Back);
    driver.runUntil(1.0);
    EXPECT_THAT(log, testing::ElementsAre("back", "began 40", "ended at 30"));
    EXPECT_EQ(driver.frames(), 60u);
}

TEST_F(HeadlessDriverTest, ADragMovesOnceAFrameReachesItsEndAndIsTracedAsADrag)
{
    namespace fs = std::filesystem;
    Scene* scene = runScene();
    std::vector<std::string> log;
    std::vector<float> xs;
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch*, Event*) { return true; };
    touches->onTouchMoved = [&](Touch* t, Event*) { xs.push_back(t->getLocation().x); };
    touches->onTouchEnded = [&](Touch* t, Event*) {
        log.push_back("ended at " + std::to_string(static_cast<int>(t->getLocation().x)));
    };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    const fs::path trace = fs::temp_directory_path() / ("gillwick-drag-" + std::to_string(::getpid()));
    ASSERT_TRUE(Trace::open(trace.string()));
    HeadlessDriver driver;
    driver.scheduleDrag(0.5, {100, 300}, 0.55, {400, 300}); // three frames
    driver.scheduleTap(0.75, {10, 20});
    driver.runUntil(1.0);
    Trace::close();

    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 200, 1e-3);
    EXPECT_NEAR(xs[1], 300, 1e-3);
    EXPECT_NEAR(xs[2], 400, 1e-3) << "the last move reaches the end";
    EXPECT_THAT(log, testing::ElementsAre("ended at 400", "ended at 10"));
    std::ifstream in(trace);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("\"event\":\"");
        if (at != std::string::npos) events.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    }
    fs::remove(trace);
    EXPECT_THAT(events, testing::ElementsAre("drag", "tap"));
}

// A drag's duration comes from outside (the command line, a trace): one of an hour holds a few
// entries of the script at any time, not one for each of its frames, and still moves once a frame.
TEST_F(HeadlessDriverTest, ALongDragKeepsTheScriptSmallAndStillMovesEveryFrame)
{
    Scene* scene = runScene();
    std::vector<float> xs;
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch*, Event*) { return true; };
    touches->onTouchMoved = [&](Touch* t, Event*) { xs.push_back(t->getLocation().x); };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    HeadlessDriver driver;
    const double hour = 3600;
    driver.scheduleDrag(0, {0, 0}, hour, {static_cast<float>(hour * 60), 0}); // one point a frame
    EXPECT_LE(driver.pending(), 4u);
    driver.runUntil(1);
    EXPECT_LE(driver.pending(), 4u);
    ASSERT_EQ(xs.size(), 59u); // the first second's frames after the one it began in
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(xs[i], static_cast<float>(i + 1), 1e-2f);
    }
}

// Input scripted at the very time of a drag's move keeps its place among the drag's moves: before
// them when it was scripted before the drag, after them when it was scripted after, though each
// move is only scripted when the one before it is delivered.
TEST_F(HeadlessDriverTest, InputAtTheTimeOfADragsMoveGoesByTheOrderItWasScriptedIn)
{
    Scene* scene = runScene();
    std::vector<std::string> log;
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch*, Event*) { return true; };
    touches->onTouchMoved = [&](Touch* t, Event*) {
        log.push_back("move " + std::to_string(std::lround(t->getLocation().x)));
    };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    HeadlessDriver driver;
    const double from = 0.51;
    const auto moveTime = [&](int k) {
        return from + static_cast<double>(k) * HeadlessDriver::kFrameSeconds;
    };
    driver.scheduleCall(moveTime(2), [&] { log.push_back("scripted before"); });
    driver.scheduleDrag(from, {0, 0}, from + 5 * HeadlessDriver::kFrameSeconds, {50, 0});
    driver.scheduleCall(moveTime(3), [&] { log.push_back("scripted after"); });
    driver.runUntil(1);
    EXPECT_THAT(log, testing::ElementsAre("move 10", "scripted before", "move 20", "move 30",
                                          "scripted after", "move 40", "move 50"));
}

// A player that taps as it goes, beside a script given at the start: over a long session every
// touch still arrives once, in order and at its frame, while what was delivered is let go.
TEST_F(HeadlessDriverTest, InputScriptedAllSessionLongArrivesOnceInOrder)
{
    Scene* scene = runScene();
    HeadlessDriver driver;
    std::vector<int> began; // the x of each touch, in arrival order
    std::vector<std::uint64_t> frames;
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        began.push_back(static_cast<int>(t->getLocation().x));
        frames.push_back(driver.frames());
        return true;
    };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    // Given at the start, far ahead: once a minute, at x = 1.
    const int minutes = 30;
    for (int m = 1; m <= minutes; ++m)
        driver.scheduleTap(m * 60.0 + 0.5, {1, 1});
    // Scripted as the session goes: twice a second, at x = 2.
    int scripted = 0;
    driver.setBeforeFrame([&] {
        if (driver.frames() % 30 == 0) {
            driver.scheduleTap(driver.now(), {2, 2});
            ++scripted;
        }
    });
    driver.runUntil(minutes * 60.0 + 1);

    ASSERT_EQ(began.size(), static_cast<std::size_t>(scripted + minutes));
    int early = 0, late = 0;
    for (std::size_t i = 0; i < began.size(); ++i) {
        SCOPED_TRACE(i);
        if (began[i] == 1) {
            ++early;
            ASSERT_EQ(frames[i], static_cast<std::uint64_t>(early) * 3600 + 30);
        } else {
            ASSERT_EQ(began[i], 2);
            ASSERT_EQ(frames[i], static_cast<std::uint64_t>(late) * 30);
            ++late;
        }
    }
    EXPECT_EQ(early, minutes);
}

// Input given out of time order (a shuffled list, as a script may be) arrives by its time, and
// input given for one time arrives in the order it was given.
TEST_F(HeadlessDriverTest, InputGivenInAnyOrderArrivesByItsTime)
{
    Scene* scene = runScene();
    HeadlessDriver driver;
    std::vector<std::pair<std::uint64_t, int>> began; // frame and x of each touch
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        began.emplace_back(driver.frames(), static_cast<int>(t->getLocation().x));
        return true;
    };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    // Taps at frames 1..600, given in a scrambled order; each frame's x is its frame.
    constexpr int kTaps = 600;
    std::vector<int> order(kTaps);
    for (int i = 0; i < kTaps; ++i)
        order[static_cast<std::size_t>(i)] = (i * 257) % kTaps + 1; // 257 is prime to 600
    for (int frame : order)
        driver.scheduleTap(HeadlessDriver::frameStart(static_cast<std::uint64_t>(frame)), {static_cast<float>(frame), 0});
    // Two more for frame 700, in the order given.
    driver.scheduleTap(HeadlessDriver::frameStart(700), {-2, 0});
    driver.scheduleTap(HeadlessDriver::frameStart(700), {-1, 0});
    driver.runFrames(701);

    ASSERT_EQ(began.size(), static_cast<std::size_t>(kTaps + 2));
    for (int i = 0; i < kTaps; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(began[static_cast<std::size_t>(i)],
                  (std::pair<std::uint64_t, int>(static_cast<std::uint64_t>(i + 1), i + 1)));
    }
    EXPECT_EQ(began[kTaps], (std::pair<std::uint64_t, int>(700, -2)));
    EXPECT_EQ(began[kTaps + 1], (std::pair<std::uint64_t, int>(700, -1)));
    EXPECT_EQ(driver.pending(), 0u);
}

} // namespace

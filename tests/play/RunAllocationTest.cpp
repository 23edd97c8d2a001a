// The run's warm per-frame step allocates nothing: 600 frames of a played run, every heap
// allocation of the process counted through a replaced operator new, frames that start sounds
// (jumps, voices, landings) among them; only a file's first play is left out, which the audio
// engine looks up on disk. The achievements are all earned beforehand, so that no
// banner (an event that builds its screen) comes in between.
#include "support/AllocationCounter.h"
#include "support/QuietAudio.h"

#include "PlaySceneTestSupport.h"

namespace {

using namespace gillwick;

class RunAllocationTest : public playtest::PlaySceneFixture {
protected:
    void SetUp() override
    {
        PlaySceneFixture::SetUp();
        engine::AudioEngine::setBackend(&counting);
    }
    testing_support::QuietAudio counting;
};

TEST_F(RunAllocationTest, AWarmRunFrameAllocatesNothing)
{
    UserInfo().achievementFlags = (1u << kAchievementTotal) - 1;
    build();
    ASSERT_TRUE(startRun());
    AutoPlayer player;
    player.setTimingSpread(0);
    auto playFrame = [&] {
        if (auto at = player.decide(*play, director()->getTotalTime(), centre())) tap(*at);
        frame();
    };
    // Two laps and more warm everything up: lap lines, capsules, jumps, Zirur's moods; and a combo
    // that has lit every dot once (a node's first action makes its entry in the action manager).
    while ((play->getFishLaps() < 2 || play->getCombo() < UILayer::kComboDotCount) && !play->isRunOver())
        playFrame();
    ASSERT_FALSE(play->isRunOver());

    int withSound = 0;
    int laps = play->getFishLaps();
    int lapLines = 0;
    for (int i = 0; i < 600 && !play->isRunOver(); ++i) {
        const int sounds = counting.plays;
        const int firstPlays = counting.firstPlays;
        const long long before = testing_support::heapAllocations();
        playFrame();
        const long long allocations = testing_support::heapAllocations() - before;
        if (play->getFishLaps() != laps) {
            laps = play->getFishLaps();
            ++lapLines;
        }
        if (counting.firstPlays != firstPlays) continue;
        if (counting.plays != sounds) ++withSound;
        EXPECT_EQ(allocations, 0) << "frame " << i << ", lap " << play->getFishLaps() << " at "
                                  << play->getFishDegrees() << " degrees";
    }
    EXPECT_FALSE(play->isRunOver());
    EXPECT_GE(withSound, 10) << "frames that start a sound among the frames counted";
    EXPECT_GE(lapLines, 1) << "a lap line among the frames counted";
}

// The frames where a booster is eaten (its icon flares) or the fish starts to blink after a crash
// its shield took, over the rest of a run: their actions are made with the scene, not then. A
// file's first play is left out, and the first blink (the fish's first action makes its entry in
// the action manager).
TEST_F(RunAllocationTest, FramesThatEatABoosterOrStartABlinkAllocateNothing)
{
    UserInfo().achievementFlags = (1u << kAchievementTotal) - 1;
    build();
    ASSERT_TRUE(startRun());
    AutoPlayer player;
    player.setTimingSpread(0);
    auto playFrame = [&] {
        if (auto at = player.decide(*play, director()->getTotalTime(), centre())) tap(*at);
        frame();
    };
    while ((play->getFishLaps() < 2 || play->getCombo() < UILayer::kComboDotCount) && !play->isRunOver())
        playFrame();
    ASSERT_FALSE(play->isRunOver());

    int boosters = 0, blinkCount = 0;
    for (int i = 0; i < 60 * 300 && !play->isRunOver(); ++i) {
        const int firstPlays = counting.firstPlays;
        const int status = play->getZovuvuStatus();
        const bool blinking = play->isBlinking();
        const long long before = testing_support::heapAllocations();
        playFrame();
        const long long allocations = testing_support::heapAllocations() - before;
        const bool ate = play->getZovuvuStatus() != status && play->getZovuvuStatus() != kStatusNone;
        const bool blinks = play->isBlinking() && !blinking;
        blinkCount += blinks ? 1 : 0;
        boosters += ate ? 1 : 0;
        if (counting.firstPlays != firstPlays || play->isRunOver() || !(ate || (blinks && blinkCount > 1)))
            continue;
        EXPECT_EQ(allocations, 0) << "frame " << i << (ate ? ", a booster eaten" : ", a blink");
    }
    EXPECT_GE(boosters, 2) << "boosters eaten among the frames counted";
}

} // namespace

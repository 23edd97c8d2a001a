// The run's warm per-frame step allocates nothing: 600 frames of a played run, every heap
// allocation of the process counted through a replaced operator new. Frames that start a sound
// are events and left out (a sound is started by file name), and most frames start none; the
// achievements are all earned beforehand, so that no banner (another event) comes in between.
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
    // Two laps and more warm everything up: lap lines, capsules, jumps, Zirur's moods.
    while (play->getFishLaps() < 2 && !play->isRunOver())
        playFrame();
    ASSERT_FALSE(play->isRunOver());

    int quiet = 0;
    int laps = play->getFishLaps();
    int lapLines = 0;
    for (int i = 0; i < 600 && !play->isRunOver(); ++i) {
        const int sounds = counting.plays;
        const long long before = testing_support::heapAllocations();
        playFrame();
        const long long allocations = testing_support::heapAllocations() - before;
        if (play->getFishLaps() != laps) {
            laps = play->getFishLaps();
            ++lapLines;
        }
        if (counting.plays != sounds) continue;
        ++quiet;
        EXPECT_EQ(allocations, 0) << "frame " << i << ", lap " << play->getFishLaps() << " at "
                                  << play->getFishDegrees() << " degrees";
    }
    EXPECT_FALSE(play->isRunOver());
    EXPECT_GT(quiet, 500);
    EXPECT_GE(lapLines, 1) << "a lap line among the frames counted";
}

} // namespace

// A headless session sets Zirur's volume every frame: once warm, that allocates nothing.
#include "engine/audio/RecordingAudioBackend.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingAudioAllocation, SettingAVolumeEveryFrameAllocatesNothingOnceWarm)
{
    engine::RecordingAudioBackend audio;
    const int music = audio.play("music.ogg", true, 1.f);
    const int zirur = audio.play("zirur.ogg", true, 1.f);
    const int frames = static_cast<int>(8 * engine::RecordingAudioBackend::kKeptCalls);
    for (int frame = 0; frame < frames; ++frame)
        audio.setVolume(zirur, 0.5f);

    const long long before = testing_support::heapAllocations();
    for (int frame = 0; frame < frames; ++frame) {
        audio.setVolume(zirur, static_cast<float>(frame % 10) / 10.f);
        if (frame % 600 == 0) audio.pause(music);
        if (frame % 600 == 300) audio.resume(music);
    }
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
}

} // namespace

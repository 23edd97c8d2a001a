// A headless session sets Zirur's volume every frame and plays a sound at every jump, coin and
// trap: that allocates nothing, from the first play on.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The first loop lets the call log reach the size it settles at; the second must then run without
// the heap being touched once.
TEST(RecordingAudioAllocation, SettingAVolumeEveryFrameAllocatesNothingOnceWarm)
{
    engine::RecordingAudioBackend audio;
    const int music = audio.play("music.ogg", true, 1.f);
    const int zirur = audio.play("zirur.ogg", true, 1.f);
    // Eight times the kept calls, so old entries have been dropped over and over before the
    // counter is read, and again while it is watched.
    const int frames = static_cast<int>(8 * engine::RecordingAudioBackend::kKeptCalls);
    for (int frame = 0; frame < frames; ++frame)
        audio.setVolume(zirur, 0.5f);

    const long long before = testing_support::heapAllocations();
    // The pause at frame 0 is the first of its kind, coming after the warm-up, so a call name not
    // seen before must not allocate either.
    for (int frame = 0; frame < frames; ++frame) {
        audio.setVolume(zirur, static_cast<float>(frame % 10) / 10.f);
        if (frame % 600 == 0) audio.pause(music);
        if (frame % 600 == 300) audio.resume(music);
    }
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
}

TEST(RecordingAudioAllocation, PlayingSoundsAllocatesNothing)
{
    engine::RecordingAudioBackend audio;
    // The path strings are built before the counter is read, so what they allocate themselves is
    // not measured.
    const std::string files[] = {"soundsAndroid/zirur/zirur_default.ogg", "soundsAndroid/coin.ogg",
                                 "soundsAndroid/music/music_goldenfish.ogg", "jump.ogg"};
    const long long before = testing_support::heapAllocations();
    // Ten times the kept sounds, so dropping old ones is measured as well as adding new ones.
    const std::size_t plays = 10 * engine::RecordingAudioBackend::kKeptSounds;
    for (std::size_t i = 0; i < plays; ++i) {
        const int id = audio.play(files[i % 4], i % 97 == 0, 1.f);
        // Plays 0, 97, 194 and so on are loops. Each is stopped at once, otherwise they would pile
        // up as sounds that still last.
        if (i % 97 == 0) audio.stop(id);
    }
    // A second round after a clear must not allocate either. The clear also sets the counts back,
    // which is why the play count below is plays and not twice that.
    audio.clear();
    for (std::size_t i = 0; i < plays; ++i)
        audio.play(files[i % 4], false, 1.f);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_EQ(audio.sounds().back().path, files[(plays - 1) % 4]);
    EXPECT_EQ(audio.callCount("play"), plays);
}

// A file looked up ahead (while a scene is built) plays the first time without a lookup.
TEST(RecordingAudioAllocation, APreloadedFilePlaysTheFirstTimeWithoutAllocating)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    const fs::path root = fs::temp_directory_path() / ("gillwick-preload-" + std::to_string(::getpid()));
    fs::create_directories(root / "soundsAndroid");
    std::ofstream(root / "soundsAndroid" / "coin_preloaded.ogg") << "OggS";
    std::ofstream(root / "soundsAndroid" / "crash_not_preloaded.ogg") << "OggS";
    auto& files = engine::FileUtils::getInstance();
    // The asset root belongs to a shared instance, so it is put back at the end for the tests that
    // run after this one.
    const std::string savedRoot = files.getAssetRoot();
    files.setAssetRoot(root.string());
    engine::RecordingAudioBackend audio;
    engine::AudioEngine::setBackend(&audio);

    // Two different files, so preloading the coin cannot have looked up the crash sound.
    const std::string coin = "soundsAndroid/coin_preloaded.ogg", crash = "soundsAndroid/crash_not_preloaded.ogg";
    engine::AudioEngine::preload(coin);
    long long before = testing_support::heapAllocations();
    EXPECT_GE(engine::AudioEngine::play2d(coin), 0);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    // The counterpart: without a preload the first play does allocate, which shows that the zero
    // above comes from the preload and that the counter sees such lookups.
    before = testing_support::heapAllocations();
    EXPECT_GE(engine::AudioEngine::play2d(crash), 0);
    EXPECT_GT(testing_support::heapAllocations() - before, 0) << "looked up on its first play";

    // The engine was given a pointer to a local object, so it is taken back before that object is
    // destroyed.
    engine::AudioEngine::setBackend(nullptr);
    files.setAssetRoot(savedRoot);
    fs::remove_all(root);
}

} // namespace

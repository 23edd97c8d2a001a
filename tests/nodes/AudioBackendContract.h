// What every audio back end promises the audio engine: ids, states, volumes, pause and resume, and
// a decoded-sound cache that keeps to its budget. Each back end's test instantiates the suite with
// a traits type naming the back end, how to reach a device nobody hears, and its cache's size:
//
//   struct Traits {
//       using Backend = ...;                        // has create(budget), play, getState, ...
//       static void useSilentDevice();              // before the first create()
//       static std::size_t cachedSounds(const Backend&);
//   };
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "support/OggTone.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace audio_contract {

namespace fs = std::filesystem;
using engine::AudioState;

template <class Traits> class AudioBackendContract : public ::testing::Test {
protected:
    using Backend = typename Traits::Backend;

    static void SetUpTestSuite()
    {
        Traits::useSilentDevice();
        folder = fs::temp_directory_path() / ("gillwick-audio-contract-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ASSERT_TRUE(writeOggTone(folder / "blip.ogg", 0.05f));
        ASSERT_TRUE(writeOggTone(folder / "tone.ogg", 0.5f));
        std::ofstream(folder / "noise.ogg") << "not a sound";
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    void SetUp() override { reopen(Backend::kDefaultCacheBudget); }

    void reopen(std::size_t cacheBudget)
    {
        backend.reset(); // some back ends allow one at a time
        backend = Backend::create(cacheBudget);
        ASSERT_TRUE(backend) << "no silent audio device for this back end";
    }
    static std::string file(const char* name) { return (folder / name).string(); }
    std::size_t cachedSounds() const { return Traits::cachedSounds(*backend); }
    // Polls until the sound ends: the silent devices play in real time.
    bool waitUntilDone(int id, double seconds = 5)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            backend->update();
            if (backend->getState(id) == AudioState::Error) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    static inline fs::path folder;
    std::unique_ptr<Backend> backend;
};

TYPED_TEST_SUITE_P(AudioBackendContract);

TYPED_TEST_P(AudioBackendContract, PlayingGivesDistinctIdsThatReadPlaying)
{
    auto& backend = this->backend;
    int a = backend->play(this->file("tone.ogg"), true, 1);
    int b = backend->play(this->file("tone.ogg"), true, 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    EXPECT_EQ(this->cachedSounds(), 1u) << "one decoded copy of a file however often it plays";
}

TYPED_TEST_P(AudioBackendContract, TheCacheFreesIdleSoundsPastItsBudgetButNeverAPlayingOne)
{
    this->reopen(1); // every decoded file is over this budget
    auto& backend = this->backend;
    int looping = backend->play(this->file("tone.ogg"), true, 1);
    int blip = backend->play(this->file("blip.ogg"), false, 1);
    ASSERT_GE(looping, 0);
    ASSERT_GE(blip, 0);
    EXPECT_EQ(this->cachedSounds(), 2u); // the tone is playing: it stays
    ASSERT_TRUE(this->waitUntilDone(blip));
    backend->stop(looping);
    // Both idle now: the next new file frees them before it is kept.
    ASSERT_GE(backend->play(this->file("tone.ogg"), false, 1), 0); // still cached, nothing freed
    EXPECT_EQ(this->cachedSounds(), 2u);
    const fs::path& folder = this->folder;
    ASSERT_TRUE(
        fs::copy_file(folder / "blip.ogg", folder / "blip2.ogg", fs::copy_options::overwrite_existing));
    int fresh = backend->play(this->file("blip2.ogg"), false, 1);
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(this->cachedSounds(), 2u); // the idle blip went; the playing tone stayed
    EXPECT_EQ(backend->getState(fresh), AudioState::Playing);
}

TYPED_TEST_P(AudioBackendContract, ANewSoundIsCountedBeforeTheCacheTrimsSoItEndsWithinItsBudget)
{
    auto& backend = this->backend;
    // The decoded sizes, from a cache with room for both.
    ASSERT_GE(backend->play(this->file("tone.ogg"), false, 1), 0);
    const std::size_t toneBytes = backend->cachedBytes();
    ASSERT_GE(backend->play(this->file("blip.ogg"), false, 1), 0);
    const std::size_t blipBytes = backend->cachedBytes() - toneBytes;
    ASSERT_GT(blipBytes, 0u);

    this->reopen(toneBytes); // room for the tone alone
    backend->stop(backend->play(this->file("tone.ogg"), false, 1));
    EXPECT_EQ(backend->cachedBytes(), toneBytes);
    int blip = backend->play(this->file("blip.ogg"), false, 1);
    ASSERT_GE(blip, 0);
    // The idle tone makes way; the new sound is kept, since it is about to play.
    EXPECT_EQ(this->cachedSounds(), 1u);
    EXPECT_EQ(backend->cachedBytes(), blipBytes);
    EXPECT_EQ(backend->getState(blip), AudioState::Playing);
}

TYPED_TEST_P(AudioBackendContract, AShortSoundEndsAndALoopingOneOutlivesItsLength)
{
    auto& backend = this->backend;
    int once = backend->play(this->file("blip.ogg"), false, 1);
    int loop = backend->play(this->file("blip.ogg"), true, 1);
    ASSERT_GE(once, 0);
    ASSERT_GE(loop, 0);
    EXPECT_TRUE(this->waitUntilDone(once));
    EXPECT_EQ(backend->getVolume(once), 0);
    EXPECT_FALSE(this->waitUntilDone(loop, 0.3));
    EXPECT_EQ(backend->getState(loop), AudioState::Playing);
}

TYPED_TEST_P(AudioBackendContract, AnEndedIdDoesNotTakeOverTheSoundThatReusesItsVoice)
{
    auto& backend = this->backend;
    int first = backend->play(this->file("blip.ogg"), false, 1);
    ASSERT_TRUE(this->waitUntilDone(first));
    int second = backend->play(this->file("tone.ogg"), true, 0.5f);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second) << "ids are never reused";
    EXPECT_EQ(backend->getState(first), AudioState::Error);
    backend->setVolume(first, 1); // none of these may touch the new sound
    backend->pause(first);
    backend->stop(first);
    EXPECT_FLOAT_EQ(backend->getVolume(second), 0.5f);
    EXPECT_EQ(backend->getState(second), AudioState::Playing);
}

TYPED_TEST_P(AudioBackendContract, PauseResumeAndTheirAllForms)
{
    auto& backend = this->backend;
    int a = backend->play(this->file("tone.ogg"), true, 1);
    int b = backend->play(this->file("blip.ogg"), false, 1);
    backend->pause(a);
    EXPECT_EQ(backend->getState(a), AudioState::Paused);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    backend->resume(a);
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    backend->pauseAll();
    EXPECT_EQ(backend->getState(a), AudioState::Paused);
    EXPECT_EQ(backend->getState(b), AudioState::Paused);
    // A paused sound does not run out, however much longer than it the pause lasts.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    backend->update();
    EXPECT_EQ(backend->getState(b), AudioState::Paused);
    backend->resumeAll();
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    EXPECT_TRUE(this->waitUntilDone(b)) << "a resumed sound plays on to its end";
}

TYPED_TEST_P(AudioBackendContract, StopEndsOneSoundAndStopAllEndsEvery)
{
    auto& backend = this->backend;
    int a = backend->play(this->file("tone.ogg"), true, 1);
    int b = backend->play(this->file("tone.ogg"), true, 1);
    backend->stop(a);
    EXPECT_EQ(backend->getState(a), AudioState::Error);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    backend->stop(a); // twice is harmless
    backend->stopAll();
    EXPECT_EQ(backend->getState(b), AudioState::Error);
}

TYPED_TEST_P(AudioBackendContract, VolumeIsKeptPerIdWithinZeroToOne)
{
    auto& backend = this->backend;
    int a = backend->play(this->file("tone.ogg"), true, 0.25f);
    int b = backend->play(this->file("tone.ogg"), true, -2);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 0.25f);
    EXPECT_FLOAT_EQ(backend->getVolume(b), 0);
    backend->setVolume(b, 0.75f);
    EXPECT_FLOAT_EQ(backend->getVolume(b), 0.75f);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 0.25f);
    backend->setVolume(a, 3);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 1);
}

TYPED_TEST_P(AudioBackendContract, UnplayableFilesAndUnknownIdsFail)
{
    auto& backend = this->backend;
    EXPECT_EQ(backend->play(this->file("missing.ogg"), false, 1), -1);
    EXPECT_EQ(backend->play(this->file("noise.ogg"), false, 1), -1);
    EXPECT_EQ(this->cachedSounds(), 0u);
    for (int id : {-1, 0, 12345}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(backend->getState(id), AudioState::Error);
        backend->pause(id);
        backend->resume(id);
        backend->setVolume(id, 1);
        backend->stop(id);
    }
}

// Thirteen minutes of silence are a file of a few kilobytes but more PCM than one sound may take:
// refused, and said, before it is all decoded.
TYPED_TEST_P(AudioBackendContract, ALongSilenceIsRefusedBeforeItIsDecodedWhole)
{
    const fs::path silence = this->folder / "silence.ogg";
    ASSERT_TRUE(writeOggTone(silence, 13 * 60, 0));
    ASSERT_LT(fs::file_size(silence), std::uintmax_t{1} << 20);
    engine::AssetReport::clear();
    EXPECT_EQ(this->backend->play(silence.string(), false, 1), -1);
    EXPECT_EQ(this->backend->cachedBytes(), 0u);
    ASSERT_EQ(engine::AssetReport::failureCount(), 1u);
    EXPECT_NE(engine::AssetReport::failures()[0].find("silence.ogg: it decodes past"), std::string::npos)
        << engine::AssetReport::failures()[0];
}

TYPED_TEST_P(AudioBackendContract, TheAudioEngineFindsFilesThroughFileUtils)
{
    auto& files = engine::FileUtils::getInstance();
    const std::string savedRoot = files.getAssetRoot();
    files.setAssetRoot(this->folder.string());
    engine::AudioEngine::setBackend(this->backend.get());
    int id = engine::AudioEngine::play2d("tone.ogg", true, 0.5f);
    EXPECT_GE(id, 0);
    EXPECT_EQ(engine::AudioEngine::getState(id), AudioState::Playing);
    engine::AudioEngine::pauseAll();
    EXPECT_EQ(engine::AudioEngine::getState(id), AudioState::Paused);
    engine::AudioEngine::resumeAll();
    engine::AudioEngine::stop(id);
    EXPECT_EQ(static_cast<int>(engine::AudioEngine::getState(id)), -1);
    EXPECT_EQ(engine::AudioEngine::play2d("absent.ogg"), engine::AudioEngine::kInvalidAudioId);
    engine::AudioEngine::setBackend(nullptr);
    files.setAssetRoot(savedRoot);
}

REGISTER_TYPED_TEST_SUITE_P(AudioBackendContract, PlayingGivesDistinctIdsThatReadPlaying,
                            TheCacheFreesIdleSoundsPastItsBudgetButNeverAPlayingOne,
                            ANewSoundIsCountedBeforeTheCacheTrimsSoItEndsWithinItsBudget,
                            AShortSoundEndsAndALoopingOneOutlivesItsLength,
                            AnEndedIdDoesNotTakeOverTheSoundThatReusesItsVoice, PauseResumeAndTheirAllForms,
                            StopEndsOneSoundAndStopAllEndsEvery, VolumeIsKeptPerIdWithinZeroToOne,
                            UnplayableFilesAndUnknownIdsFail, ALongSilenceIsRefusedBeforeItIsDecodedWhole,
                            TheAudioEngineFindsFilesThroughFileUtils);

} // namespace audio_contract

// The SDL2_mixer back end on SDL's dummy audio driver, with small Ogg Vorbis files written here.
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "support/OggTone.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::AudioState;

class SdlAudioBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder = fs::temp_directory_path() / ("gillwick-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ASSERT_TRUE(writeOggTone(folder / "blip.ogg", 0.05f));
        ASSERT_TRUE(writeOggTone(folder / "tone.ogg", 0.5f));
        std::ofstream(folder / "noise.ogg") << "not a sound";
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    void SetUp() override
    {
        backend = engine::SdlAudioBackend::create();
        // The dummy driver needs no hardware, so the real mixer paths run on any machine.
        ASSERT_TRUE(backend) << "no device on SDL's dummy audio driver: " << SDL_GetError();
    }
    static std::string file(const char* name) { return (folder / name).string(); }
    // Polls until the sound ends (the dummy driver plays in real time).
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

    static fs::path folder;
    std::unique_ptr<engine::SdlAudioBackend> backend;
};
fs::path SdlAudioBackendTest::folder;

TEST_F(SdlAudioBackendTest, PlayingGivesDistinctIdsThatReadPlaying)
{
    int a = backend->play(file("tone.ogg"), true, 1);
    int b = backend->play(file("tone.ogg"), true, 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    EXPECT_EQ(backend->cachedChunkCount(), 1u);
}

TEST_F(SdlAudioBackendTest, TheCacheFreesIdleSoundsPastItsBudgetButNeverAPlayingOne)
{
    backend.reset();
    backend = engine::SdlAudioBackend::create(1); // every decoded file is over this budget
    ASSERT_TRUE(backend);
    int looping = backend->play(file("tone.ogg"), true, 1);
    int blip = backend->play(file("blip.ogg"), false, 1);
    ASSERT_GE(looping, 0);
    ASSERT_GE(blip, 0);
    EXPECT_EQ(backend->cachedChunkCount(), 2u); // the tone is playing: it stays
    ASSERT_TRUE(waitUntilDone(blip));
    backend->stop(looping);
    // Both idle now: the next new file frees them before it is kept.
    ASSERT_GE(backend->play(file("tone.ogg"), false, 1), 0); // still cached, nothing freed
    EXPECT_EQ(backend->cachedChunkCount(), 2u);
    ASSERT_TRUE(std::filesystem::copy_file(folder / "blip.ogg", folder / "blip2.ogg",
                                           std::filesystem::copy_options::overwrite_existing));
    int fresh = backend->play(file("blip2.ogg"), false, 1);
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(backend->cachedChunkCount(), 2u); // the idle blip went; the playing tone stayed
    EXPECT_EQ(backend->getState(fresh), AudioState::Playing);
}

TEST_F(SdlAudioBackendTest, ANewSoundIsCountedBeforeTheCacheTrimsSoItEndsWithinItsBudget)
{
    // The decoded sizes, from a cache with room for both.
    int tone = backend->play(file("tone.ogg"), false, 1);
    ASSERT_GE(tone, 0);
    std::size_t toneBytes = backend->cachedBytes();
    ASSERT_GE(backend->play(file("blip.ogg"), false, 1), 0);
    std::size_t blipBytes = backend->cachedBytes() - toneBytes;
    ASSERT_GT(blipBytes, 0u);

    backend.reset();
    backend = engine::SdlAudioBackend::create(toneBytes); // room for the tone alone
    ASSERT_TRUE(backend);
    backend->stop(backend->play(file("tone.ogg"), false, 1));
    EXPECT_EQ(backend->cachedBytes(), toneBytes);
    int blip = backend->play(file("blip.ogg"), false, 1);
    ASSERT_GE(blip, 0);
    // The idle tone makes way; the new sound is kept, since it is about to play.
    EXPECT_EQ(backend->cachedChunkCount(), 1u);
    EXPECT_EQ(backend->cachedBytes(), blipBytes);
    EXPECT_LE(backend->cachedBytes(), toneBytes);
    EXPECT_EQ(backend->getState(blip), AudioState::Playing);
}

TEST_F(SdlAudioBackendTest, AShortSoundEndsAndItsIdReadsError)
{
    int id = backend->play(file("blip.ogg"), false, 1);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(waitUntilDone(id));
    EXPECT_EQ(backend->getVolume(id), 0);
}

TEST_F(SdlAudioBackendTest, ALoopingSoundOutlivesItsLength)
{
    int id = backend->play(file("blip.ogg"), true, 1);
    ASSERT_GE(id, 0);
    EXPECT_FALSE(waitUntilDone(id, 0.4));
    EXPECT_EQ(backend->getState(id), AudioState::Playing);
}

TEST_F(SdlAudioBackendTest, AnEndedIdDoesNotTakeOverTheSoundThatReusesItsChannel)
{
    int first = backend->play(file("blip.ogg"), false, 1);
    ASSERT_TRUE(waitUntilDone(first));
    int second = backend->play(file("tone.ogg"), true, 0.5f);
    ASSERT_GE(second, 0);
    EXPECT_EQ(backend->getState(first), AudioState::Error);
    backend->setVolume(first, 1); // must not touch the new sound
    EXPECT_FLOAT_EQ(backend->getVolume(second), 0.5f);
    backend->stop(first);
    EXPECT_EQ(backend->getState(second), AudioState::Playing);
}

TEST_F(SdlAudioBackendTest, PauseResumeAndTheirAllForms)
{
    int a = backend->play(file("tone.ogg"), true, 1);
    int b = backend->play(file("tone.ogg"), true, 1);
    backend->pause(a);
    EXPECT_EQ(backend->getState(a), AudioState::Paused);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    backend->resume(a);
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    backend->pauseAll();
    EXPECT_EQ(backend->getState(a), AudioState::Paused);
    EXPECT_EQ(backend->getState(b), AudioState::Paused);
    // A paused sound does not run out.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(backend->getState(b), AudioState::Paused);
    backend->resumeAll();
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
}

TEST_F(SdlAudioBackendTest, StopEndsOneSoundAndStopAllEndsEvery)
{
    int a = backend->play(file("tone.ogg"), true, 1);
    int b = backend->play(file("tone.ogg"), true, 1);
    backend->stop(a);
    EXPECT_EQ(backend->getState(a), AudioState::Error);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    backend->stop(a); // twice is harmless
    backend->stopAll();
    EXPECT_EQ(backend->getState(b), AudioState::Error);
}

TEST_F(SdlAudioBackendTest, VolumeIsKeptPerIdWithinZeroToOne)
{
    int a = backend->play(file("tone.ogg"), true, 0.25f);
    int b = backend->play(file("tone.ogg"), true, 1);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 0.25f);
    backend->setVolume(b, 0.75f);
    EXPECT_FLOAT_EQ(backend->getVolume(b), 0.75f);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 0.25f);
    backend->setVolume(a, 3);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 1);
}

TEST_F(SdlAudioBackendTest, UnplayableFilesAndUnknownIdsFail)
{
    EXPECT_EQ(backend->play(file("missing.ogg"), false, 1), -1);
    EXPECT_EQ(backend->play(file("noise.ogg"), false, 1), -1);
    EXPECT_EQ(backend->cachedChunkCount(), 0u);
    for (int id : {-1, 0, 12345}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(backend->getState(id), AudioState::Error);
        backend->pause(id);
        backend->resume(id);
        backend->setVolume(id, 1);
        backend->stop(id);
    }
}

TEST_F(SdlAudioBackendTest, ChannelsGrowWithSoundsPlayingAtOnce)
{
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(backend->play(file("tone.ogg"), true, 0.1f));
    EXPECT_GE(backend->channelCount(), 40);
    for (int id : ids) {
        ASSERT_GE(id, 0);
        EXPECT_EQ(backend->getState(id), AudioState::Playing);
    }
}

TEST_F(SdlAudioBackendTest, OnlyOneBackEndAtATime)
{
    EXPECT_FALSE(engine::SdlAudioBackend::create());
    backend.reset();
    backend = engine::SdlAudioBackend::create();
    EXPECT_TRUE(backend);
}

TEST_F(SdlAudioBackendTest, TheAudioEngineFindsFilesThroughFileUtils)
{
    auto& files = engine::FileUtils::getInstance();
    std::string savedRoot = files.getAssetRoot();
    files.setAssetRoot(folder.string());
    engine::AudioEngine::setBackend(backend.get());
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

} // namespace

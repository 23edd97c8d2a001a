// The OpenAL back end (the browser's, through emscripten) on OpenAL Soft's null device, which
// plays in real time and is heard by nobody; with small Ogg Vorbis files written here.
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/openal/VorbisDecoder.h"
#include "engine/io/FileUtils.h"
#include "support/OggTone.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AudioState;

class OpenAlAudioBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        folder = fs::temp_directory_path() / ("gillwick-openal-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ASSERT_TRUE(writeOggTone(folder / "blip.ogg", 0.05f));
        ASSERT_TRUE(writeOggTone(folder / "tone.ogg", 0.5f));
        std::ofstream(folder / "noise.ogg") << "not a sound";
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    void SetUp() override
    {
        backend = engine::OpenAlAudioBackend::create();
        ASSERT_TRUE(backend) << "OpenAL Soft's null device could not be opened";
    }
    static std::string file(const char* name) { return (folder / name).string(); }
    // Polls until the sound ends (the null device plays in real time).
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
    std::unique_ptr<engine::OpenAlAudioBackend> backend;
};
fs::path OpenAlAudioBackendTest::folder;

TEST_F(OpenAlAudioBackendTest, DecodesOggIntoSamplesAndRefusesAnythingElse)
{
    std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(file("tone.ogg"));
    engine::DecodedSound sound;
    ASSERT_TRUE(engine::decodeVorbis(bytes, sound));
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_NEAR(static_cast<double>(sound.samples.size()), 0.5 * 22050, 0.01 * 22050);

    engine::DecodedSound untouched;
    EXPECT_FALSE(engine::decodeVorbis({}, untouched));
    const std::string text = "not a sound";
    EXPECT_FALSE(engine::decodeVorbis(std::vector<std::uint8_t>(text.begin(), text.end()), untouched));
    EXPECT_TRUE(untouched.samples.empty()) << "a refused file leaves the sound alone";
}

TEST_F(OpenAlAudioBackendTest, PlayingGivesDistinctIdsThatReadPlaying)
{
    int a = backend->play(file("tone.ogg"), true, 1);
    int b = backend->play(file("tone.ogg"), true, 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    EXPECT_EQ(backend->cachedBufferCount(), 1u);
    EXPECT_GT(backend->cachedBytes(), 0.4 * 22050 * 2);
    EXPECT_EQ(backend->playingCount(), 2);
}

TEST_F(OpenAlAudioBackendTest, TheCacheFreesIdleSoundsPastItsBudgetButNeverAPlayingOne)
{
    backend.reset();
    backend = engine::OpenAlAudioBackend::create(1); // every decoded file is over this budget
    ASSERT_TRUE(backend);
    int looping = backend->play(file("tone.ogg"), true, 1);
    int blip = backend->play(file("blip.ogg"), false, 1);
    ASSERT_GE(looping, 0);
    ASSERT_GE(blip, 0);
    EXPECT_EQ(backend->cachedBufferCount(), 2u); // the tone is playing: it stays
    ASSERT_TRUE(waitUntilDone(blip));
    backend->stop(looping);
    ASSERT_GE(backend->play(file("tone.ogg"), false, 1), 0); // still cached, nothing freed
    EXPECT_EQ(backend->cachedBufferCount(), 2u);
    ASSERT_TRUE(
        fs::copy_file(folder / "blip.ogg", folder / "blip2.ogg", fs::copy_options::overwrite_existing));
    int fresh = backend->play(file("blip2.ogg"), false, 1);
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(backend->cachedBufferCount(), 2u); // the idle blip went; the playing tone stayed
    EXPECT_EQ(backend->getState(fresh), AudioState::Playing);
}

TEST_F(OpenAlAudioBackendTest, AShortSoundEndsAndALoopingOneOutlivesItsLength)
{
    int once = backend->play(file("blip.ogg"), false, 1);
    int loop = backend->play(file("blip.ogg"), true, 1);
    ASSERT_GE(once, 0);
    ASSERT_GE(loop, 0);
    EXPECT_TRUE(waitUntilDone(once));
    EXPECT_EQ(backend->getVolume(once), 0);
    EXPECT_FALSE(waitUntilDone(loop, 0.3));
    EXPECT_EQ(backend->getState(loop), AudioState::Playing);
}

TEST_F(OpenAlAudioBackendTest, AnEndedIdDoesNotTakeOverTheSoundThatReusesItsSource)
{
    int first = backend->play(file("blip.ogg"), false, 1);
    ASSERT_TRUE(waitUntilDone(first));
    int second = backend->play(file("tone.ogg"), true, 0.5f);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(backend->getState(first), AudioState::Error);
    backend->setVolume(first, 1); // must not touch the new sound
    EXPECT_FLOAT_EQ(backend->getVolume(second), 0.5f);
    backend->stop(first);
    backend->pause(first);
    EXPECT_EQ(backend->getState(second), AudioState::Playing);
}

TEST_F(OpenAlAudioBackendTest, PauseResumeAndTheirAllForms)
{
    int a = backend->play(file("tone.ogg"), true, 1);
    int b = backend->play(file("blip.ogg"), false, 1);
    backend->pause(a);
    EXPECT_EQ(backend->getState(a), AudioState::Paused);
    backend->resume(a);
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    backend->pauseAll();
    EXPECT_EQ(backend->getState(a), AudioState::Paused);
    EXPECT_EQ(backend->getState(b), AudioState::Paused);
    // A paused sound does not run out, however much longer than it the pause lasts.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(backend->getState(b), AudioState::Paused);
    backend->resumeAll();
    EXPECT_EQ(backend->getState(a), AudioState::Playing);
    EXPECT_TRUE(waitUntilDone(b));
}

TEST_F(OpenAlAudioBackendTest, StopEndsOneSoundAndStopAllEndsEvery)
{
    int a = backend->play(file("tone.ogg"), true, 1);
    int b = backend->play(file("tone.ogg"), true, 1);
    backend->stop(a);
    EXPECT_EQ(backend->getState(a), AudioState::Error);
    EXPECT_EQ(backend->getState(b), AudioState::Playing);
    backend->stop(a); // twice is harmless
    backend->stopAll();
    EXPECT_EQ(backend->getState(b), AudioState::Error);
    EXPECT_EQ(backend->playingCount(), 0);
}

TEST_F(OpenAlAudioBackendTest, VolumeIsKeptPerIdWithinZeroToOne)
{
    int a = backend->play(file("tone.ogg"), true, 0.25f);
    int b = backend->play(file("tone.ogg"), true, -2);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 0.25f);
    EXPECT_FLOAT_EQ(backend->getVolume(b), 0);
    backend->setVolume(b, 0.75f);
    EXPECT_FLOAT_EQ(backend->getVolume(b), 0.75f);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 0.25f);
    backend->setVolume(a, 3);
    EXPECT_FLOAT_EQ(backend->getVolume(a), 1);
}

TEST_F(OpenAlAudioBackendTest, UnplayableFilesAndUnknownIdsFail)
{
    EXPECT_EQ(backend->play(file("missing.ogg"), false, 1), -1);
    EXPECT_EQ(backend->play(file("noise.ogg"), false, 1), -1);
    EXPECT_EQ(backend->cachedBufferCount(), 0u);
    for (int id : {-1, 0, 12345}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(backend->getState(id), AudioState::Error);
        backend->pause(id);
        backend->resume(id);
        backend->setVolume(id, 1);
        backend->stop(id);
    }
}

TEST_F(OpenAlAudioBackendTest, SoundsBeyondTheSourcesAtHandAreRefusedUntilOneEnds)
{
    std::vector<int> ids;
    for (int i = 0; i < 80; ++i)
        ids.push_back(backend->play(file("tone.ogg"), true, 0.1f));
    int playing = 0;
    for (int id : ids)
        playing += id >= 0 && backend->getState(id) == AudioState::Playing ? 1 : 0;
    EXPECT_GE(playing, 32);
    ASSERT_EQ(ids.back(), -1) << "more sounds at once than sources are refused, not mixed up";
    backend->stop(ids.front());
    EXPECT_GE(backend->play(file("tone.ogg"), false, 1), 0);
}

TEST_F(OpenAlAudioBackendTest, TheAudioEngineFindsFilesThroughFileUtils)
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
    EXPECT_EQ(engine::AudioEngine::getState(id), AudioState::Error);
    EXPECT_EQ(engine::AudioEngine::play2d("absent.ogg"), engine::AudioEngine::kInvalidAudioId);
    engine::AudioEngine::setBackend(nullptr);
    files.setAssetRoot(savedRoot);
}

} // namespace

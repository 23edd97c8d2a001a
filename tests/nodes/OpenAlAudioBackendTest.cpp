// The OpenAL back end (the browser's, through emscripten) on OpenAL Soft's null device, which
// plays in real time and is heard by nobody; with small Ogg Vorbis files written here.
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "AudioBackendContract.h"
#include "engine/audio/VorbisDecoder.h"

#include <cstdlib>
#include <vector>

namespace {

using namespace audio_contract;

// Runs the shared audio back-end contract on the OpenAL back end, then adds tests for decoding,
// counting and running out of sources. The traits give the contract the back-end type, a way to
// choose a silent device and a count of cached sounds. The added tests use the same fixture, so
// its backend and file helper serve them too.
struct OpenAlTraits {
    using Backend = engine::OpenAlAudioBackend;
    // OpenAL Soft reads this variable when it starts, so it must be set before a device is opened;
    // the 1 replaces a value already there.
    static void useSilentDevice() { ::setenv("ALSOFT_DRIVERS", "null", 1); }
    static std::size_t cachedSounds(const Backend& backend) { return backend.cachedBufferCount(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(OpenAl, AudioBackendContract, OpenAlTraits);

using OpenAlAudioBackendTest = AudioBackendContract<OpenAlTraits>;

TEST_F(OpenAlAudioBackendTest, DecodesOggIntoSamplesAndRefusesAnythingElse)
{
    std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(file("tone.ogg"));
    engine::DecodedSound sound;
    ASSERT_TRUE(engine::decodeVorbis(bytes, sound, engine::kMaxSoundBytes));
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.sampleRate, 22050);
    // Half a second at 22050 Hz is 11025 samples, give or take 220.
    EXPECT_NEAR(static_cast<double>(sound.samples.size()), 0.5 * 22050, 0.01 * 22050);

    engine::DecodedSound untouched;
    EXPECT_FALSE(engine::decodeVorbis({}, untouched, engine::kMaxSoundBytes));
    const std::string text = "not a sound";
    EXPECT_FALSE(engine::decodeVorbis(std::vector<std::uint8_t>(text.begin(), text.end()), untouched, engine::kMaxSoundBytes));
    EXPECT_TRUE(untouched.samples.empty()) << "a refused file leaves the sound alone";
}

TEST_F(OpenAlAudioBackendTest, CountsWhatPlaysAndTheBytesItDecoded)
{
    backend->play(file("tone.ogg"), true, 1);
    backend->play(file("tone.ogg"), true, 1);
    EXPECT_EQ(backend->playingCount(), 2);
    EXPECT_GT(backend->cachedBytes(), 0.4 * 22050 * 2) << "half a second of 16-bit mono";
    backend->stopAll();
    EXPECT_EQ(backend->playingCount(), 0);
}

TEST_F(OpenAlAudioBackendTest, SoundsBeyondTheSourcesAtHandAreRefusedUntilOneEnds)
{
    std::vector<int> ids;
    // The sounds loop, so none ends by itself and frees a source while the others start.
    for (int i = 0; i < 80; ++i)
        ids.push_back(backend->play(file("tone.ogg"), true, 0.1f));
    int playing = 0;
    for (int id : ids)
        playing += id >= 0 && backend->getState(id) == AudioState::Playing ? 1 : 0;
    EXPECT_GE(playing, 32);
    ASSERT_EQ(ids.back(), -1) << "more sounds at once than sources are refused, not mixed up";
    // Stopping one sound must free its source at once for the next play.
    backend->stop(ids.front());
    EXPECT_GE(backend->play(file("tone.ogg"), false, 1), 0);
}

} // namespace

// The SDL2_mixer back end on SDL's dummy audio driver, with small Ogg Vorbis files written here.
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "AudioBackendContract.h"

#include <SDL.h>
#include <cstdlib>
#include <vector>

namespace {

using namespace audio_contract;

struct SdlTraits {
    using Backend = engine::SdlAudioBackend;
    // The dummy driver needs no hardware, so the real mixer paths run on any machine.
    static void useSilentDevice() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    static std::size_t cachedSounds(const Backend& backend) { return backend.cachedChunkCount(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sdl, AudioBackendContract, SdlTraits);

using SdlAudioBackendTest = AudioBackendContract<SdlTraits>;

TEST_F(SdlAudioBackendTest, ChannelsGrowWithSoundsPlayingAtOnce)
{
    std::vector<int> ids;
    // The sounds loop, so all 40 need a channel at once. If a later one took the channel of an
    // earlier one, the state check below would find it.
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
    EXPECT_FALSE(engine::SdlAudioBackend::create()) << "SDL_mixer has one device: " << SDL_GetError();
    backend.reset();
    backend = engine::SdlAudioBackend::create();
    EXPECT_TRUE(backend);
}

} // namespace

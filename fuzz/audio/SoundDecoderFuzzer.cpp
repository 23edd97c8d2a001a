// Feeds arbitrary bytes to the sound decoder every audio back end decodes Ogg Vorbis through. A
// decoded sound must be one or two channels of whole frames at a sane rate, within the bound.
#include "engine/audio/VorbisDecoder.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr std::size_t kBound = std::size_t{4} << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    engine::DecodedSound sound;
    if (!engine::decodeVorbis(bytes, size, sound, kBound)) {
        if (!sound.samples.empty() || sound.channels != 0) __builtin_trap();
        return 0;
    }
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0) __builtin_trap();
    if (sound.samples.empty() || sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0)
        __builtin_trap();
    // One read may pass the bound before it is refused, never more.
    if (sound.samples.size() * 2 > kBound + 4096) __builtin_trap();
    return 0;
}

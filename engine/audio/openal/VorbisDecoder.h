// Decodes a whole Ogg Vorbis file into 16-bit PCM (stb_vorbis).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
    std::vector<std::int16_t> samples; // interleaved
    int channels = 0;
    int sampleRate = 0;
};

// False (and `out` untouched) when the bytes are not an Ogg Vorbis file of one or two channels
// that decodes to at least one sample.
bool decodeVorbis(const std::vector<std::uint8_t>& bytes, DecodedSound& out);

} // namespace engine

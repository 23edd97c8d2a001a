// Decodes a whole Ogg Vorbis file into 16-bit PCM, through libvorbisfile, for every audio back end.
//
// The decode is bounded by the bytes of PCM the caller can hold: a small file of a long silence is
// refused once it would pass them, before they are all taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The most one decoded sound may take (three minutes of 44.1 kHz stereo; the game's longest loop is
// seconds): the back ends' bound, whatever their cache's budget.
inline constexpr std::size_t kMaxSoundBytes = std::size_t{32} << 20;

struct DecodedSound {
    std::vector<std::int16_t> samples; // interleaved
    int channels = 0;
    int sampleRate = 0;
};

// False (and `out` untouched, and why when asked) when the bytes are not an Ogg Vorbis file of one
// or two channels that decodes to at least one sample, or when its samples would take more than
// `maxBytes`.
bool decodeVorbis(const std::uint8_t* bytes, std::size_t size, DecodedSound& out, std::size_t maxBytes,
                  std::string* why = nullptr);
inline bool decodeVorbis(const std::vector<std::uint8_t>& bytes, DecodedSound& out, std::size_t maxBytes,
                         std::string* why = nullptr)
{
    return decodeVorbis(bytes.data(), bytes.size(), out, maxBytes, why);
}

// Whether the bytes begin as an Ogg stream does.
bool isOgg(const std::uint8_t* bytes, std::size_t size);

} // namespace engine

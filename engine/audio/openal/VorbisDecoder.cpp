/*
 * Decodes Ogg Vorbis bytes in one stb_vorbis call and copies the result into the caller's sound,
 * writing to it only after all checks have passed.
 */
#include "engine/audio/openal/VorbisDecoder.h"

#include <climits>
#include <cstdlib>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

bool decodeVorbis(const std::vector<std::uint8_t>& bytes, DecodedSound& out)
{
    // The decoder takes its length as an int.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm || channels < 1 || channels > 2 || rate <= 0) {
        std::free(pcm);
        return false;
    }
    // Frames count samples per channel: 1000 stereo frames are 2000 samples.
    out.samples.assign(pcm, pcm + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(pcm);
    out.channels = channels;
    out.sampleRate = rate;
    return true;
}

} // namespace engine

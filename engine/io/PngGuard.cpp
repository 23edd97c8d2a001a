#include "engine/io/PngGuard.h"

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngChunkFrame = 12; // length, type and CRC around the data

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

} // namespace

const char* pngHazard(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size < sizeof kPngSignature) return nullptr;
    for (std::size_t i = 0; i < sizeof kPngSignature; ++i)
        if (bytes[i] != kPngSignature[i]) return nullptr;
    bool data = false;
    std::size_t at = sizeof kPngSignature;
    while (at + 8 <= size) {
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') return nullptr;
        const bool fits = length <= size - at - 8;
        if (type[0] == 'I' && type[1] == 'D' && type[2] == 'A' && type[3] == 'T') {
            // The decoder grows its buffer to what the chunk declares before reading a byte of it.
            if (!fits) return "a PNG image-data chunk is longer than the file";
            if (!data && length == 0) return "the PNG's first image-data chunk is empty";
            data = true;
        }
        // A file cut short may still show a whole header; its pixels would be refused only when
        // drawn (never, in a run without a screen), so it is refused now.
        if (!fits || length > size - at - kPngChunkFrame) return "the PNG file is cut short";
        at += kPngChunkFrame + length;
    }
    return "the PNG file is cut short";
}

} // namespace engine

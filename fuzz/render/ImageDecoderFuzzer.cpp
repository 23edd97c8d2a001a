// Feeds arbitrary bytes to the image decoder the engine loads every PNG and JPEG through. A decoded
// image must be as large as its header said, within the stated limits, and hold exactly its pixels.
#include "engine/io/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    engine::ImageInfo header;
    const bool known = engine::readImageInfo(bytes, size, header);
    engine::ImageInfo info;
    std::vector<std::uint8_t> rgba;
    if (!engine::decodeImage(bytes, size, info, rgba)) return 0;
    if (!known || info.width != header.width || info.height != header.height) __builtin_trap();
    if (info.width <= 0 || info.height <= 0 || info.width > engine::kMaxImageSide ||
        info.height > engine::kMaxImageSide ||
        static_cast<std::int64_t>(info.width) * info.height > engine::kMaxImagePixels) {
        __builtin_trap();
    }
    if (rgba.size() != static_cast<std::size_t>(info.width) * info.height * 4) __builtin_trap();
    return 0;
}

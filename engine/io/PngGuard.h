// Checks of a PNG file for what Debian's stb_image (2.27) mishandles, made before it sees the
// bytes, so that a hostile file is refused instead of misusing memory: a PNG whose first
// image-data chunk is empty makes it copy into a buffer it never allocated, and one whose chunk
// declares more bytes than the file has makes it allocate them all (up to 2 GiB for a file of a
// hundred bytes) before it finds out. The check walks the chunks the way the decoder does, and
// refuses a file cut short before its end chunk (whose header alone would still read).
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Why the decoder must not be given `bytes`, or null when it may (it judges everything else, and
// anything that is not a PNG).
const char* pngHazard(const std::uint8_t* bytes, std::size_t size);

} // namespace engine

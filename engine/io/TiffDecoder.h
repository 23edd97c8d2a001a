// TIFF files through libtiff (Debian's), as Particle Designer embeds them in its property lists: any
// compression libtiff reads, 8-bit grey, grey and alpha, RGB or RGBA, become straight RGBA8 rows
// from the top; other layouts go through libtiff's own RGBA reading. Premultiplied (associated)
// alpha is divided back. libtiff's messages are kept, not printed: a refusal says the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Whether `bytes` open as a TIFF file does (either byte order, classic or big).
bool isTiff(const std::uint8_t* bytes, std::size_t size);

// The size the first image's header declares; false (and why, when asked) when it does not read.
bool readTiffSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string* why);

// Decodes the first image into `rgba` (width x height x 4, rows from the top), once the header has
// declared exactly `width` x `height`: the caller has checked that size against its limits.
bool decodeTiff(const std::uint8_t* bytes, std::size_t size, int width, int height, std::vector<std::uint8_t>& rgba,
                std::string* why);

} // namespace engine

// Reads PNG, JPEG, PVR (.pvr, .pvr.ccz; see PvrDecoder.h) and TIFF files into RGBA8 pixels,
// rows from the top.
//
// Every image is held to two limits, checked against the size its header declares before a byte
// is decoded (a small file can declare a huge image): at most kMaxImageSide pixels on either side
// and at most kMaxImagePixels pixels in all (64 MiB as RGBA8). The GPU's own limit
// (GL_MAX_TEXTURE_SIZE, often 2048 or 4096 on phones) is checked by the render backend on upload.
//
// The functions keep no state: they may run on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{4096} * 4096;

struct ImageInfo {
    int width = 0;
    int height = 0;
};

// The size the header declares; false (and why, when asked) for bytes that are no image of those
// kinds or an image past the limits. Decodes nothing.
bool readImageInfo(const std::uint8_t* bytes, std::size_t size, ImageInfo& info, std::string* why = nullptr);

// Decodes the whole image into `rgba` (resized to width x height x 4). The header is checked
// first, so an image past the limits is refused without its pixels being allocated.
bool decodeImage(const std::uint8_t* bytes, std::size_t size, ImageInfo& info,
                 std::vector<std::uint8_t>& rgba, std::string* why = nullptr);

} // namespace engine

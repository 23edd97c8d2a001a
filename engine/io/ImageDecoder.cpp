#include "engine/io/ImageDecoder.h"

#include "engine/io/JpegDecoder.h"
#include "engine/io/PngGuard.h"
#include "engine/io/PvrDecoder.h"
#include "engine/io/TiffDecoder.h"

#include <cstdlib>

namespace engine {
namespace {

// The PNG decoder inflates the image data into a buffer it doubles without end, so a file of a
// megabyte declaring 1 x 1 px can take a gigabyte. Each of its allocations is held to what the
// declared image (or the file itself) can need; one past it fails, and the decode with it.
thread_local std::size_t allocationLimit = static_cast<std::size_t>(-1);
thread_local bool allocationRefused = false;

void* limitedMalloc(std::size_t bytes)
{
    if (bytes > allocationLimit) {
        allocationRefused = true;
        return nullptr;
    }
    return std::malloc(bytes);
}

void* limitedRealloc(void* memory, std::size_t bytes)
{
    if (bytes > allocationLimit) {
        allocationRefused = true;
        return nullptr;
    }
    return std::realloc(memory, bytes);
}

} // namespace
} // namespace engine

// stb_image, not libspng: decoding the game's sheets side by side, stb_image was the faster of the
// two on Debian's builds (the start-up benchmark shows both). JPEGs go to libjpeg-turbo (see
// JpegDecoder.h), so stb_image's JPEG code is left out.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
// A second guard inside the decoder itself, for any path that skips the header check.
#define STBI_MAX_DIMENSIONS 8192
#define STBI_MALLOC(bytes) engine::limitedMalloc(bytes)
#define STBI_REALLOC(memory, bytes) engine::limitedRealloc(memory, bytes)
#define STBI_FREE(memory) std::free(memory)
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide, "the decoder's own guard matches the stated limit");

namespace {

bool refuse(std::string* why, std::string reason)
{
    if (why) *why = std::move(reason);
    return false;
}

} // namespace

bool readImageInfo(const std::uint8_t* bytes, std::size_t size, ImageInfo& info, std::string* why)
{
    info = {};
    if (!bytes || size == 0) return refuse(why, "no bytes");
    if (size > static_cast<std::size_t>(INT_MAX)) return refuse(why, "the file is larger than 2 GiB");
    int w = 0, h = 0, channels = 0;
    if (isJpeg(bytes, size)) {
        std::string jpegWhy;
        if (!readJpegSize(bytes, size, w, h, &jpegWhy)) return refuse(why, "not a JPEG image: " + jpegWhy);
    } else if (isPvr(bytes, size)) {
        if (!readPvrSize(bytes, size, w, h, why)) return false;
    } else if (isTiff(bytes, size)) {
        if (!readTiffSize(bytes, size, w, h, why)) return false;
    } else if (const char* hazard = pngHazard(bytes, size)) {
        return refuse(why, hazard);
    } else if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) {
        // The decoder's own guard refuses sides past the limit already while reading the header.
        return refuse(why, "not a PNG or JPEG image, or one with a side past " +
                               std::to_string(kMaxImageSide) + " px");
    }
    if (w <= 0 || h <= 0) return refuse(why, "the image declares no pixels");
    if (w > kMaxImageSide || h > kMaxImageSide)
        return refuse(why, "the image is " + std::to_string(w) + " x " + std::to_string(h) +
                               " px, past the limit of " + std::to_string(kMaxImageSide) + " px a side");
    if (std::int64_t{w} * h > kMaxImagePixels)
        return refuse(why, "the image is " + std::to_string(w) + " x " + std::to_string(h) +
                               " px, past the limit of " + std::to_string(kMaxImagePixels) + " pixels");
    info = {w, h};
    return true;
}

bool decodeImage(const std::uint8_t* bytes, std::size_t size, ImageInfo& info,
                 std::vector<std::uint8_t>& rgba, std::string* why)
{
    rgba.clear();
    if (!readImageInfo(bytes, size, info, why)) return false;
    if (isJpeg(bytes, size) || isPvr(bytes, size) || isTiff(bytes, size)) {
        const bool decoded = isJpeg(bytes, size)  ? decodeJpeg(bytes, size, info.width, info.height, rgba, why)
                             : isPvr(bytes, size) ? decodePvr(bytes, size, info.width, info.height, rgba, why)
                                                  : decodeTiff(bytes, size, info.width, info.height, rgba, why);
        if (decoded) return true;
        rgba.clear();
        info = {};
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The largest buffer a declared image needs: 16-bit RGBA rows with their filter bytes (and
    // the interlaced passes' own), twice over as the decoder grows by doubling; the compressed
    // data gathered from its chunks may take twice the file.
    const std::size_t rows = static_cast<std::size_t>(info.height);
    const std::size_t raw = (static_cast<std::size_t>(info.width) * 8 + 8) * rows;
    allocationLimit = std::max(2 * raw, 2 * size) + 65536;
    allocationRefused = false;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    allocationLimit = static_cast<std::size_t>(-1);
    if (!data) {
        const std::string declared = std::to_string(info.width) + " x " + std::to_string(info.height);
        info = {};
        if (allocationRefused)
            return refuse(why, "the image data inflates past what a " + declared + " px image holds");
        return refuse(why, "the image data is damaged");
    }
    if (w != info.width || h != info.height) {
        stbi_image_free(data);
        info = {};
        return refuse(why, "the image decodes to another size than its header declares");
    }
    rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace engine

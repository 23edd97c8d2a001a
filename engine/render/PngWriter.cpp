/*
 * Encodes RGBA8 pixels as a PNG in memory, then hands the bytes to the atomic file writer. The
 * library's stdio output is compiled out, so its data arrives through appendBytes. An empty vector
 * is how encodePng tells writePng that encoding failed.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// The library is Debian's, not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/io/FileUtils.h"

namespace engine {

namespace {
// May be called several times for one image, so each piece goes at the end; `context` is
// encodePng's vector.
void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> png;
    // The cast widens the product before it is formed; a 2 x 3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) png.clear();
    return png;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> png = encodePng(width, height, rgba);
    if (png.empty()) return false;
    // Replaced whole, so a reader never sees half an image.
    return FileUtils::writeFileAtomically(path, std::string(png.begin(), png.end()));
}

} // namespace engine

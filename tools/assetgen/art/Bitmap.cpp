/*
 * Holds a cairo ARGB32 image and writes it as PNG through cairo or as JPEG through
 * stb_image_write. Cairo may keep drawing pending, so the readers here flush first, and code that
 * sets pixels directly must mark the surface dirty afterwards. One object owns a surface at a
 * time: a move leaves the source with null, which the destructor skips and ok() reports as false.
 */
#include "tools/assetgen/art/Bitmap.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace assetgen::art {

// On failure cairo returns a surface in an error state, not null, so callers must ask ok() before
// using the pixels.
Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
{
}

Bitmap::~Bitmap()
{
    if (surface_) cairo_surface_destroy(surface_);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(std::exchange(other.surface_, nullptr))
{
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    // Without the self-check, the surface would be destroyed and then kept.
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

bool Bitmap::ok() const { return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

uint32_t Bitmap::pixel(int x, int y) const
{
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The stride counts bytes and may exceed width * 4, so the row is found in bytes before the
    // cast. Coordinates are not checked.
    return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
}

void Bitmap::setPixel(int x, int y, uint32_t argb)
{
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] = argb;
}

void Bitmap::flush() const { cairo_surface_flush(surface_); }
void Bitmap::markDirty() { cairo_surface_mark_dirty(surface_); }

PixelRect Bitmap::inkBounds() const
{
    flush();
    // The bounds start inside out, so the first inked pixel sets all four; x1 still at -1 means
    // there was none. Both ends are inclusive: ink in columns 2 to 5 gives x 2 and width 4.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if ((pixel(x, y) >> 24) == 0) continue;
            if (x < x0) x0 = x;
            if (x > x1) x1 = x;
            if (y < y0) y0 = y;
            if (y > y1) y1 = y;
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool writePng(const Bitmap& bitmap, const std::filesystem::path& path)
{
    bitmap.flush();
    cairo_status_t status = cairo_surface_write_to_png(bitmap.surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool writeJpeg(const Bitmap& bitmap, const std::filesystem::path& path, int quality)
{
    bitmap.flush();
    int w = bitmap.width(), h = bitmap.height();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = bitmap.pixel(x, y);
            unsigned a = p >> 24;
            // Premultiplied colour over white: c + (255 - a).
            unsigned char* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // Half-transparent red is stored as alpha 128, red 128, and becomes 128 + 127 = 255
            // red with 127 green and blue. A premultiplied channel never exceeds its alpha, so the
            // sum fits a byte.
            out[0] = static_cast<unsigned char>(((p >> 16) & 0xff) + (255 - a));
            out[1] = static_cast<unsigned char>(((p >> 8) & 0xff) + (255 - a));
            out[2] = static_cast<unsigned char>((p & 0xff) + (255 - a));
        }
    }
    if (!stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), quality)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen::art

// A premultiplied 32-bit cairo image with the operations the sheet builder and the file writers
// need. Owns its surface.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace assetgen::art {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Bitmap {
public:
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_; }
    bool ok() const;

    // Direct pixel access (premultiplied ARGB in native byte order); flush before, mark dirty after.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);
    void flush() const;
    void markDirty();

    // The smallest rectangle holding every pixel that is not fully transparent; empty when none.
    PixelRect inkBounds() const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
};

bool writePng(const Bitmap& bitmap, const std::filesystem::path& path);
// JPEG has no alpha: the picture is laid on white first.
bool writeJpeg(const Bitmap& bitmap, const std::filesystem::path& path, int quality);

} // namespace assetgen::art

// An image in memory, ready for the renderer. The pixels stay on the CPU side (RGBA8, rows from
// the top) so that headless runs know sizes and a backend can upload them when it first draws.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Told when a texture goes away, so a backend can free what it uploaded for it.
class TextureReleaseListener {
public:
    virtual void textureReleased(std::uint64_t textureId) = 0;

protected:
    ~TextureReleaseListener() = default;
};

class Texture2D : public Ref {
public:
    static void addReleaseListener(TextureReleaseListener* listener);
    static void removeReleaseListener(TextureReleaseListener* listener);

    // Decodes PNG or JPEG bytes; null when they are not an image.
    static RefPtr<Texture2D> createWithImageData(const std::uint8_t* bytes, std::size_t size);
    // Takes RGBA8 pixels, rows from the top.
    static RefPtr<Texture2D> createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                              bool premultiplied = false);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    // Linear (true) or nearest filtering.
    void setAntiAlias(bool on)
    {
        antiAlias_ = on;
        ++revision_;
    }
    bool isAntiAlias() const { return antiAlias_; }

    // Replaces the pixels (same or new size); backends re-upload when the revision changes.
    void updatePixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t revision() const { return revision_; }

    // Unique for the process, never reused: backends key their GPU objects by it.
    std::uint64_t id() const { return id_; }

    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

protected:
    ~Texture2D() override;

private:
    Texture2D();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool premultiplied_ = false;
    bool antiAlias_ = true;
    std::uint64_t revision_ = 0;
    std::uint64_t id_;
    std::string path_;
};

} // namespace engine

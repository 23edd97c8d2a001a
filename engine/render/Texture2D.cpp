/*
 * Creates and updates RGBA8 textures held in CPU memory and tells registered listeners when one is
 * destroyed. createWithImageData decodes a file's bytes and passes the result to createWithPixels,
 * which checks the size and builds the object. A texture takes its id from a process-wide counter,
 * and updatePixels raises the revision that a backend compares before uploading again.
 */
#include "engine/render/Texture2D.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {
// Starts at 1, so a new texture does not get id 0.
std::uint64_t nextTextureId = 1;

std::vector<TextureReleaseListener*>& releaseListeners()
{
    static std::vector<TextureReleaseListener*> listeners;
    return listeners;
}
} // namespace

Texture2D::Texture2D() : id_(nextTextureId++) {}

Texture2D::~Texture2D()
{
    // A listener must not add or remove listeners from this call, since that would invalidate the
    // loop's iterators.
    for (TextureReleaseListener* listener : releaseListeners())
        listener->textureReleased(id_);
}

void Texture2D::addReleaseListener(TextureReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    // Null and repeated listeners are ignored, so a single removal is enough to end the calls.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void Texture2D::removeReleaseListener(TextureReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

RefPtr<Texture2D> Texture2D::createWithImageData(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file stores, which is why `channels` is
    // not used afterwards.
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) return nullptr;
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return createWithPixels(w, h, std::move(rgba));
}

RefPtr<Texture2D> Texture2D::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                              bool premultiplied)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return nullptr;
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->premultiplied_ = premultiplied;
    return texture;
}

void Texture2D::updatePixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    // A wrong size keeps the old pixels and revision, so nothing is uploaded again.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++revision_;
}

} // namespace engine

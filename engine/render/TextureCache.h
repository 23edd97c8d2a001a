// Textures by file name, loaded once through FileUtils and shared.
//
// Adding an image reads only its header; its pixels are decoded when needed (see Texture2D).
//
// Small images are packed onto shared pages as they are added, so that sprites from different
// files can join one batch: an image of at most half the page's side each way (or, asked for, a
// strip as wide as the page) is placed on a page
// (Texture2D::setPage) and drawn from there. Pages are as wide as the largest texture the renderer
// takes (2048 at most) and grow in height as images arrive; an image that fits no page opens a new
// one. What must be drawn from a texture of its own (a shader that wraps its coordinates round the
// texture, an atlas page that sets its own filtering) asks for it with addUnpackedImage.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Each hands out a reference of its own: the texture outlives whatever the cache drops later.
    // Null when the file is missing, not an image, or one past the limits of ImageDecoder.h; each
    // such file is named with the reason (AssetReport.h).
    RefPtr<Texture2D> addImage(const std::string& name);
    // The same image as a texture of its own, never placed on a page (the one addImage gives when
    // it did not pack the image, else another). Nearest filtering (`antiAlias` false) gives one
    // apart from those, so that nothing sets the filtering of a texture others draw.
    RefPtr<Texture2D> addUnpackedImage(const std::string& name, bool antiAlias = true);
    // As addImage, but also packs an image as wide as a page and less than half as tall (a
    // skeleton's atlas page), so that it can share a texture with a sprite sheet.
    RefPtr<Texture2D> addImageBesideSheets(const std::string& name);
    RefPtr<Texture2D> getTextureForKey(const std::string& name) const;
    void addTexture(const std::string& key, Borrowed<Texture2D> texture);
    void removeAllTextures();

    // The pages made so far.
    std::size_t pageCount() const { return pages_.size(); }
    RefPtr<Texture2D> page(std::size_t index) const;

    // The largest page side (also bounded by the renderer's texture limit).
    static constexpr int kMaxPageSide = 2048;

private:
    struct Page;
    TextureCache();
    ~TextureCache();
    RefPtr<Texture2D> load(const std::string& name, std::string& path);
    void pack(Texture2D& texture, bool wide);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, RefPtr<Texture2D>> unpacked_;
    std::unordered_map<std::string, RefPtr<Texture2D>> nearest_;
    std::vector<std::unique_ptr<Page>> pages_;
};

} // namespace engine

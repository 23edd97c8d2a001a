#include "engine/render/TextureCache.h"

#include "engine/core/Director.h"
#include "engine/io/AssetReport.h"
#include "engine/render/ContentTiles.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

#include <algorithm>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace engine {

namespace {
constexpr int kBorder = 1;        // the edge repeated round each image
constexpr int kFirstHeight = 256; // a page's height before it grows (doubling)
} // namespace

// A page and the skyline packer that places images on it. The packer works in the page grown by
// a border all round, so an image may lie against the page's edge: there the texture's own edge
// clamping repeats its edge as a border would.
struct TextureCache::Page {
    RefPtr<Texture2D> texture;
    int side = 0; // the page's width and its largest height
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;

    explicit Page(int pageSide) : side(pageSide), nodes(static_cast<std::size_t>(pageSide + 2 * kBorder))
    {
        texture = Texture2D::createPage(side, std::min(kFirstHeight, side));
        texture->setPath("a texture page");
        stbrp_init_target(&packer, side + 2 * kBorder, side + 2 * kBorder, nodes.data(),
                          static_cast<int>(nodes.size()));
    }

    // Places a w x h image with its border; false when the page has no room for it.
    bool place(Texture2D& image, int w, int h)
    {
        stbrp_rect rect{};
        rect.w = w + 2 * kBorder;
        rect.h = h + 2 * kBorder;
        if (!stbrp_pack_rects(&packer, &rect, 1) || !rect.was_packed) return false;
        // The packer's origin is a border's width outside the page.
        const Texture2D::Region at{rect.x, rect.y, w, h};
        int height = texture->getPixelsHigh();
        while (height < std::min(side, at.y + h + kBorder))
            height = std::min(height * 2, side);
        if (height != texture->getPixelsHigh()) texture->setPageHeight(height);
        texture->addPageImage(image.path(), at);
        image.setPage(texture.get(), at);
        return true;
    }
};

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::getInstance()
{
    static TextureCache instance;
    return instance;
}

RefPtr<Texture2D> TextureCache::load(const std::string& name, std::string& path)
{
    path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        AssetReport::failed(name, "it is not found");
        return nullptr;
    }
    std::string why;
    auto texture = Texture2D::createWithImageFile(path, &why);
    if (!texture) {
        AssetReport::failed(path, why.empty() ? "it cannot be read" : why);
        return nullptr;
    }
    texture->setPath(path);
    // A tiles file that does not fit the image is ignored: the image then draws whole.
    const std::string tilesFile = path + ".tiles";
    if (FileUtils::getInstance().isFileExist(tilesFile)) {
        if (auto tiles = readContentTiles(FileUtils::getInstance().getStringFromFile(tilesFile),
                                          texture->getPixelsWide(), texture->getPixelsHigh());
            tiles && tiles->worthDrawing()) {
            texture->setContentTiles(std::make_shared<const ContentTiles>(std::move(*tiles)));
        }
    }
    return texture;
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& name)
{
    if (auto cached = getTextureForKey(name)) return cached;
    std::string path;
    auto texture = load(name, path);
    if (!texture) return nullptr;
    if (auto cached = getTextureForKey(path)) return cached;
    pack(*texture, false);
    textures_[name] = texture;
    textures_[path] = texture;
    return texture;
}

RefPtr<Texture2D> TextureCache::addUnpackedImage(const std::string& name, bool antiAlias)
{
    if (!antiAlias) {
        if (auto it = nearest_.find(name); it != nearest_.end()) return it->second;
        std::string path;
        RefPtr<Texture2D> texture;
        // One added by hand has no file to read again: a copy of its pixels.
        if (auto given = getTextureForKey(name); given && !given->canReloadPixels() && given->hasPixels()) {
            texture = Texture2D::createWithPixels(given->getPixelsWide(), given->getPixelsHigh(), given->pixels(),
                                                  given->hasPremultipliedAlpha());
            path = name;
        } else {
            texture = load(name, path);
        }
        if (!texture) return nullptr;
        if (auto it = nearest_.find(path); it != nearest_.end()) return it->second;
        texture->setAntiAlias(false);
        nearest_[name] = texture;
        nearest_[path] = texture;
        return texture;
    }
    if (auto cached = getTextureForKey(name); cached && !cached->page()) return cached;
    if (auto it = unpacked_.find(name); it != unpacked_.end()) return it->second;
    std::string path;
    auto texture = load(name, path);
    if (!texture) return nullptr;
    if (auto cached = getTextureForKey(path); cached && !cached->page()) return cached;
    if (auto it = unpacked_.find(path); it != unpacked_.end()) return it->second;
    unpacked_[name] = texture;
    unpacked_[path] = texture;
    return texture;
}

RefPtr<Texture2D> TextureCache::addImageBesideSheets(const std::string& name)
{
    if (auto cached = getTextureForKey(name)) return cached;
    std::string path;
    auto texture = load(name, path);
    if (!texture) return nullptr;
    if (auto cached = getTextureForKey(path)) return cached;
    pack(*texture, true);
    textures_[name] = texture;
    textures_[path] = texture;
    return texture;
}

void TextureCache::pack(Texture2D& texture, bool wide)
{
    const int side = std::min(kMaxPageSide, Director::getInstance()->getRenderer().maxTextureSize());
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    const bool small = w <= side / 2 && h <= side / 2;
    // A page as wide as the page and less than half its height leaves room for a sheet below.
    const bool strip = wide && w <= side && h < side / 2;
    if (!small && !strip) return;
    for (const auto& page : pages_)
        if (page->side == side && page->place(texture, w, h)) return;
    pages_.push_back(std::make_unique<Page>(side));
    pages_.back()->place(texture, w, h);
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& name) const
{
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, Borrowed<Texture2D> texture)
{
    if (texture) textures_[key] = texture;
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
    unpacked_.clear();
    nearest_.clear();
    pages_.clear();
}

RefPtr<Texture2D> TextureCache::page(std::size_t index) const
{
    return index < pages_.size() ? pages_[index]->texture : nullptr;
}

} // namespace engine

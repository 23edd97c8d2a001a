#include "engine/render/font/FontAtlas.h"

#include "engine/io/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr int kInitialSide = 256;
constexpr int kPadding = 1; // keeps linear filtering from bleeding between glyphs

// Pages are white with no coverage, so that filtering at a glyph's edge blends towards white.
std::vector<std::uint8_t> blankPixels(int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    return pixels;
}

FT_Library library()
{
    static FT_Library instance = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return instance;
}

float fromFixed(FT_Pos v)
{
    return static_cast<float>(v) / 64.f;
}

} // namespace

struct FontAtlas::Face {
    std::vector<std::uint8_t> bytes; // FreeType reads the font from here for the face's life
    FT_Face face = nullptr;
    ~Face()
    {
        if (face) FT_Done_Face(face);
    }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

RefPtr<FontAtlas> FontAtlas::create(const std::string& fontFile, float size, int maxPageSide)
{
    if (!library() || !(size > 0)) return nullptr;
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    auto face = std::make_unique<Face>();
    face->bytes = FileUtils::getInstance().getDataFromFile(path);
    if (face->bytes.empty()) return nullptr;
    if (FT_New_Memory_Face(library(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0,
                           &face->face) != 0) {
        face->face = nullptr;
        return nullptr;
    }
    if (FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0)
        return nullptr;

    auto atlas = RefPtr<FontAtlas>::adopt(new FontAtlas());
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    atlas->size_ = size;
    atlas->ascender_ = std::round(fromFixed(metrics.ascender));
    atlas->descender_ = std::round(fromFixed(metrics.descender));
    atlas->lineHeight_ = std::round(fromFixed(metrics.height));
    if (atlas->lineHeight_ <= 0) atlas->lineHeight_ = atlas->ascender_ - atlas->descender_;
    atlas->face_ = std::move(face);
    atlas->maxPageSide_ = maxPageSide > 0 ? maxPageSide : kDefaultMaxPageSide;
    atlas->openPage(0);
    return atlas;
}

void FontAtlas::openPage(int minWidth)
{
    int width = std::min(std::max(kInitialSide, minWidth), maxPageSide_);
    int height = std::min(kInitialSide, maxPageSide_);
    Page page;
    page.texture = Texture2D::createWithPixels(width, height, blankPixels(width, height));
    pages_.push_back(std::move(page));
}

int FontAtlas::textureWidth(int page) const
{
    return page >= 0 && page < pageCount() ? pages_[static_cast<std::size_t>(page)].texture->getPixelsWide()
                                           : 0;
}

int FontAtlas::textureHeight(int page) const
{
    return page >= 0 && page < pageCount() ? pages_[static_cast<std::size_t>(page)].texture->getPixelsHigh()
                                           : 0;
}

bool FontAtlas::place(int w, int h, int& page, int& x, int& y)
{
    // A glyph that no page of the device can hold is not drawn (it still advances the pen).
    if (w + kPadding > maxPageSide_ || h + kPadding > maxPageSide_) return false;
    if (placeOn(pages_.back(), w, h, x, y)) {
        page = pageCount() - 1;
        return true;
    }
    openPage(w + kPadding);
    page = pageCount() - 1;
    return placeOn(pages_.back(), w, h, x, y);
}

bool FontAtlas::placeOn(Page& page, int w, int h, int& x, int& y)
{
    const int width = page.texture->getPixelsWide();
    if (w + kPadding > width) return false;
    int shelfX = page.shelfX, shelfY = page.shelfY, shelfHeight = page.shelfHeight;
    if (shelfX + w + kPadding > width) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    int height = page.texture->getPixelsHigh();
    while (shelfY + h + kPadding > height) {
        if (height >= maxPageSide_) return false;
        height = std::min(height * 2, maxPageSide_);
    }
    if (height != page.texture->getPixelsHigh()) grow(page, height);
    x = shelfX + kPadding;
    y = shelfY + kPadding;
    page.shelfX = shelfX + w + kPadding;
    page.shelfY = shelfY;
    page.shelfHeight = std::max(shelfHeight, h + kPadding);
    return true;
}

void FontAtlas::grow(Page& page, int height)
{
    // New rows go below the old ones, so every placed glyph keeps its texels. A new size goes up
    // whole; that happens a few times in a page's life.
    Texture2D& texture = *page.texture;
    const int width = texture.getPixelsWide();
    std::vector<std::uint8_t> pixels = blankPixels(width, height);
    std::copy(texture.pixels().begin(), texture.pixels().end(), pixels.begin());
    texture.updatePixels(width, height, std::move(pixels));
}

const Glyph& FontAtlas::glyph(char32_t character)
{
    auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;

    Glyph g;
    FT_Face face = face_->face;
    g.index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        g.advance = std::round(fromFixed(slot->advance.x));
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        const FT_Bitmap& bitmap = slot->bitmap;
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        int page = 0, x = 0, y = 0;
        if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && place(w, h, page, x, y)) {
            g.width = w;
            g.height = h;
            g.page = page;
            g.atlasX = x;
            g.atlasY = y;
            glyphPixels_.assign(static_cast<std::size_t>(w) * h * 4, 255);
            for (int row = 0; row < h; ++row) {
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::uint8_t* dst = glyphPixels_.data() + static_cast<std::size_t>(row) * w * 4;
                for (int col = 0; col < w; ++col)
                    dst[col * 4 + 3] = src[col];
            }
            pages_[static_cast<std::size_t>(page)].texture->updateRegion({x, y, w, h}, glyphPixels_.data(),
                                                                         glyphPixels_.size());
        }
    }
    return glyphs_.emplace(character, g).first->second;
}

float FontAtlas::kerning(const Glyph& left, const Glyph& right) const
{
    FT_Face face = face_->face;
    if (!FT_HAS_KERNING(face) || left.index == 0 || right.index == 0) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return std::round(fromFixed(delta.x));
}

Texture2D* FontAtlas::texture(int page)
{
    return page >= 0 && page < pageCount() ? pages_[static_cast<std::size_t>(page)].texture.get() : nullptr;
}

namespace {
std::map<std::pair<std::string, long>, RefPtr<FontAtlas>>& atlases()
{
    static std::map<std::pair<std::string, long>, RefPtr<FontAtlas>> cache;
    return cache;
}
} // namespace

FontAtlas* FontAtlasCache::get(const std::string& fontFile, float size, int maxPageSide)
{
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path, std::lround(size * 64));
    auto& cache = atlases();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    auto atlas = FontAtlas::create(path, size, maxPageSide);
    if (!atlas) return nullptr;
    return cache.emplace(key, atlas).first->second.get();
}

void FontAtlasCache::removeAll()
{
    atlases().clear();
}

} // namespace engine

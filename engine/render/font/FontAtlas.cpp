/*
 * Rasterises glyphs with FreeType on first request and packs them into one growing RGBA image,
 * kept in memory and copied to a Texture2D on demand. glyph asks place for a spot, place calls
 * grow when the rows run out, and both glyph and grow set the dirty flag that texture() acts on.
 * Ask for the glyphs of a text before calling texture(), so that one update covers them all.
 * FontAtlasCache shares atlases by resolved path and size.
 */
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
constexpr int kMaxHeight = 4096;
constexpr int kPadding = 1; // keeps linear filtering from bleeding between glyphs

// A failed start is remembered as null and not tried again; create checks for it.
FT_Library library()
{
    static FT_Library instance = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return instance;
}

// FreeType's 26.6 fixed point counts 64ths of a pixel: 96 becomes 1.5.
float fromFixed(FT_Pos v)
{
    return static_cast<float>(v) / 64.f;
}

} // namespace

// The destructor body closes the face before the `bytes` member is freed, the order FreeType
// needs.
struct FontAtlas::Face {
    std::vector<std::uint8_t> bytes; // FreeType reads the font from here for the face's life
    FT_Face face = nullptr;
    ~Face()
    {
        if (face) FT_Done_Face(face);
    }
};

// Defined here because unique_ptr can only destroy a Face where the type is complete.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

RefPtr<FontAtlas> FontAtlas::create(const std::string& fontFile, float size)
{
    // Written as !(size > 0) so that NaN is refused too.
    if (!library() || !(size > 0)) return nullptr;
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    auto face = std::make_unique<Face>();
    face->bytes = FileUtils::getInstance().getDataFromFile(path);
    if (face->bytes.empty()) return nullptr;
    if (FT_New_Memory_Face(library(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0,
                           &face->face) != 0) {
        // Keeps ~Face from closing a face that was not opened.
        face->face = nullptr;
        return nullptr;
    }
    // At 72 dpi a point is a pixel, so size 24 is passed as 24 * 64 = 1536.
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
    atlas->width_ = kInitialSide;
    atlas->height_ = kInitialSide;
    atlas->pixels_.assign(static_cast<std::size_t>(kInitialSide) * kInitialSide * 4, 0);
    // Empty texels are white with zero alpha, so filtering at a glyph's edge mixes in no dark
    // colour.
    for (std::size_t i = 0; i < atlas->pixels_.size(); i += 4)
        atlas->pixels_[i] = atlas->pixels_[i + 1] = atlas->pixels_[i + 2] = 255;
    return atlas;
}

// Packs glyphs left to right on shelves. In an empty atlas a 10 by 12 glyph lands at (1, 1) and
// leaves shelfX_ 11 and shelfHeight_ 13; the next on that shelf starts at x = 12, and the next
// shelf's glyphs at y = 14. Returns false, leaving x and y alone, when the glyph is too wide or
// the height would pass kMaxHeight.
bool FontAtlas::place(int w, int h, int& x, int& y)
{
    if (w + kPadding > width_) return false;
    if (shelfX_ + w + kPadding > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > height_) {
        if (height_ * 2 > kMaxHeight) return false;
        grow();
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

void FontAtlas::grow()
{
    // New rows go below the old ones, so every placed glyph keeps its texels.
    std::size_t oldBytes = pixels_.size();
    height_ *= 2;
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
    for (std::size_t i = oldBytes; i < pixels_.size(); i += 4)
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    dirty_ = true;
}

// The result is stored even when loading or placing fails, so a bad character costs one attempt
// and is drawn with zero width and height. References stay valid as the map grows, which
// breakLines relies on when it keeps a pointer to the previous glyph.
const Glyph& FontAtlas::glyph(char32_t character)
{
    auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;

    Glyph g;
    FT_Face face = face_->face;
    g.index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
        // The slot belongs to the face and the next load overwrites it, so everything needed is
        // copied out now.
        FT_GlyphSlot slot = face->glyph;
        g.advance = std::round(fromFixed(slot->advance.x));
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        const FT_Bitmap& bitmap = slot->bitmap;
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        int x = 0, y = 0;
        // place comes last so that blank glyphs, such as spaces, take no room; they keep only
        // their advance.
        if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && place(w, h, x, y)) {
            g.width = w;
            g.height = h;
            g.atlasX = x;
            g.atlasY = y;
            for (int row = 0; row < h; ++row) {
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                // Computed after place, because grow may have reallocated pixels_.
                std::uint8_t* dst = pixels_.data() + (static_cast<std::size_t>(y + row) * width_ + x) * 4;
                for (int col = 0; col < w; ++col)
                    dst[col * 4 + 3] = src[col];
            }
            dirty_ = true;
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

// Later changes go into the same Texture2D, so its id stays and only the revision moves. The
// pixels are copied, since pixels_ remains the master that new glyphs are drawn into.
Texture2D* FontAtlas::texture()
{
    if (!texture_) {
        texture_ = Texture2D::createWithPixels(width_, height_, pixels_);
        dirty_ = false;
    } else if (dirty_) {
        texture_->updatePixels(width_, height_, pixels_);
        dirty_ = false;
    }
    return texture_.get();
}

namespace {
std::map<std::pair<std::string, long>, RefPtr<FontAtlas>>& atlases()
{
    static std::map<std::pair<std::string, long>, RefPtr<FontAtlas>> cache;
    return cache;
}
} // namespace

FontAtlas* FontAtlasCache::get(const std::string& fontFile, float size)
{
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    // Rounds the size to 64ths as create does, so 24 and 24.001 both give 1536 and share an atlas.
    auto key = std::make_pair(path, std::lround(size * 64));
    auto& cache = atlases();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    auto atlas = FontAtlas::create(path, size);
    if (!atlas) return nullptr;
    return cache.emplace(key, atlas).first->second.get();
}

// Pointers from get stay valid after this only where someone else holds a reference.
void FontAtlasCache::removeAll()
{
    atlases().clear();
}

} // namespace engine

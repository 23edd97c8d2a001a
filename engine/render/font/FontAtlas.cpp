/*
 * Opens fonts with FreeType and turns characters into glyph records, writing their bitmaps onto
 * shared page textures. A request to the atlas cache resolves the file's path, finds or makes an
 * atlas, and that atlas takes a face shared by the path's other atlases plus a size object of its
 * own. Because one face serves many sizes, the atlas's size is made active before each glyph load
 * or kerning lookup. Open fonts are tracked weakly and cached atlases strongly, so a font stays
 * open while some atlas uses it.
 */
#include "engine/render/font/FontAtlas.h"

#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace engine {

namespace {

// Started on the first call and kept for the rest of the run. A failed start is kept too, as null,
// which createOnPages tests before it opens a font.
FT_Library library()
{
    static FT_Library instance = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return instance;
}

// FreeType gives lengths in 1/64 units: 832 becomes 13.0, and -200 becomes -3.125.
float fromFixed(FT_Pos v)
{
    return static_cast<float>(v) / 64.f;
}

// A font file opened once: FreeType reads the face from these bytes for the face's life. Every
// atlas of the file, whatever its size, shares it (a 5.5 MB font at fourteen sizes was read and
// held fourteen times); each has a size object of its own on the face.
struct OpenFont {
    std::vector<std::uint8_t> bytes;
    FT_Face face = nullptr;
    // The destructor body runs before the members are destroyed, so the face closes while its
    // bytes still exist.
    ~OpenFont()
    {
        if (face) FT_Done_Face(face);
    }
};

// The fonts open now, by full path; a font closes with its last atlas.
std::shared_ptr<OpenFont> openFont(const std::string& path)
{
    static std::map<std::string, std::weak_ptr<OpenFont>> open;
    // An expired or new entry locks to null and is filled again below. It is set only on success,
    // so a file that fails is read and reported again at the next request.
    std::weak_ptr<OpenFont>& entry = open[path];
    if (auto font = entry.lock()) return font;
    auto font = std::make_shared<OpenFont>();
    font->bytes = FileUtils::getInstance().getDataFromFile(path);
    if (font->bytes.empty()) {
        AssetReport::failed(path, "it is empty or cannot be read; labels in it are not drawn");
        return nullptr;
    }
    if (FT_New_Memory_Face(library(), font->bytes.data(), static_cast<FT_Long>(font->bytes.size()), 0,
                           &font->face) != 0) {
        font->face = nullptr;
        AssetReport::failed(path, "it is no font FreeType reads; labels in it are not drawn");
        return nullptr;
    }
    entry = font;
    return font;
}

} // namespace

// The size belongs to the shared face, so it must go first: the destructor body frees it before
// `font` is released, which may close the face.
struct FontAtlas::Face {
    std::shared_ptr<OpenFont> font;
    FT_Size size = nullptr; // this atlas's size on the shared face
    ~Face()
    {
        if (size) FT_Done_Size(size);
    }
    // The shared face at this atlas's size, for a glyph or a metric.
    FT_Face atSize() const
    {
        // Another atlas may have made its own size the active one since the last call.
        FT_Activate_Size(size);
        return font->face;
    }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

RefPtr<FontAtlas> FontAtlas::create(const std::string& fontFile, float size, int maxPageSide)
{
    return createOnPages(fontFile, size,
                         GlyphPages::create(maxPageSide > 0 ? maxPageSide : kDefaultMaxPageSide));
}

RefPtr<FontAtlas> FontAtlas::createOnPages(const std::string& fontFile, float size,
                                           Borrowed<GlyphPages> pages)
{
    // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
    if (!pages || !library() || !(size > 0)) return nullptr;
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) {
        AssetReport::failed(fontFile, "it is not found; labels in it are not drawn");
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->font = openFont(path);
    if (!face->font) return nullptr;
    if (FT_New_Size(face->font->face, &face->size) != 0) {
        face->size = nullptr;
        return nullptr;
    }
    FT_Face sized = face->atSize();
    // At 72 dpi a point is one pixel, and the size is passed in 1/64 points: 12.5 becomes 800. A
    // zero width means the same as the height.
    if (FT_Set_Char_Size(sized, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) return nullptr;

    auto atlas = RefPtr<FontAtlas>::adopt(new FontAtlas());
    const FT_Size_Metrics& metrics = face->size->metrics;
    atlas->size_ = size;
    atlas->ascender_ = std::round(fromFixed(metrics.ascender));
    atlas->descender_ = std::round(fromFixed(metrics.descender));
    atlas->lineHeight_ = std::round(fromFixed(metrics.height));
    if (atlas->lineHeight_ <= 0) atlas->lineHeight_ = atlas->ascender_ - atlas->descender_;
    atlas->face_ = std::move(face);
    atlas->pages_ = pages;
    return atlas;
}

int FontAtlas::textureWidth(int page) const
{
    const Texture2D* texture = pages_->texture(page);
    return texture ? texture->getPixelsWide() : 0;
}

// A page can grow in height as glyphs arrive, so ask again after placing some; an index with no
// page gives 0.
int FontAtlas::textureHeight(int page) const
{
    const Texture2D* texture = pages_->texture(page);
    return texture ? texture->getPixelsHigh() : 0;
}

// The returned reference survives later insertions, since an unordered_map doesn't move its
// elements when it rehashes; breakLines holds one glyph while fetching the next. A glyph that
// fails to load is stored as well, with zero advance, and isn't tried again.
const Glyph& FontAtlas::glyph(char32_t character)
{
    auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;

    Glyph g;
    FT_Face face = face_->atSize();
    g.index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        g.advance = std::round(fromFixed(slot->advance.x));
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        const FT_Bitmap& bitmap = slot->bitmap;
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        int page = 0, x = 0, y = 0;
        // The call to place comes last because it claims the rectangle. A space, or a glyph too
        // big for a page, keeps its advance but has zero width and height.
        if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && pages_->place(w, h, page, x, y)) {
            g.width = w;
            g.height = h;
            g.page = page;
            g.atlasX = x;
            g.atlasY = y;
            // Filling with 255 makes the colour white; the loop then overwrites just the alpha
            // with coverage.
            glyphPixels_.assign(static_cast<std::size_t>(w) * h * 4, 255);
            for (int row = 0; row < h; ++row) {
                // Rows are `pitch` bytes apart, which can be more than w.
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::uint8_t* dst = glyphPixels_.data() + static_cast<std::size_t>(row) * w * 4;
                for (int col = 0; col < w; ++col)
                    dst[col * 4 + 3] = src[col];
            }
            pages_->texture(page)->updateRegion({x, y, w, h}, glyphPixels_.data(), glyphPixels_.size());
        }
    }
    return glyphs_.emplace(character, g).first->second;
}

float FontAtlas::kerning(const Glyph& left, const Glyph& right) const
{
    // Kerning comes back scaled to the active size, so this atlas's size must be set first.
    FT_Face face = face_->atSize();
    if (!FT_HAS_KERNING(face) || left.index == 0 || right.index == 0) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return std::round(fromFixed(delta.x));
}

namespace {
struct Cache {
    std::map<std::pair<std::string, long>, RefPtr<FontAtlas>> atlases;
    std::map<int, RefPtr<GlyphPages>> pages; // by side limit
};
Cache& cache()
{
    static Cache instance;
    return instance;
}
} // namespace

FontAtlas* FontAtlasCache::get(const std::string& fontFile, float size, int maxPageSide)
{
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    // Sizes that round to the same 1/64 share an atlas: 12 and 12.001 both give 768. The side
    // limit isn't in the key, so an atlas found here keeps the pages it was made with.
    auto key = std::make_pair(path, std::lround(size * 64));
    Cache& c = cache();
    auto it = c.atlases.find(key);
    if (it != c.atlases.end()) return it->second.get();
    const int side = maxPageSide > 0 ? maxPageSide : FontAtlas::kDefaultMaxPageSide;
    RefPtr<GlyphPages>& pages = c.pages[side];
    if (!pages) pages = GlyphPages::create(side);
    auto atlas = FontAtlas::createOnPages(path, size, pages);
    if (!atlas) return nullptr;
    // The cache holds the reference and the caller gets a plain pointer, which removeAll can leave
    // dangling unless the caller keeps a reference too.
    return c.atlases.emplace(key, atlas).first->second.get();
}

// An atlas still referenced elsewhere keeps its pages through its own reference; later requests
// start new atlases on new pages.
void FontAtlasCache::removeAll()
{
    cache().atlases.clear();
    cache().pages.clear();
}

} // namespace engine

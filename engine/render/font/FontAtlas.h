// The glyphs of one TrueType font at one size, rasterised by FreeType on first use onto pages
// (GlyphPages) that labels draw from. Metrics come from the font itself, so text can be measured
// headless. Atlases from FontAtlasCache share their pages with every other atlas of the cache, so
// labels of any font and size batch together; an atlas made alone has pages of its own.
//
// A new glyph is written into its page as a region of its own, so a backend uploads only that
// region, not the whole page.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/font/GlyphPages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
    std::uint32_t index = 0; // the font's glyph index (0: the font lacks the character)
    float advance = 0;       // pen advance, points
    int bearingX = 0;        // bitmap's left edge from the pen
    int bearingY = 0;        // bitmap's top edge above the baseline
    int width = 0, height = 0;
    int page = 0;               // the page the glyph is on
    int atlasX = 0, atlasY = 0; // top-left texel on its page
};

class FontAtlas : public Ref {
public:
    // The page limit when the device's is not known.
    static constexpr int kDefaultMaxPageSide = 2048;

    // `fontFile` is found through FileUtils; null when it is missing or not a font FreeType reads.
    // No page grows past `maxPageSide` texels a side (0: kDefaultMaxPageSide).
    static RefPtr<FontAtlas> create(const std::string& fontFile, float size, int maxPageSide = 0);
    // The same, placing its glyphs on `pages` (whose side limit it takes).
    static RefPtr<FontAtlas> createOnPages(const std::string& fontFile, float size,
                                           Borrowed<GlyphPages> pages);

    // Rasterises the character on first use. A glyph larger than a page has no bitmap.
    const Glyph& glyph(char32_t character);
    // Extra advance between two glyphs (negative when they tuck in).
    float kerning(const Glyph& left, const Glyph& right) const;

    float size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; } // negative: below the baseline

    // A page's texture with every glyph placed on it so far (white, coverage in alpha).
    Texture2D* texture(int page = 0) { return pages_->texture(page); }
    int pageCount() const { return pages_->pageCount(); }
    int textureWidth(int page = 0) const;
    int textureHeight(int page = 0) const;
    int maxPageSide() const { return pages_->maxPageSide(); }

private:
    struct Face;
    FontAtlas();
    ~FontAtlas() override;

    std::unique_ptr<Face> face_;
    float size_ = 0;
    float lineHeight_ = 0, ascender_ = 0, descender_ = 0;
    RefPtr<GlyphPages> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> glyphPixels_; // one glyph's RGBA, kept for the next
};

// Atlases by font file and size, shared by every label; all of them on one set of pages (one set
// for each side limit asked for).
class FontAtlasCache {
public:
    // `maxPageSide` as for FontAtlas::create, for an atlas made now.
    static FontAtlas* get(const std::string& fontFile, float size, int maxPageSide = 0);
    static void removeAll();
};

} // namespace engine

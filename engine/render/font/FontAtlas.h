// The glyphs of one TrueType font at one size, rasterised by FreeType on first use into a texture
// that labels draw from. Metrics come from the font itself, so text can be measured headless.
//
// Glyph positions on the texture never move: when the texture is full it grows downwards, so a
// label's texel rectangles stay valid (its texture coordinates follow the current size).
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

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
    int atlasX = 0, atlasY = 0; // top-left texel on the atlas
};

class FontAtlas : public Ref {
public:
    // `fontFile` is found through FileUtils; null when it is missing or not a font FreeType reads.
    static RefPtr<FontAtlas> create(const std::string& fontFile, float size);

    // Rasterises the character on first use.
    const Glyph& glyph(char32_t character);
    // Extra advance between two glyphs (negative when they tuck in).
    float kerning(const Glyph& left, const Glyph& right) const;

    float size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; } // negative: below the baseline

    // The texture with every glyph rasterised so far (white, coverage in alpha).
    Texture2D* texture();
    int textureWidth() const { return width_; }
    int textureHeight() const { return height_; }

private:
    struct Face;
    FontAtlas();
    ~FontAtlas() override;
    bool place(int w, int h, int& x, int& y);
    void grow();

    std::unique_ptr<Face> face_;
    float size_ = 0;
    float lineHeight_ = 0, ascender_ = 0, descender_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_; // RGBA, rows from the top
    int width_ = 0, height_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = false;
    RefPtr<Texture2D> texture_;
};

// Atlases by font file and size, shared by every label.
class FontAtlasCache {
public:
    static FontAtlas* get(const std::string& fontFile, float size);
    static void removeAll();
};

} // namespace engine

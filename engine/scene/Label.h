// A line or block of TrueType text. The text is laid out with the font's real metrics whenever it
// or a layout setting changes, headless too, so getContentSize() is right before anything is
// drawn. Lines break at newlines and, with a width set, at spaces or between CJK characters.
//
// Width: setWidth(w) makes the label w wide and aligns each line inside it; setMaxLineWidth(w)
// wraps at w but keeps the label as wide as its longest line. The height is the number of lines
// times the font's line height (0 for an empty string). The text colour multiplies with the
// node's colour and opacity.
#pragma once

#include "engine/base/Color.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/font/TextLayout.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class FontAtlas;

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };

class Label : public Node {
public:
    // Null when the font cannot be read. `maxWidth` > 0 sets the label's width (see setWidth).
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       float maxWidth = 0, TextHAlignment hAlign = TextHAlignment::Left);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, float maxWidth,
                     TextHAlignment hAlign);

    void setString(const std::string& text);
    // Rasterises these characters now (a counter's digits, say), so that showing them for the
    // first time later, in the middle of a run, allocates nothing. Labels of one font and size share
    // their glyphs: one call serves them all.
    void prepareCharacters(const std::string& text);
    static constexpr const char* kDigits = "0123456789";
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // An outline `width` points wide (0 for none) drawn in `color` under the text, as eight copies
    // of its glyphs around it: it keeps a text readable over art of a colour close to its own.
    void setOutline(const Color4B& color, float width)
    {
        outlineColor_ = color;
        outlineWidth_ = width > 0 ? width : 0;
    }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    float getOutlineWidth() const { return outlineWidth_; }
    // 0 for none.
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getTextAlignment() const { return alignment_; }

    // The box the drawn glyphs cover, in node space (empty for no glyph): tighter than the content
    // size, which gives every line the font's whole line height.
    Rect getInkBounds() const;

    float getLineHeight() const;
    int getStringNumLines() const { return lineCount_; }
    float getFontSize() const;
    const std::string& getFontFile() const { return fontFile_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct GlyphQuad {
        float x0, y0, x1, y1; // node space
        int page;
        int texX, texY, texW, texH;
    };
    void layout();
    void drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color, Vec2 offset);

    RefPtr<FontAtlas> font_;
    std::string fontFile_;
    std::string text_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    float outlineWidth_ = 0;
    float width_ = 0;
    float maxLineWidth_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    int lineCount_ = 0;
    std::vector<GlyphQuad> quads_;
    // Kept between layouts so that changing the text of a label allocates nothing once warm.
    std::u32string codePoints_;
    std::vector<TextLine> lines_;
};

} // namespace engine

/*
 * Turns a UTF-8 string into positioned glyph quads and draws them from the font atlas. Changes of
 * text, width or alignment end in layout(), which rebuilds the quads, the line count and the
 * content size together, so the getters and draw() read finished results. draw() works out the
 * colours and hands the same quads to drawGlyphs() once for plain text, or nine times with an
 * outline. The quads keep atlas positions in pixels, and these become texture coordinates at draw
 * time.
 */
#include "engine/scene/Label.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/font/FontAtlas.h"
#include "engine/render/font/TextLayout.h"
#include "engine/render/font/Utf8.h"

#include <algorithm>

namespace engine {

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   float maxWidth, TextHAlignment hAlign)
{
    auto label = RefPtr<Label>::adopt(new Label());
    return label->initWithTTF(text, fontFile, fontSize, maxWidth, hAlign) ? label : nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, float maxWidth,
                        TextHAlignment hAlign)
{
    // The atlas comes from a cache asked by file and size, and its pages are bounded by the
    // renderer's texture limit, so the Director must already have its renderer here.
    font_ = RefPtr<FontAtlas>(
        FontAtlasCache::get(fontFile, fontSize, Director::getInstance()->getRenderer().maxTextureSize()));
    if (!font_ || !init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    fontFile_ = fontFile;
    text_ = text;
    // The fields are set directly instead of through the setters, so that the one layout() below
    // does the work once, with everything in place.
    width_ = std::max(0.f, maxWidth);
    alignment_ = hAlign;
    layout();
    return true;
}

void Label::setString(const std::string& text)
{
    // The same text would give the same quads, so a label refreshed each frame with an unchanged
    // value costs one comparison.
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setWidth(float width)
{
    width_ = std::max(0.f, width);
    layout();
}

void Label::setMaxLineWidth(float width)
{
    maxLineWidth_ = std::max(0.f, width);
    layout();
}

void Label::setAlignment(TextHAlignment alignment)
{
    alignment_ = alignment;
    layout();
}

float Label::getLineHeight() const
{
    return font_ ? font_->lineHeight() : 0;
}
float Label::getFontSize() const
{
    return font_ ? font_->size() : 0;
}

// Asks the atlas for each glyph and drops the result: the call is made for its effect on the
// atlas. The label's own text and quads stay as they are.
void Label::prepareCharacters(const std::string& text)
{
    if (!font_) return;
    std::u32string characters;
    decodeUtf8(text, characters);
    for (char32_t c : characters)
        font_->glyph(c);
}

// Rebuilds quads_, lineCount_ and the content size from the text and the settings. Without a font
// it leaves no quads and no lines, and does not touch the content size.
void Label::layout()
{
    quads_.clear();
    lineCount_ = 0;
    if (!font_) return;
    FontAtlas& font = *font_;
    decodeUtf8(text_, codePoints_);
    const std::u32string& text = codePoints_;
    // A fixed width wins over the maximum line width; with neither set, breakLines() receives 0.
    float wrapAt = width_ > 0 ? width_ : maxLineWidth_;
    std::vector<TextLine>& lines = lines_;
    lines.clear();
    if (!text.empty()) breakLines(font, text, wrapAt, lines);
    lineCount_ = static_cast<int>(lines.size());

    float widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width);
    // With a fixed width the box keeps it even if the lines are shorter. Otherwise the box is as
    // wide as the longest line, so alignment moves just the shorter ones.
    float boxWidth = width_ > 0 ? width_ : widest;
    float lineHeight = font.lineHeight();
    float height = lineHeight * static_cast<float>(lines.size());
    setContentSize({boxWidth, height});

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const TextLine& line = lines[l];
        float pen = 0;
        if (alignment_ == TextHAlignment::Center) pen = (boxWidth - line.width) / 2;
        if (alignment_ == TextHAlignment::Right) pen = boxWidth - line.width;
        pen = std::round(pen);
        // Node space has y pointing up, so the first line is the highest. Two lines of height 20
        // with an ascender of 15 give a height of 40 and baselines at 25 and 5.
        float baseline = height - font.ascender() - lineHeight * static_cast<float>(l);
        const Glyph* previous = nullptr;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = font.glyph(text[i]);
            // Kerning applies between neighbours on one line; previous starts as null for each
            // line, so the first glyph is not shifted.
            if (previous) pen += font.kerning(*previous, g);
            // A glyph without pixels, such as a space, gets no quad but still advances the pen
            // below.
            if (g.width > 0 && g.height > 0) {
                float x0 = pen + static_cast<float>(g.bearingX);
                float y1 = baseline + static_cast<float>(g.bearingY);
                quads_.push_back({x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width), y1,
                                  g.page, g.atlasX, g.atlasY, g.width, g.height});
            }
            pen += g.advance;
            previous = &g;
        }
    }
}

Rect Label::getInkBounds() const
{
    if (quads_.empty()) return {};
    // Starts from a corner of the first glyph rather than from a default rectangle, so the node's
    // origin is not drawn into the box.
    Rect box(quads_.front().x0, quads_.front().y0, 0, 0);
    for (const GlyphQuad& q : quads_)
        box = box.unionWith(Rect(q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0));
    return box;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (quads_.empty() || !font_ || getDisplayedOpacity() == 0) return;
    const Color3B& tint = getDisplayedColor();
    // The product is computed as int, so 255 * 255 does not overflow, and dividing by 255 brings
    // it back into byte range: 200 tinted by 128 gives 100.
    Color4B color{static_cast<std::uint8_t>(textColor_.r * tint.r / 255),
                  static_cast<std::uint8_t>(textColor_.g * tint.g / 255),
                  static_cast<std::uint8_t>(textColor_.b * tint.b / 255),
                  static_cast<std::uint8_t>(textColor_.a * getDisplayedOpacity() / 255)};
    if (outlineWidth_ > 0) {
        // The outline follows the node's opacity but not its colour, so tinting the label leaves
        // the outline's own colour.
        const Color4B outline{outlineColor_.r, outlineColor_.g, outlineColor_.b,
                              static_cast<std::uint8_t>(outlineColor_.a * getDisplayedOpacity() / 255)};
        const float w = outlineWidth_;
        // The diagonal copies move by w * 0.7071 on both axes, which keeps them about w away like
        // the straight ones: for w = 2, about 1.41 each way.
        const float d = outlineWidth_ * 0.7071f;
        static constexpr int kCopies = 8;
        const Vec2 offsets[kCopies] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const Vec2& offset : offsets)
            drawGlyphs(renderer, nodeToWorld, outline, offset);
    }
    // Drawn last so that the text covers the outline copies.
    drawGlyphs(renderer, nodeToWorld, color, {0, 0});
}

// Draws the quads in one colour, shifted by offset. The shift is applied in node space before the
// transform, so an outline scales and rotates with the label. The caller must have checked font_.
void Label::drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color, Vec2 offset)
{
    for (const GlyphQuad& q : quads_) {
        Texture2D* texture = font_->texture(q.page);
        if (!texture) continue;
        // A page may have grown since the layout: texture coordinates follow its current size.
        float tw = static_cast<float>(texture->getPixelsWide());
        float th = static_cast<float>(texture->getPixelsHigh());
        float u0 = static_cast<float>(q.texX) / tw, u1 = static_cast<float>(q.texX + q.texW) / tw;
        float v0 = static_cast<float>(q.texY) / th, v1 = static_cast<float>(q.texY + q.texH) / th;
        const float x0 = q.x0 + offset.x, x1 = q.x1 + offset.x, y0 = q.y0 + offset.y, y1 = q.y1 + offset.y;
        // The lower edge y0 takes v1 and the upper edge y1 takes v0, because rows in the atlas run
        // downwards while node space runs upwards.
        Quad quad{{nodeToWorld.apply({x0, y0}), color, {u0, v1}},
                  {nodeToWorld.apply({x1, y0}), color, {u1, v1}},
                  {nodeToWorld.apply({x0, y1}), color, {u0, v0}},
                  {nodeToWorld.apply({x1, y1}), color, {u1, v0}}};
        renderer.addQuad(quad, texture, BlendFunc::alphaNonPremultiplied());
    }
}

} // namespace engine

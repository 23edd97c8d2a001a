#include "engine/render/font/TextLayout.h"

#include "engine/render/font/FontAtlas.h"

namespace engine {

namespace {

bool isCjk(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || // Hangul Jamo
           (c >= 0x2E80 && c <= 0x9FFF) || // CJK radicals, punctuation, kana, ideographs
           (c >= 0xA960 && c <= 0xA97F) || // Hangul Jamo extended
           (c >= 0xAC00 && c <= 0xD7FF) || // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF); // ideograph extensions
}

// Marks that must not begin a line.
bool isClosing(char32_t c)
{
    switch (c) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'」':
    case U'』':
    case U'）':
    case U'】':
    case U'〉':
    case U'》':
    case U'ー':
    case U'…':
    case U'!':
    case U'?':
    case U'.':
    case U',':
    case U')':
    case U':':
    case U';': return true;
    default: return false;
    }
}

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

} // namespace

bool isBreakBetween(char32_t before, char32_t after)
{
    if (isClosing(after)) return false;
    return isCjk(before) || isCjk(after);
}

std::vector<TextLine> breakLines(FontAtlas& font, const std::u32string& text, float maxWidth)
{
    std::vector<TextLine> lines;
    breakLines(font, text, maxWidth, lines);
    return lines;
}

void breakLines(FontAtlas& font, const std::u32string& text, float maxWidth, std::vector<TextLine>& lines)
{
    lines.clear();
    std::size_t i = 0, n = text.size();
    while (true) {
        TextLine line{i, i, 0};
        // The last place the line could end: its end index, the width there, where the next begins.
        std::size_t breakEnd = 0, breakNext = 0;
        float breakWidth = 0;
        // Spaces at a line's end take no room: aligned text lines up by its last visible mark.
        float visibleWidth = 0;
        bool haveBreak = false;
        const Glyph* previous = nullptr;
        bool wrapped = false;
        while (i < n && text[i] != U'\n') {
            const Glyph& g = font.glyph(text[i]);
            float kern = previous ? font.kerning(*previous, g) : 0;
            float width = line.width + kern + g.advance;
            bool visible = !isSpace(text[i]);
            if (maxWidth > 0 && visible && width > maxWidth && i > line.begin) {
                if (haveBreak) {
                    line.end = breakEnd;
                    line.width = breakWidth;
                    i = breakNext;
                } else {
                    line.end = i;
                    line.width = visibleWidth;
                }
                wrapped = true;
                break;
            }
            if (isSpace(text[i])) {
                // A break here drops this space and any that follow it.
                std::size_t next = i;
                while (next < n && isSpace(text[next]))
                    ++next;
                if (i > line.begin && !isSpace(text[i - 1])) {
                    breakEnd = i;
                    breakWidth = line.width;
                    breakNext = next;
                    haveBreak = true;
                }
            } else if (i + 1 < n && isBreakBetween(text[i], text[i + 1])) {
                breakEnd = i + 1;
                breakWidth = width;
                breakNext = i + 1;
                haveBreak = true;
            }
            line.width = width;
            if (visible) visibleWidth = width;
            previous = &g;
            ++i;
            line.end = i;
        }
        if (!wrapped) line.width = visibleWidth;
        if (wrapped) {
            // Spaces left at the start of the next line after a wrap are dropped too.
            while (i < n && isSpace(text[i]))
                ++i;
        }
        lines.push_back(line);
        if (!wrapped) {
            if (i >= n) break;
            ++i; // past the newline
        }
    }
}

} // namespace engine

#include "engine/render/font/TextLayout.h"

#include "engine/render/font/FontAtlas.h"

namespace engine {

namespace {

// Chinese and Japanese break between any two of their characters; Korean, written with spaces
// between words, breaks at the spaces as Latin does, so Hangul is not among them.
bool isIdeographic(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || // CJK radicals, punctuation, kana, ideographs
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF); // ideograph extensions
}

bool isDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// Marks that must not end a line.
bool isOpening(char32_t c)
{
    switch (c) {
    case U'「':
    case U'『':
    case U'（':
    case U'【':
    case U'〈':
    case U'《':
    case U'(': return true;
    default: return false;
    }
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
    case U'・':
    case U'ぁ':
    case U'ぃ':
    case U'ぅ':
    case U'ぇ':
    case U'ぉ':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'ァ':
    case U'ィ':
    case U'ゥ':
    case U'ェ':
    case U'ォ':
    case U'ッ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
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
    if (isClosing(after) || isOpening(before)) return false;
    // A number keeps its unit: "6時間", "100枚".
    if (isDigit(before)) return false;
    return isIdeographic(before) || isIdeographic(after);
}

namespace {

float advanceOver(FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end)
{
    float width = 0;
    const Glyph* previous = nullptr;
    for (std::size_t i = begin; i < end; ++i) {
        const Glyph& g = font.glyph(text[i]);
        if (previous) width += font.kerning(*previous, g);
        width += g.advance;
        previous = &g;
    }
    return width;
}

// One character (with the marks that cling to it) alone on a line.
bool isLoneCharacter(const std::u32string& text, const TextLine& line)
{
    int characters = 0;
    for (std::size_t i = line.begin; i < line.end; ++i)
        if (!isSpace(text[i]) && !isClosing(text[i])) ++characters;
    return characters <= 1 && line.end > line.begin;
}

// A paragraph's last line of one character takes more from the line above when a break there
// leaves both within the width: "…してくれ / る！" becomes "…して / くれる！".
void balanceLastLine(FontAtlas& font, const std::u32string& text, float maxWidth, std::vector<TextLine>& lines,
                     std::size_t paragraphFirst)
{
    if (lines.size() < paragraphFirst + 2) return;
    TextLine& last = lines.back();
    TextLine& above = lines[lines.size() - 2];
    if (!isLoneCharacter(text, last)) return;
    for (std::size_t k = above.end; k-- > above.begin + 1;) {
        std::size_t end = k, next = k;
        if (isSpace(text[k])) {
            if (isSpace(text[k - 1])) continue;
            while (next < text.size() && isSpace(text[next]))
                ++next;
        } else if (isSpace(text[k - 1]) || !isBreakBetween(text[k - 1], text[k])) {
            continue;
        }
        const float width = advanceOver(font, text, next, last.end);
        if (width > maxWidth) return; // any earlier break moves more
        TextLine moved{next, last.end, width};
        if (isLoneCharacter(text, moved)) continue;
        above.end = end;
        above.width = advanceOver(font, text, above.begin, end);
        last = moved;
        return;
    }
}

} // namespace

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
    std::size_t paragraphFirst = 0; // the first line of the paragraph being broken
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
            if (maxWidth > 0) balanceLastLine(font, text, maxWidth, lines, paragraphFirst);
            if (i >= n) break;
            ++i; // past the newline
            paragraphFirst = lines.size();
        }
    }
}

} // namespace engine

// Breaks text into lines: at newlines, and, given a maximum width, at the last space that fits or
// between two characters of which one is Chinese or Japanese, never before closing punctuation or
// a small kana, after an opening bracket, or between a number and its unit. Korean breaks only at
// its spaces. A word wider than the line is broken between its characters. A paragraph's last line
// of a single character takes more from the line above where a break there allows it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FontAtlas;

struct TextLine {
    std::size_t begin = 0, end = 0; // code points [begin, end) drawn on this line
    float width = 0;                // pen advance up to the last visible character, kerning included
};

// `maxWidth` <= 0: no wrapping. Spaces where a line was wrapped belong to no line.
std::vector<TextLine> breakLines(FontAtlas& font, const std::u32string& text, float maxWidth);
// The same into `lines`, reusing its storage.
void breakLines(FontAtlas& font, const std::u32string& text, float maxWidth, std::vector<TextLine>& lines);

// True where a line may break between `before` and `after` without a space.
bool isBreakBetween(char32_t before, char32_t after);

} // namespace engine

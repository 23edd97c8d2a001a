/*
 * Decodes UTF-8 in one pass: the lead byte sets the length and the smallest value allowed,
 * continuation bytes add six bits each, and the finished code point is checked for range.
 */
#include "engine/render/font/Utf8.h"

namespace engine {

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    decodeUtf8(text, out);
    return out;
}

void decodeUtf8(std::string_view text, std::u32string& out)
{
    out.clear();
    std::size_t i = 0, n = text.size();
    while (i < n) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0, minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte, or a lead of F8 and above, uses up one byte.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j < static_cast<std::size_t>(length) && i + j < n; ++j) {
            auto c = static_cast<unsigned char>(text[i + j]);
            if ((c & 0xC0) != 0x80) break;
            // For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j < static_cast<std::size_t>(length)) {
            // Truncated: the bytes read so far are one bad character; the next one starts fresh.
            out.push_back(kReplacementCharacter);
            // The byte that stopped the loop is not consumed: E2 41 gives U+FFFD and then 'A'.
            i += j;
            continue;
        }
        // `minimum` catches overlong forms: C0 80 decodes to 0, below 0x80.
        bool bad = cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(bad ? kReplacementCharacter : cp);
        i += static_cast<std::size_t>(length);
    }
}

} // namespace engine

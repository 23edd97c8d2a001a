/*
 * Converts text between standard and modified UTF-8, one character at a time. Both directions read
 * characters of one to three bytes with decodeShort(); they differ in how they treat NUL,
 * surrogates and characters past U+FFFF. Each round moves `at` forward by at least one byte, so
 * malformed input cannot stall the loops.
 */
#include "android/jni/ModifiedUtf8.h"

#include <cstdint>

namespace gillwick::android {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// One character of one to three bytes at `at` (the shape both encodings share). A malformed one
// gives U+FFFD with `ok` false; `length` is the bytes to skip either way.
char32_t decodeShort(std::string_view text, std::size_t at, std::size_t& length, bool& ok)
{
    // Does no bounds check of its own: `at` must lie inside the text, and later bytes are read
    // only after the loop below has checked them.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char lead = byte(0);
    ok = false;
    length = 1;
    if (lead < 0x80) {
        ok = true;
        return lead;
    }
    // Continuation bytes (80 to BF) and leads from F0 up get 0 here and are skipped one byte at a
    // time.
    std::size_t need = lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC0 && lead <= 0xDF ? 2 : 0;
    if (need == 0) return kReplacement;
    for (std::size_t i = 1; i < need; ++i) {
        if (at + i >= text.size() || !isContinuation(byte(i))) {
            // Skips only the bytes that fitted, so the one that broke the sequence is read afresh:
            // E2 82 41 gives one U+FFFD, then "A".
            length = i;
            return kReplacement;
        }
    }
    length = need;
    char32_t c = need == 2
                     ? (char32_t(lead & 0x1F) << 6) | (byte(1) & 0x3F)
                     : (char32_t(lead & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    // Two bytes must be needed for the value, or three: C1 81 decodes to 0x41, which fits in one
    // byte, and is refused. Surrogates pass as ok, since the callers treat them differently.
    bool overlong = need == 2 ? c < 0x80 : c < 0x800;
    if (overlong) return kReplacement;
    ok = true;
    return c;
}

void appendShort(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x10000) {
        appendShort(out, c);
        return;
    }
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

std::string toModifiedUtf8(std::string_view utf8)
{
    std::string out;
    // Four bytes become six, hence the extra half; text full of NULs or stray bytes can still
    // outgrow this.
    out.reserve(utf8.size() + utf8.size() / 2);
    std::size_t at = 0;
    while (at < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xF0 && lead <= 0xF4) {
            // Four bytes: U+10000 to U+10FFFF, written as a surrogate pair.
            std::size_t have = 1;
            while (have < 4 && at + have < utf8.size() &&
                   isContinuation(static_cast<unsigned char>(utf8[at + have])))
                ++have;
            if (have == 4) {
                char32_t c = (char32_t(lead & 0x07) << 18) |
                             (char32_t(static_cast<unsigned char>(utf8[at + 1]) & 0x3F) << 12) |
                             (char32_t(static_cast<unsigned char>(utf8[at + 2]) & 0x3F) << 6) |
                             (static_cast<unsigned char>(utf8[at + 3]) & 0x3F);
                // Refuses overlong forms such as F0 80 80 80 (0) and values past the end such as
                // F4 90 80 80 (0x110000); all four bytes then become one U+FFFD.
                if (c >= 0x10000 && c <= 0x10FFFF) {
                    // For U+1F600, v is 0xF600: the top ten bits give D83D, the low ten DE00,
                    // written as ED A0 BD ED B8 80.
                    char32_t v = c - 0x10000;
                    appendShort(out, 0xD800 + (v >> 10));
                    appendShort(out, 0xDC00 + (v & 0x3FF));
                    at += 4;
                    continue;
                }
            }
            appendShort(out, kReplacement);
            at += have;
            continue;
        }
        std::size_t length = 1;
        bool ok = false;
        char32_t c = decodeShort(utf8, at, length, ok);
        // Standard UTF-8 never encodes surrogates; taken through, they would pair up on the Java side.
        if (!ok || isSurrogate(c)) c = kReplacement;
        // A plain zero byte would end the text early for whoever reads it as a C string.
        if (c == 0) {
            out += static_cast<char>(0xC0);
            out += static_cast<char>(0x80);
        } else {
            appendShort(out, c);
        }
        at += length;
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified)
{
    std::string out;
    out.reserve(modified.size());
    std::size_t at = 0;
    while (at < modified.size()) {
        std::size_t length = 1;
        bool ok = false;
        char32_t c = decodeShort(modified, at, length, ok);
        at += length;
        // C0 80 is the one overlong form modified UTF-8 allows.
        if (!ok && length == 2 && static_cast<unsigned char>(modified[at - 2]) == 0xC0 &&
            static_cast<unsigned char>(modified[at - 1]) == 0x80) {
            out += '\0';
            continue;
        }
        if (!ok) {
            appendUtf8(out, kReplacement);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && at < modified.size()) {
            std::size_t lowLength = 1;
            bool lowOk = false;
            // Only peeks: `at` moves past the second half when it completes the pair. D83D and
            // DE00 give 0x10000 + 0xF400 + 0x200, U+1F600. Otherwise the first half becomes U+FFFD
            // and what follows is read again in the next round.
            char32_t low = decodeShort(modified, at, lowLength, lowOk);
            if (lowOk && low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                at += lowLength;
                continue;
            }
        }
        appendUtf8(out, isSurrogate(c) ? kReplacement : c);
    }
    return out;
}

} // namespace gillwick::android

/*
 * Turns base64 text into image bytes in two stages. decodeBase64 packs the symbols into bytes
 * through a lookup table built at compile time. decodeEmbeddedImage then looks at the first two
 * bytes and either hands the data on as it is or runs it through zlib. An empty vector is the one
 * failure signal at both stages, so callers cannot tell bad text from empty text.
 */
#include "engine/render/particles/EmbeddedImage.h"

#include <algorithm>
#include <array>
#include <zlib.h>

namespace engine {

namespace {

// Maps each char value to its 6-bit value; -1 marks characters outside the alphabet, which
// decodeBase64 tests for.
constexpr std::array<std::int8_t, 256> makeBase64Table()
{
    std::array<std::int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    // The URL-safe alphabet shows up in files written by web tools.
    table[static_cast<unsigned char>('-')] = 62;
    table[static_cast<unsigned char>('_')] = 63;
    return table;
}
constexpr auto kBase64 = makeBase64Table();

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v';
}

// For example, 0x78 0x9c passes as zlib: the low nibble is 8 and 0x789c = 30876 = 31 * 996.
bool looksCompressed(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 2) return false;
    if (bytes[0] == 0x1f && bytes[1] == 0x8b) return true; // gzip
    // zlib: CM = 8 and the header checksum holds.
    return (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

std::vector<std::uint8_t> inflateBounded(const std::vector<std::uint8_t>& in, std::size_t maxBytes)
{
    z_stream zs{};
    // 15 window bits + 32: accept both gzip and zlib headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return {};
    std::vector<std::uint8_t> out;
    // Starts from a guess of four times the input, at least 4096 bytes, and doubles when full;
    // maxBytes caps both steps.
    out.resize(std::min<std::size_t>(maxBytes, std::max<std::size_t>(in.size() * 4, 4096)));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    std::size_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (out.size() >= maxBytes) break;
            out.resize(std::min(maxBytes, out.size() * 2));
        }
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - zs.avail_out;
        if (status == Z_BUF_ERROR && zs.avail_in == 0) break; // truncated input
    }
    inflateEnd(&zs);
    // Without the end of the stream the output is only a prefix, so it is dropped whole.
    if (status != Z_STREAM_END) return {};
    out.resize(produced);
    return out;
}

} // namespace

std::vector<std::uint8_t> decodeBase64(std::string_view text)
{
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        std::int8_t v = kBase64[static_cast<unsigned char>(c)];
        // Once a '=' has been seen only whitespace or more '=' may follow.
        if (v < 0 || padding) return {};
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover symbol carries 6 bits, too few for a byte.
    if (count == 1) return {};
    // Two symbols hold 12 bits, of which the low 4 are filler: "TQ" gives 1232, and 1232 >> 4 =
    // 77, 'M'.
    if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
    // Three symbols hold 18 bits: two bytes and 2 filler bits.
    if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

std::vector<std::uint8_t> decodeEmbeddedImage(std::string_view base64Text, std::size_t maxBytes)
{
    std::vector<std::uint8_t> raw = decodeBase64(base64Text);
    if (raw.empty() || !looksCompressed(raw))
        return raw.size() <= maxBytes ? raw : std::vector<std::uint8_t>{};
    return inflateBounded(raw, maxBytes);
}

} // namespace engine

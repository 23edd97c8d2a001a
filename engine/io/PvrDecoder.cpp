/*
 * Reads the top mip level of uncompressed PVR textures, raw or inside a .ccz, and expands it to
 * RGBA8. Both the size query and the decode get their facts from one header step, which inflates
 * just 52 bytes when the file is a .ccz. The decode then checks that the size is the one the
 * caller approved, works out how many bytes the top level needs, makes sure the file or its stream
 * supplies them, and only then converts pixels.
 */
#include "engine/io/PvrDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kCczHeader = 16;
constexpr std::size_t kPvrHeader = 52; // both versions
// Compared with a little-endian read, so it matches the file bytes 50 56 52 03.
constexpr std::uint32_t kPvr3Version = 0x03525650; // "PVR\3"
constexpr std::uint32_t kPvr2Twiddled = 1u << 9;
// A v3 header's metadata is a few dozen bytes; more is no texture of ours.
constexpr std::uint32_t kMaxMetadata = 1u << 20;

enum class Layout { Rgba8888, Rgba4444, Rgb565, Rgba5551 };

// What either header version boils down to. Sizes are never negative; they can be zero or very
// large, so callers must check them before allocating.
struct Header {
    int width = 0, height = 0;
    Layout layout = Layout::Rgba8888;
    std::size_t dataOffset = 0; // from the start of the PVR file
};

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Always returns false, so that a failing check can report and leave in one statement; a null
// `why` drops the reason.
bool refuse(std::string* why, std::string reason)
{
    if (why) *why = std::move(reason);
    return false;
}

std::size_t bytesPerPixel(Layout layout)
{
    return layout == Layout::Rgba8888 ? 4 : 2;
}

// The encrypted variant, ending in 'p', counts as a .ccz as well, so that checkCcz can refuse it
// by name.
bool isCcz(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 4 && bytes[0] == 'C' && bytes[1] == 'C' && bytes[2] == 'Z' && (bytes[3] == '!' || bytes[3] == 'p');
}

// Reads a PVR header (of either version) from its first `available` bytes.
bool readHeader(const std::uint8_t* p, std::size_t available, Header& out, std::string* why)
{
    // The fields read below all lie within these 52 bytes, so this one check covers both versions.
    if (available < kPvrHeader) return refuse(why, "the PVR header is cut short");
    if (le32(p) == kPvr3Version) {
        const std::uint32_t order = le32(p + 8), bits = le32(p + 12);
        const std::uint32_t depth = le32(p + 32), surfaces = le32(p + 36), faces = le32(p + 40);
        const std::uint32_t metadata = le32(p + 48);
        // Zero bit counts mark a compressed format, whose number is then in the other half of the
        // field.
        if (bits == 0) return refuse(why, "the PVR texture is compressed (format " + std::to_string(order) +
                                              "), which is not decoded; export it as RGBA8888, RGBA4444, RGB565 or RGBA5551");
        // Channel letters packed as le32 reads them, the first in the lowest byte. The bit counts
        // line up with them: 0x00050605 means 5 bits of r, 6 of g and 5 of b.
        constexpr std::uint32_t rgba = 'r' | ('g' << 8) | ('b' << 16) | (std::uint32_t{'a'} << 24);
        constexpr std::uint32_t rgb = 'r' | ('g' << 8) | ('b' << 16);
        if (order == rgba && bits == 0x08080808) out.layout = Layout::Rgba8888;
        else if (order == rgba && bits == 0x04040404) out.layout = Layout::Rgba4444;
        else if (order == rgba && bits == 0x01050505) out.layout = Layout::Rgba5551;
        else if (order == rgb && bits == 0x00050605) out.layout = Layout::Rgb565;
        else return refuse(why, "the PVR texture's pixel layout is not RGBA8888, RGBA4444, RGB565 or RGBA5551");
        // Compared with 1 from above, so a header that leaves these counts at 0 passes.
        if (depth > 1 || surfaces > 1 || faces > 1) return refuse(why, "the PVR file holds a volume, an array or a cube");
        if (metadata > kMaxMetadata) return refuse(why, "the PVR header declares too much metadata");
        // Height comes before width in the file. The mask clears the top bit, so the cast cannot
        // give a negative size.
        out.height = static_cast<int>(le32(p + 24) & 0x7fffffff);
        out.width = static_cast<int>(le32(p + 28) & 0x7fffffff);
        out.dataOffset = kPvrHeader + metadata;
        return true;
    }
    // Version 2 carries its tag near the end of the header; its first word is the header's length.
    if (std::memcmp(p + 44, "PVR!", 4) == 0) {
        const std::uint32_t flags = le32(p + 16);
        switch (flags & 0xff) {
        case 0x10: out.layout = Layout::Rgba4444; break;
        case 0x11: out.layout = Layout::Rgba5551; break;
        case 0x12: out.layout = Layout::Rgba8888; break;
        case 0x13: out.layout = Layout::Rgb565; break;
        default:
            return refuse(why, "the PVR texture's format (" + std::to_string(flags & 0xff) +
                                   ") is compressed or not RGBA8888, RGBA4444, RGB565 or RGBA5551");
        }
        if (flags & kPvr2Twiddled) return refuse(why, "the PVR texture is twiddled, which is not decoded");
        // The pixels are taken to start right at byte 52, so another length would shift them.
        if (le32(p) != kPvrHeader) return refuse(why, "the PVR header has another length than 52 bytes");
        out.height = static_cast<int>(le32(p + 4) & 0x7fffffff);
        out.width = static_cast<int>(le32(p + 8) & 0x7fffffff);
        out.dataOffset = kPvrHeader;
        return true;
    }
    return refuse(why, "not a PVR texture");
}

// Inflates the first `want` bytes of a .ccz's stream into `out`; false when it gives fewer.
bool inflatePrefix(const std::uint8_t* bytes, std::size_t size, std::uint8_t* out, std::size_t want)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(bytes + kCczHeader);
    // checkCcz has run first: the file has at least 16 bytes and the rest fits 32 bits, so neither
    // the subtraction nor the cast loses anything.
    zs.avail_in = static_cast<uInt>(size - kCczHeader);
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(want);
    int status = Z_OK;
    // Ends when the buffer is full, the stream ends or zlib reports an error, which includes
    // running out of input.
    while (status == Z_OK && zs.avail_out > 0)
        status = inflate(&zs, Z_NO_FLUSH);
    // Only a full buffer counts as success, whatever the last status was; a stream that goes on
    // past the prefix is fine.
    const bool whole = zs.avail_out == 0;
    inflateEnd(&zs);
    return whole;
}

// Expects bytes that isCcz has accepted. It must pass before anything is inflated, since
// inflatePrefix relies on the size limits checked here.
bool checkCcz(const std::uint8_t* bytes, std::size_t size, std::string* why)
{
    if (size < kCczHeader) return refuse(why, "the .ccz header is cut short");
    if (bytes[3] == 'p') return refuse(why, "the .ccz file is encrypted, which is not decoded");
    const unsigned compression = (unsigned{bytes[4]} << 8) | bytes[5];
    if (compression != 0) return refuse(why, "the .ccz file is compressed otherwise than with zlib");
    if (size - kCczHeader > 0xffffffffu) return refuse(why, "the .ccz file is too large");
    return true;
}

// The header, from the file or from the start of its .ccz stream.
bool header(const std::uint8_t* bytes, std::size_t size, Header& out, std::string* why)
{
    if (!isCcz(bytes, size)) return readHeader(bytes, size, out, why);
    if (!checkCcz(bytes, size, why)) return false;
    // The fixed header is enough even when metadata follows, as readHeader only adds the
    // metadata's length to the offset.
    std::uint8_t first[kPvrHeader];
    if (!inflatePrefix(bytes, size, first, sizeof first)) return refuse(why, "the .ccz data is damaged or cut short");
    return readHeader(first, sizeof first, out, why);
}

// Scales to 0..255, rounding to nearest, so that 0 stays 0 and the largest value becomes 255. For
// 4 bits, 8 gives (8 * 255 + 7) / 15 = 136.
std::uint8_t expand(unsigned value, unsigned bits)
{
    const unsigned top = (1u << bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
}

void toRgba(const std::uint8_t* data, Layout layout, std::size_t pixels, std::uint8_t* out)
{
    for (std::size_t i = 0; i < pixels; ++i, out += 4) {
        if (layout == Layout::Rgba8888) {
            std::memcpy(out, data + i * 4, 4);
        } else {
            // Built from single bytes, so the data needs no alignment and the host's byte order
            // does not matter. Red sits in the highest bits: in RGB565 the bytes 00 F8 make
            // 0xF800, which becomes 255, 0, 0, 255.
            const unsigned v = data[i * 2] | (unsigned{data[i * 2 + 1]} << 8);
            switch (layout) {
            case Layout::Rgba4444:
                out[0] = expand(v >> 12, 4), out[1] = expand((v >> 8) & 15, 4);
                out[2] = expand((v >> 4) & 15, 4), out[3] = expand(v & 15, 4);
                break;
            case Layout::Rgb565:
                out[0] = expand(v >> 11, 5), out[1] = expand((v >> 5) & 63, 6), out[2] = expand(v & 31, 5);
                out[3] = 255;
                break;
            case Layout::Rgba5551:
                out[0] = expand(v >> 11, 5), out[1] = expand((v >> 6) & 31, 5), out[2] = expand((v >> 1) & 31, 5);
                out[3] = (v & 1) ? 255 : 0;
                break;
            case Layout::Rgba8888: break;
            }
        }
    }
}

} // namespace

bool isPvr(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes) return false;
    if (isCcz(bytes, size)) return true;
    if (size >= 4 && le32(bytes) == kPvr3Version) return true;
    // The version 2 tag is at byte 44, so a file shorter than a whole header is not recognised by
    // it.
    return size >= kPvrHeader && std::memcmp(bytes + 44, "PVR!", 4) == 0;
}

bool readPvrSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string* why)
{
    Header h;
    if (!header(bytes, size, h, why)) return false;
    width = h.width;
    height = h.height;
    return true;
}

bool decodePvr(const std::uint8_t* bytes, std::size_t size, int width, int height, std::vector<std::uint8_t>& rgba,
               std::string* why)
{
    Header h;
    if (!header(bytes, size, h, why)) return false;
    // The caller's limits were applied to this size, so a header that declares another one must
    // not decide the allocations below.
    if (h.width != width || h.height != height) return refuse(why, "the PVR header changed");
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // For a 64 x 32 RGBA4444 texture of version 2 this is 52 + 2048 * 2 = 4148 bytes.
    const std::size_t needed = h.dataOffset + pixels * bytesPerPixel(h.layout);
    std::vector<std::uint8_t> inflated;
    const std::uint8_t* file = bytes;
    if (isCcz(bytes, size)) {
        // What the .ccz says it holds must cover the top level; nothing past it is inflated.
        if (be32(bytes + 12) < needed) return refuse(why, "the .ccz holds less than its texture needs");
        // The declared length is a 32-bit number no smaller than `needed`, so `needed` fits the
        // cast in inflatePrefix. The stream is inflated again from its start, header included,
        // which keeps dataOffset valid.
        inflated.resize(needed);
        if (!inflatePrefix(bytes, size, inflated.data(), needed))
            return refuse(why, "the .ccz data is damaged or cut short");
        file = inflated.data();
    } else if (size < needed) {
        return refuse(why, "the PVR file is cut short");
    }
    // Resized only after the checks have passed, so a refused file leaves `rgba` as it was.
    rgba.resize(pixels * 4);
    toRgba(file + h.dataOffset, h.layout, pixels, rgba.data());
    return true;
}

} // namespace engine

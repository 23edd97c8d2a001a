/*
 * Rebuilds one face of a collection as a font file of its own. The face's table directory is read
 * and checked against the size of the input, then the tables are copied in tag order behind a
 * fresh directory that describes the new layout. The checksum of the whole file comes last,
 * because it covers the bytes written before it. The byte helpers check no bounds, so extractFace
 * tests each range before it reads.
 */
#include "tools/assetgen/text/FontCollection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace assetgen {

namespace {

std::uint32_t read32(const std::vector<unsigned char>& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

std::uint16_t read16(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

void write32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<unsigned char>(v >> 24);
    b[at + 1] = static_cast<unsigned char>(v >> 16);
    b[at + 2] = static_cast<unsigned char>(v >> 8);
    b[at + 3] = static_cast<unsigned char>(v);
}

void write16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}

// The sfnt checksum: the sum of big-endian 32-bit words, the last one zero-padded.
std::uint32_t checksum(const std::vector<unsigned char>& b, std::size_t at, std::size_t length)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < length ? b[at + i + k] : 0);
        sum += word;
    }
    return sum;
}

} // namespace

bool isFontCollection(const std::vector<unsigned char>& file)
{
    return file.size() >= 12 && std::memcmp(file.data(), "ttcf", 4) == 0;
}

bool extractFace(const std::vector<unsigned char>& ttc, unsigned index, std::vector<unsigned char>& face,
                 std::string& error)
{
    if (!isFontCollection(ttc)) return error = "not a font collection", false;
    const std::uint32_t faces = read32(ttc, 8);
    // The face offsets start at byte 12, four bytes each, so index 1 needs 12 + 4 * 2 = 20 bytes
    // of input.
    if (index >= faces || 12 + 4 * (static_cast<std::size_t>(index) + 1) > ttc.size())
        return error = "no such face", false;
    const std::size_t dir = read32(ttc, 12 + 4 * index);
    if (dir + 12 > ttc.size()) return error = "face directory out of range", false;
    const std::uint16_t tables = read16(ttc, dir + 4);
    if (tables == 0 || dir + 12 + 16 * std::size_t{tables} > ttc.size())
        return error = "table directory out of range", false;

    struct Table {
        std::uint32_t tag, offset, length;
    };
    std::vector<Table> list;
    for (std::uint16_t i = 0; i < tables; ++i) {
        const std::size_t rec = dir + 12 + 16 * std::size_t{i};
        Table t{read32(ttc, rec), read32(ttc, rec + 8), read32(ttc, rec + 12)};
        // Widened to size_t before adding, because two large 32-bit values could wrap around in 32
        // bits and pass the test.
        if (std::size_t{t.offset} + t.length > ttc.size()) return error = "table out of range", false;
        list.push_back(t);
    }
    // Directory entries are sorted by tag, as the format asks.
    std::sort(list.begin(), list.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });

    const std::size_t header = 12 + 16 * list.size();
    // face is overwritten while ttc is still being read, so the two must be different vectors.
    // After a later error it holds a partial font.
    face.assign(header, 0);
    std::copy(ttc.begin() + dir, ttc.begin() + dir + 12, face.begin()); // version and search fields
    std::size_t headAt = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Table& t = list[i];
        const std::size_t at = face.size();
        face.insert(face.end(), ttc.begin() + t.offset, ttc.begin() + t.offset + t.length);
        // Keeps the next table on a four-byte boundary: a length of 5 is padded to 8. The
        // directory still records the unpadded length.
        face.resize((face.size() + 3) & ~std::size_t{3}, 0);
        if (t.tag == 0x68656164) { // 'head'
            if (t.length < 12) return error = "head table too short", false;
            headAt = at;
            // Has to happen before the table's checksum is taken below; the real value goes in
            // once all tables are in place.
            write32(face, at + 8, 0); // checkSumAdjustment is summed as zero
        }
        const std::size_t rec = 12 + 16 * i;
        write32(face, rec, t.tag);
        write32(face, rec + 4, checksum(face, at, t.length));
        write32(face, rec + 8, static_cast<std::uint32_t>(at));
        write32(face, rec + 12, t.length);
    }
    write16(face, 4, static_cast<std::uint16_t>(list.size()));
    // The field lies on a four-byte boundary and still holds zero, so storing the difference
    // brings the file's sum, modulo 2^32, to exactly 0xB1B0AFBA. Table data starts at byte 28 at
    // the earliest, so headAt 0 can only mean that there is no such table.
    if (headAt != 0) write32(face, headAt + 8, 0xB1B0AFBAu - checksum(face, 0, face.size()));
    return true;
}

} // namespace assetgen

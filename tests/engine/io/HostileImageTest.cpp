// Hostile images get a refusal, never a misuse of memory, a huge allocation or a long stall: JPEGs
// (decoded by libjpeg-turbo) with Huffman tables past 256 codes or never defined, damaged data or
// more scans than their size needs; PNGs (decoded by stb_image, which mishandles them) whose first
// image data is an empty chunk or whose chunk is longer than the file. Real files still decode.
#include "engine/io/ImageDecoder.h"
#include "engine/io/JpegDecoder.h"
#include "engine/io/PngGuard.h"
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Whether decoding `bytes` is refused with `reason` in the message; the header alone too.
::testing::AssertionResult refused(const Bytes& bytes, const char* reason)
{
    engine::ImageInfo info;
    Bytes rgba;
    std::string why;
    if (engine::decodeImage(bytes.data(), bytes.size(), info, rgba, &why))
        return ::testing::AssertionFailure() << "decoded";
    if (!rgba.empty()) return ::testing::AssertionFailure() << "pixels left behind";
    if (why.find(reason) == std::string::npos) return ::testing::AssertionFailure() << "refused as: " << why;
    return ::testing::AssertionSuccess();
}

void segment(Bytes& jpeg, std::uint8_t marker, const Bytes& payload)
{
    const std::size_t length = payload.size() + 2;
    jpeg.insert(jpeg.end(),
                {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    jpeg.insert(jpeg.end(), payload.begin(), payload.end());
}

// One table (class and id in `classAndId`) whose 16 code counts are `count` each, with as many
// symbols.
Bytes huffmanTable(std::uint8_t count, std::uint8_t classAndId = 0x00)
{
    Bytes table{classAndId};
    table.insert(table.end(), 16, count);
    table.insert(table.end(), static_cast<std::size_t>(count) * 16, 0x01);
    return table;
}

// An 8 x 8 baseline JPEG as the stb writer makes it, with its standard tables.
Bytes realJpeg()
{
    std::vector<std::uint8_t> rgb(8 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>(i * 5);
    Bytes out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
        },
        &out, 8, 8, 3, rgb.data(), 90);
    return out;
}

// `jpeg` before its EOI, then `tail`, then EOI.
Bytes withTail(const Bytes& jpeg, const Bytes& tail)
{
    Bytes out(jpeg.begin(), jpeg.end() - 2);
    out.insert(out.end(), tail.begin(), tail.end());
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// `jpeg` without its DHT segments (the header segments before the scan are walked by length).
Bytes withoutHuffmanTables(const Bytes& jpeg)
{
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    std::size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF && jpeg[i + 1] != 0xDA) {
        std::size_t length = (std::size_t{jpeg[i + 2]} << 8) | jpeg[i + 3];
        if (jpeg[i + 1] != 0xC4) out.insert(out.end(), jpeg.begin() + i, jpeg.begin() + i + 2 + length);
        i += 2 + length;
    }
    out.insert(out.end(), jpeg.begin() + i, jpeg.end());
    return out;
}

TEST(HostileImage, AJpegTableOfMoreThan256CodesIsRefused)
{
    Bytes jpeg{0xFF, 0xD8};
    segment(jpeg, 0xC4, huffmanTable(17)); // 272 codes
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    EXPECT_TRUE(refused(jpeg, "Huffman"));
    engine::ImageInfo info;
    EXPECT_FALSE(engine::readImageInfo(jpeg.data(), jpeg.size(), info));
    // After the scan too, where progressive files have their later tables.
    EXPECT_TRUE(refused(withTail(realJpeg(),
                                 [] {
                                     Bytes bad;
                                     segment(bad, 0xC4, huffmanTable(17));
                                     return bad;
                                 }()),
                        "Huffman"));
}

// A scan whose tables the file never defines decodes with the standard ones, as motion-JPEG frames
// do (the writer's tables are those), never with whatever memory holds.
TEST(HostileImage, AJpegScanWithoutItsTablesUsesTheStandardOnes)
{
    const Bytes real = realJpeg(), bare = withoutHuffmanTables(real);
    ASSERT_LT(bare.size(), real.size());
    engine::ImageInfo info;
    Bytes expected, rgba;
    ASSERT_TRUE(engine::decodeImage(real.data(), real.size(), info, expected));
    std::string why;
    ASSERT_TRUE(engine::decodeImage(bare.data(), bare.size(), info, rgba, &why)) << why;
    EXPECT_EQ(rgba, expected);
}

TEST(HostileImage, DamagedOrCutShortJpegDataIsRefusedNotFilledIn)
{
    const Bytes real = realJpeg();
    EXPECT_TRUE(refused(Bytes(real.begin(), real.end() - 8), "")) << "cut short";
    // Every cut refuses or decodes whole; none misuses memory (run under the sanitizers).
    for (std::size_t n = 0; n < real.size(); ++n) {
        engine::ImageInfo info;
        Bytes rgba;
        if (engine::decodeImage(real.data(), n, info, rgba)) {
            EXPECT_EQ(rgba.size(), 8u * 8 * 4) << n;
        }
    }
}

// A grey progressive file of one component: a first DC scan, then `refinements` DC refinement
// scans of one byte each.
Bytes progressiveJpeg(int width, int height, int refinements)
{
    Bytes jpeg{0xFF, 0xD8};
    Bytes quant{0x00};
    quant.insert(quant.end(), 64, 1);
    segment(jpeg, 0xDB, quant);
    segment(jpeg, 0xC2,
            {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
             static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
    Bytes dc{0x00, 1}; // one code of length 1: category 0
    dc.insert(dc.end(), 15, 0);
    dc.push_back(0);
    segment(jpeg, 0xC4, dc);
    segment(jpeg, 0xDA, {1, 1, 0x00, 0, 0, 0x01});
    jpeg.push_back(0x00);
    for (int i = 0; i < refinements; ++i) {
        segment(jpeg, 0xDA, {1, 1, 0x00, 0, 0, 0x10});
        jpeg.push_back(0x00);
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

TEST(HostileImage, AProgressiveJpegWithMoreScansThanItsSizeNeedsIsRefused)
{
    // 1024 x 1024 pixels: 256 scans are all it may take.
    EXPECT_TRUE(refused(progressiveJpeg(1024, 1024, 400), "more scans"));
    // The same scans over a tiny image cost nothing, and a progressive file decodes.
    engine::ImageInfo info;
    Bytes rgba;
    std::string why;
    Bytes small = progressiveJpeg(8, 8, 1);
    EXPECT_TRUE(engine::decodeImage(small.data(), small.size(), info, rgba, &why)) << why;
}

TEST(HostileImage, RealJpegsDecode)
{
    const Bytes real = realJpeg();
    ASSERT_TRUE(engine::isJpeg(real.data(), real.size()));
    engine::ImageInfo info;
    Bytes rgba;
    std::string why;
    ASSERT_TRUE(engine::decodeImage(real.data(), real.size(), info, rgba, &why)) << why;
    EXPECT_EQ(info.width, 8);
    EXPECT_EQ(info.height, 8);
    ASSERT_EQ(rgba.size(), 8u * 8 * 4);
    // The writer's colours come back within JPEG's loss, opaque.
    double error = 0;
    for (int i = 0; i < 64; ++i) {
        for (int c = 0; c < 3; ++c)
            error += std::abs(rgba[i * 4 + c] - (i * 3 + c) * 5 % 256);
        EXPECT_EQ(rgba[i * 4 + 3], 255);
    }
    EXPECT_LT(error / (64 * 3), 12);
}

// The chunks of a 1 x 1 grey PNG, with an empty IDAT before its data or after it.
Bytes pngWithEmptyIdat(bool first)
{
    Bytes png = engine::encodePng(1, 1, {200, 200, 200, 255});
    const Bytes empty{0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    std::size_t at = 8 + 25; // after the signature and IHDR
    if (!first) {
        while (at + 8 <= png.size() && !(png[at + 4] == 'I' && png[at + 5] == 'E')) {
            std::size_t length =
                (std::size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
            at += 12 + length;
        }
    }
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), empty.begin(), empty.end());
    return png;
}

TEST(HostileImage, APngWhoseImageDataOpensWithAnEmptyChunkIsRefused)
{
    Bytes first = pngWithEmptyIdat(true);
    EXPECT_TRUE(refused(first, "first image-data chunk is empty"));
    engine::ImageInfo info;
    std::string why;
    Bytes rgba;

    // An empty chunk after the data is harmless, and a plain PNG is taken.
    Bytes last = pngWithEmptyIdat(false);
    EXPECT_EQ(engine::pngHazard(last.data(), last.size()), nullptr);
    EXPECT_TRUE(engine::decodeImage(last.data(), last.size(), info, rgba, &why)) << why;
    Bytes plain = engine::encodePng(1, 1, {1, 2, 3, 255});
    EXPECT_EQ(engine::pngHazard(plain.data(), plain.size()), nullptr);
    for (std::size_t n = 0; n <= first.size(); ++n)
        engine::pngHazard(first.data(), n);
}

// 112 bytes whose image-data chunk declares 2 GiB: refused before the decoder allocates them.
TEST(HostileImage, APngChunkLongerThanTheFileIsRefused)
{
    Bytes png = engine::encodePng(2, 2, Bytes(16, 9));
    const std::size_t idat = 8 + 25;
    ASSERT_EQ(png[idat + 4], 'I');
    ASSERT_EQ(png[idat + 5], 'D');
    png[idat] = 0x7F, png[idat + 1] = 0xFF, png[idat + 2] = 0xFF, png[idat + 3] = 0xF0;
    EXPECT_TRUE(refused(png, "longer than the file"));
}

// A PNG chunk: length, type, data and the CRC over type and data.
void chunk(Bytes& png, const char* type, const Bytes& data)
{
    const auto length = static_cast<std::uint32_t>(data.size());
    png.insert(png.end(), {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                           static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    const uLong crc = crc32(0, typed.data(), static_cast<uInt>(typed.size()));
    png.insert(png.end(), {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                           static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
}

// A 1 x 1 RGBA PNG whose image data inflates to `inflated` bytes (the first five its one row).
Bytes pngInflatingTo(std::size_t inflated)
{
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    Bytes raw(inflated, 0);
    raw[1] = raw[2] = raw[3] = raw[4] = 200;
    Bytes packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

// 16 KB declaring one pixel whose data inflates to 16 MiB: the decoder stops at what one pixel
// can need instead of inflating it all. Data that ends as the image does still decodes.
TEST(HostileImage, APngWhoseDataInflatesPastItsDeclaredSizeIsRefused)
{
    const Bytes bomb = pngInflatingTo(std::size_t{16} << 20);
    ASSERT_LT(bomb.size(), std::size_t{64} << 10);
    EXPECT_TRUE(refused(bomb, "inflates past what a 1 x 1 px image holds"));

    const Bytes fair = pngInflatingTo(5);
    engine::ImageInfo info;
    Bytes rgba;
    std::string why;
    ASSERT_TRUE(engine::decodeImage(fair.data(), fair.size(), info, rgba, &why)) << why;
    EXPECT_EQ(rgba, (Bytes{200, 200, 200, 200}));
}

} // namespace

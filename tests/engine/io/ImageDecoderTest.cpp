// Image decoding refuses, from the header alone, an image past the stated limits: a small file
// can declare a huge image, and decoding it would cost its full size in memory.
#include "engine/io/ImageDecoder.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void putU32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& png, const char type[4], const Bytes& data)
{
    putU32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    putU32(png, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A real RGBA PNG of black pixels, its rows deflated one at a time, so a file of some hundred
// kilobytes that decodes to width x height x 4 bytes is made without ever holding them.
Bytes blackPng(std::uint32_t width, std::uint32_t height)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putU32(header, width);
    putU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", header);

    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    Bytes row(1 + static_cast<std::size_t>(width) * 4, 0); // filter byte 0, then the pixels
    Bytes idat;
    std::array<std::uint8_t, 1 << 16> out{};
    for (std::uint32_t y = 0; y <= height; ++y) {
        bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        int flush = last ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            idat.insert(idat.end(), out.data(), out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

TEST(ImageDecoderTest, AHugeImageDeclaredByASmallFileIsRefusedBeforeDecoding)
{
    Bytes png = blackPng(8000, 8000); // 256 MB of pixels
    ASSERT_LT(png.size(), 1u << 20);
    engine::ImageInfo info;
    std::string why;
    EXPECT_FALSE(engine::readImageInfo(png.data(), png.size(), info, &why));
    EXPECT_NE(why.find("limit"), std::string::npos) << why;
    Bytes rgba;
    EXPECT_FALSE(engine::decodeImage(png.data(), png.size(), info, rgba));
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(info.width, 0);
    EXPECT_FALSE(engine::Texture2D::createWithImageData(png.data(), png.size()));
}

TEST(ImageDecoderTest, TheLimitsHoldOnEachSideAndOnThePixelCount)
{
    struct Case {
        std::uint32_t width, height;
        bool accepted;
    };
    const Case cases[] = {
        {engine::kMaxImageSide, 16, true},
        {engine::kMaxImageSide + 1, 1, false},
        {1, engine::kMaxImageSide + 1, false},
        {4096, 4096, true}, // exactly kMaxImagePixels
        {4096, 4097, false},
        {8192, 2049, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The header is all that is read: a file with no pixel rows at all will do.
        Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        Bytes header;
        putU32(header, c.width);
        putU32(header, c.height);
        header.insert(header.end(), {8, 6, 0, 0, 0});
        chunk(png, "IHDR", header);
        chunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
        chunk(png, "IEND", {});
        engine::ImageInfo info;
        EXPECT_EQ(engine::readImageInfo(png.data(), png.size(), info), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(info.width, static_cast<int>(c.width));
            EXPECT_EQ(info.height, static_cast<int>(c.height));
        }
    }
}

TEST(ImageDecoderTest, AnImageWithinTheLimitsDecodesToItsPixels)
{
    Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 1, 2, 3, 4, 5, 6, 7, 8};
    Bytes png = engine::encodePng(3, 2, rgba);
    engine::ImageInfo info;
    Bytes decoded;
    ASSERT_TRUE(engine::decodeImage(png.data(), png.size(), info, decoded));
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(decoded, rgba);

    std::string why;
    Bytes damaged(png.begin(), png.begin() + 40);
    EXPECT_FALSE(engine::decodeImage(damaged.data(), damaged.size(), info, decoded, &why));
    EXPECT_FALSE(why.empty());
    Bytes text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_FALSE(engine::readImageInfo(text.data(), text.size(), info));
    EXPECT_FALSE(engine::readImageInfo(nullptr, 0, info));
}

} // namespace

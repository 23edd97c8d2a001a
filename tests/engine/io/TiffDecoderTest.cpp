// TIFF images, written here with libtiff in the layouts Particle Designer and other tools export:
// every supported layout decodes exactly to straight RGBA8, other layouts through libtiff's own
// reading, and damaged files are refused with libtiff's reason.
#include "engine/io/ImageDecoder.h"
#include "support/TiffWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Case {
    const char* name;
    TiffLayout layout;
    Bytes samples;
    Bytes rgba;
};

// Two pixels: opaque orange, and a half-transparent blue (premultiplied in the associated case).
const Bytes kStraight{255, 128, 0, 255, 0, 0, 255, 128};

Bytes sixteenBit(const Bytes& eight)
{
    Bytes out;
    for (std::uint8_t v : eight) {
        const std::uint16_t wide = static_cast<std::uint16_t>(v * 257);
        std::uint8_t two[2];
        std::memcpy(two, &wide, 2);
        out.insert(out.end(), two, two + 2);
    }
    return out;
}

TEST(TiffDecoder, EachLayoutDecodesToStraightRgba)
{
    const Case cases[] = {
        {"RGBA, unassociated, none", {2, 1, 4, 8, 2, 1, 2}, kStraight, kStraight},
        {"RGBA, unassociated, deflate", {2, 1, 4, 8, 2, 8, 2}, kStraight, kStraight},
        {"RGBA, unassociated, LZW", {2, 1, 4, 8, 2, 5, 2}, kStraight, kStraight},
        {"RGBA, unassociated, PackBits", {2, 1, 4, 8, 2, 32773, 2}, kStraight, kStraight},
        {"RGBA, associated", {2, 1, 4, 8, 2, 8, 1}, {255, 128, 0, 255, 0, 0, 128, 128}, kStraight},
        {"RGB", {2, 1, 3, 8, 2, 8, -1}, {255, 128, 0, 0, 0, 200}, {255, 128, 0, 255, 0, 0, 200, 255}},
        {"grey", {2, 1, 1, 8, 1, 8, -1}, {10, 250}, {10, 10, 10, 255, 250, 250, 250, 255}},
        {"grey and alpha", {2, 1, 2, 8, 1, 8, 2}, {10, 255, 250, 0}, {10, 10, 10, 255, 250, 250, 250, 0}},
        // Through libtiff's RGBA reading (alpha there is premultiplied, then divided back: only
        // whole or no alpha keeps every colour exactly).
        {"RGBA, 16 bits", {2, 1, 4, 16, 2, 8, 2}, sixteenBit({255, 128, 0, 255, 0, 0, 200, 0}),
         {255, 128, 0, 255, 0, 0, 0, 0}},
        {"RGBA, tiled", {2, 1, 4, 8, 2, 8, 2, true}, {255, 128, 0, 255, 0, 0, 200, 255},
         {255, 128, 0, 255, 0, 0, 200, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = writeTiff(c.layout, c.samples);
        ASSERT_FALSE(file.empty());
        engine::ImageInfo info;
        Bytes rgba;
        std::string why;
        ASSERT_TRUE(engine::decodeImage(file.data(), file.size(), info, rgba, &why)) << why;
        EXPECT_EQ(info.width, 2);
        EXPECT_EQ(info.height, 1);
        EXPECT_EQ(rgba, c.rgba);
    }
}

TEST(TiffDecoder, RowsComeFromTheTopAndTheSizeFromTheHeader)
{
    Bytes samples;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            samples.insert(samples.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
    const Bytes file = writeTiff({3, 5, 4, 8, 2, 8, 2}, samples);
    engine::ImageInfo info;
    ASSERT_TRUE(engine::readImageInfo(file.data(), file.size(), info));
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 5);
    Bytes rgba;
    ASSERT_TRUE(engine::decodeImage(file.data(), file.size(), info, rgba));
    EXPECT_EQ(rgba, samples);
}

TEST(TiffDecoder, DamagedFilesAreRefusedWithTheReason)
{
    Bytes samples(64 * 64 * 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes file = writeTiff({64, 64, 4, 8, 2, 8, 2}, samples);
    ASSERT_FALSE(file.empty());
    for (std::size_t cut : {std::size_t{4}, std::size_t{9}, file.size() / 2, file.size() - 9}) {
        SCOPED_TRACE(cut);
        engine::ImageInfo info;
        Bytes rgba;
        std::string why;
        EXPECT_FALSE(engine::decodeImage(file.data(), cut, info, rgba, &why));
        EXPECT_TRUE(rgba.empty());
        EXPECT_NE(why.find("TIFF"), std::string::npos) << why;
    }
    // Past the engine's limits, refused at the header as any image is.
    const Bytes wide = writeTiff({9000, 1, 1, 8, 1, 1, -1}, Bytes(9000, 1));
    engine::ImageInfo info;
    std::string why;
    EXPECT_FALSE(engine::readImageInfo(wide.data(), wide.size(), info, &why));
    EXPECT_NE(why.find("past the limit"), std::string::npos) << why;
}

} // namespace

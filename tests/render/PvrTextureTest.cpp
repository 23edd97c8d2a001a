// PVR textures as TexturePacker writes them (versions 2 and 3, raw or in a .ccz), written here by
// hand from the container's public layout: the four uncompressed forms decode to straight RGBA8,
// the rest are refused saying why, and a sheet whose texture is a .pvr.ccz gives its frames (or,
// when the texture is refused, names it and what the sheet is missing).
#include "support/EngineFixture.h"

#include "engine/io/AssetReport.h"
#include "engine/io/ImageDecoder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

constexpr std::uint32_t kRgba = 'r' | ('g' << 8) | ('b' << 16) | (std::uint32_t{'a'} << 24);
constexpr std::uint32_t kRgb = 'r' | ('g' << 8) | ('b' << 16);

// A version 3 file: `order` and `bits` the two halves of its pixel format, then `data`.
Bytes pvr3(std::uint32_t order, std::uint32_t bits, int w, int h, const Bytes& data, std::uint32_t flags = 0,
           std::uint32_t mipmaps = 1)
{
    Bytes out;
    put32(out, 0x03525650);
    put32(out, flags);
    put32(out, order);
    put32(out, bits);
    put32(out, 0); // linear colour space
    put32(out, 0); // unsigned bytes, normalised
    put32(out, static_cast<std::uint32_t>(h));
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, 1); // depth
    put32(out, 1); // surfaces
    put32(out, 1); // faces
    put32(out, mipmaps);
    const Bytes metadata{'P', 'V', 'R', 3, 0, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4};
    put32(out, static_cast<std::uint32_t>(metadata.size()));
    out.insert(out.end(), metadata.begin(), metadata.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A version 2 file of pixel type `type` (0x10 RGBA4444 ... 0x13 RGB565).
Bytes pvr2(std::uint32_t type, int w, int h, const Bytes& data, std::uint32_t flags = 0)
{
    Bytes out;
    put32(out, 52);
    put32(out, static_cast<std::uint32_t>(h));
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, 0);
    put32(out, type | flags);
    put32(out, static_cast<std::uint32_t>(data.size()));
    put32(out, type == 0x12 ? 32 : 16);
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // bit masks
    out.insert(out.end(), {'P', 'V', 'R', '!'});
    put32(out, 1);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The .ccz around `pvr`: "CCZ!", zlib (0), version 2, reserved, the length, then the stream.
Bytes ccz(const Bytes& pvr, char kind = '!', std::uint32_t declared = 0)
{
    Bytes out{'C', 'C', 'Z', static_cast<std::uint8_t>(kind), 0, 0, 0, 2, 0, 0, 0, 0};
    const std::uint32_t length = declared ? declared : static_cast<std::uint32_t>(pvr.size());
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(length >> s));
    uLongf packed = compressBound(static_cast<uLong>(pvr.size()));
    Bytes stream(packed);
    compress2(stream.data(), &packed, pvr.data(), static_cast<uLong>(pvr.size()), 9);
    out.insert(out.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(packed));
    return out;
}

// Two pixels each: opaque red, then half-transparent blue.
const Bytes kRgba8888{255, 0, 0, 255, 0, 0, 255, 128};
const Bytes kRgba4444{0x0F, 0xF0, 0xF8, 0x00};       // 0xF00F, 0x00F8
const Bytes kRgba5551{0x01, 0xF8, 0x3E, 0x00};       // 0xF801, 0x003E (alpha 0)
const Bytes kRgb565{0x00, 0xF8, 0x1F, 0x00};         // 0xF800, 0x001F
const Bytes kRed8888{255, 0, 0, 255, 0, 0, 255, 255}; // what the 16-bit forms give

struct Case {
    const char* name;
    Bytes file;
    Bytes rgba;
};

::testing::AssertionResult decodes(const Bytes& file, const Bytes& expected, int w = 2, int h = 1)
{
    engine::ImageInfo info;
    Bytes rgba;
    std::string why;
    if (!engine::decodeImage(file.data(), file.size(), info, rgba, &why))
        return ::testing::AssertionFailure() << "refused: " << why;
    if (info.width != w || info.height != h)
        return ::testing::AssertionFailure() << "size " << info.width << " x " << info.height;
    if (rgba != expected) return ::testing::AssertionFailure() << "other pixels";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult refused(const Bytes& file, const char* reason)
{
    engine::ImageInfo info;
    Bytes rgba;
    std::string why;
    if (engine::decodeImage(file.data(), file.size(), info, rgba, &why)) return ::testing::AssertionFailure() << "decoded";
    if (why.find(reason) == std::string::npos) return ::testing::AssertionFailure() << "refused as: " << why;
    return ::testing::AssertionSuccess();
}

TEST(PvrTexture, TheUncompressedFormsDecodeRawAndInACcz)
{
    const Case cases[] = {
        {"v3 RGBA8888", pvr3(kRgba, 0x08080808, 2, 1, kRgba8888), kRgba8888},
        {"v3 RGBA4444", pvr3(kRgba, 0x04040404, 2, 1, kRgba4444), {255, 0, 0, 255, 0, 0, 255, 136}},
        {"v3 RGBA5551", pvr3(kRgba, 0x01050505, 2, 1, kRgba5551), {255, 0, 0, 255, 0, 0, 255, 0}},
        {"v3 RGB565", pvr3(kRgb, 0x00050605, 2, 1, kRgb565), kRed8888},
        {"v2 RGBA8888", pvr2(0x12, 2, 1, kRgba8888), kRgba8888},
        {"v2 RGBA4444", pvr2(0x10, 2, 1, kRgba4444), {255, 0, 0, 255, 0, 0, 255, 136}},
        {"v2 RGBA5551", pvr2(0x11, 2, 1, kRgba5551), {255, 0, 0, 255, 0, 0, 255, 0}},
        {"v2 RGB565", pvr2(0x13, 2, 1, kRgb565), kRed8888},
        // Mip levels after the first are left alone.
        {"v3 with mipmaps", pvr3(kRgba, 0x08080808, 2, 1, {255, 0, 0, 255, 0, 0, 255, 128, 9, 9, 9, 9}, 0, 2),
         kRgba8888},
        // Marked premultiplied (flag 2): the colours as stored, for the sheet's metadata to judge.
        {"v3 premultiplied", pvr3(kRgba, 0x08080808, 2, 1, {255, 0, 0, 255, 0, 0, 64, 128}, 2),
         {255, 0, 0, 255, 0, 0, 64, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodes(c.file, c.rgba));
        EXPECT_TRUE(decodes(ccz(c.file), c.rgba)) << "in a .ccz";
    }
}

TEST(PvrTexture, OtherFormsAndDamagedFilesAreRefusedSayingWhy)
{
    const Bytes pixels = pvr3(kRgba, 0x08080808, 2, 1, kRgba8888);
    EXPECT_TRUE(refused(pvr3(3, 0, 2, 1, Bytes(8, 0)), "compressed"));                  // PVRTC 4 bpp
    EXPECT_TRUE(refused(pvr2(0x19, 2, 1, Bytes(8, 0)), "compressed or not"));          // PVRTC 4 bpp, v2
    EXPECT_TRUE(refused(pvr3(kRgba, 0x10101010, 2, 1, Bytes(16, 0)), "pixel layout")); // 16 bits a channel
    EXPECT_TRUE(refused(pvr2(0x12, 2, 1, kRgba8888, 1u << 9), "twiddled"));
    EXPECT_TRUE(refused(ccz(pixels, 'p'), "encrypted"));
    Bytes gzipped = ccz(pixels);
    gzipped[5] = 2;
    EXPECT_TRUE(refused(gzipped, "otherwise than with zlib"));
    EXPECT_TRUE(refused(Bytes(pixels.begin(), pixels.end() - 1), "cut short"));
    const Bytes whole = ccz(pixels);
    EXPECT_TRUE(refused(Bytes(whole.begin(), whole.end() - 6), "damaged or cut short"));
    EXPECT_TRUE(refused(ccz(pixels, '!', 20), "holds less than"));
    // Cut anywhere before the stream's last bytes (its end code and checksum, which the pixels do
    // not need).
    for (std::size_t n = 0; n + 5 < whole.size(); ++n) {
        engine::ImageInfo info;
        Bytes rgba;
        EXPECT_FALSE(engine::decodeImage(whole.data(), n, info, rgba)) << n;
    }
}

// A .ccz declaring one pixel whose stream inflates to 16 MiB: only the header and that pixel are
// inflated (the limits of the declared size hold as for a PNG).
TEST(PvrTexture, ACczIsInflatedNoFurtherThanItsTextureNeeds)
{
    Bytes huge = pvr3(kRgba, 0x08080808, 1, 1, Bytes(std::size_t{16} << 20, 7));
    EXPECT_TRUE(decodes(ccz(huge), {7, 7, 7, 7}, 1, 1));
}

class PvrSheetTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        testing_support::EngineFixture::SetUp();
        folder_ = fs::path(::testing::TempDir()) / ("pvr-sheet-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        engine::AssetReport::clear();
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AssetReport::clear();
        testing_support::EngineFixture::TearDown();
        fs::remove_all(folder_);
    }
    std::string write(const std::string& name, const Bytes& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
        return (folder_ / name).string();
    }
    std::string sheet(const std::string& texture)
    {
        const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
<key>frames</key><dict><key>red.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>
<key>offset</key><string>{0,0}</string><key>rotated</key><false/>
<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>{1,1}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>)" +
                                 texture + R"(</string><key>size</key><string>{2,1}</string></dict></dict></plist>)";
        return write("sheet.plist", Bytes(text.begin(), text.end()));
    }
    fs::path folder_;
};

TEST_F(PvrSheetTest, ASheetOnAPvrCczGivesItsFrames)
{
    write("sheet.pvr.ccz", ccz(pvr3(kRgba, 0x08080808, 2, 1, kRgba8888)));
    auto& frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet("sheet.pvr.ccz")));
    engine::SpriteFrame* red = frames.getSpriteFrameByName("red.png");
    ASSERT_TRUE(red);
    ASSERT_TRUE(red->getTexture()->loadPixels());
    EXPECT_EQ(engine::AssetReport::failureCount(), 0u);
}

TEST_F(PvrSheetTest, ASheetOnARefusedTextureNamesItAndWhatIsMissing)
{
    const std::string texture = write("sheet.pvr.ccz", ccz(pvr3(3, 0, 2, 1, Bytes(8, 0))));
    const std::string plist = sheet("sheet.pvr.ccz");
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));
    const std::vector<std::string> failures = engine::AssetReport::failures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].rfind(texture + ": the PVR texture is compressed", 0), 0u) << failures[0];
    EXPECT_EQ(failures[1], plist + ": its texture sheet.pvr.ccz cannot be loaded; its 1 sprite frames are missing");
}

} // namespace

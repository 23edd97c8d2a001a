// Font atlases: pages kept within the device's texture limit (new pages instead of growing past
// it), glyph rectangles that stay inside their page and apart, and uploads of only what a new glyph
// changed.
#include "support/EngineFixture.h"

#include "engine/io/AssetReport.h"
#include "engine/render/font/FontAtlas.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Debian's WenQuanYi Micro Hei has Latin, kana, Hangul and ideographs in one face.
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Enough large ideographs to fill one 256-wide page past 4096 texels.
constexpr float kLargeSize = 64;
constexpr int kManyGlyphs = 300;

void expectFontInstalled()
{
    ASSERT_TRUE(std::filesystem::exists(kFont)) << kFont << " is missing: install fonts-wqy-microhei";
}

class FontAtlasPagesTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { engine::FontAtlasCache::removeAll(); }
};

TEST_P(FontAtlasPagesTest, EveryGlyphIsPlacedOnAPageWithinTheLimit)
{
    expectFontInstalled();
    const int limit = GetParam() > 0 ? GetParam() : engine::FontAtlas::kDefaultMaxPageSide;
    auto atlas = engine::FontAtlas::create(kFont, kLargeSize, GetParam());
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->maxPageSide(), limit);

    std::vector<engine::Glyph> glyphs;
    for (int i = 0; i < kManyGlyphs; ++i)
        glyphs.push_back(atlas->glyph(static_cast<char32_t>(0x4E00 + i)));

    EXPECT_GT(atlas->pageCount(), 1) << "the glyphs need more than one page";
    for (int page = 0; page < atlas->pageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_LE(atlas->textureWidth(page), limit);
        EXPECT_LE(atlas->textureHeight(page), limit);
        ASSERT_TRUE(atlas->texture(page));
        EXPECT_EQ(atlas->texture(page)->getPixelsWide(), atlas->textureWidth(page));
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const engine::Glyph& g = glyphs[i];
        SCOPED_TRACE(testing::Message() << "glyph " << i << " on page " << g.page);
        ASSERT_GT(g.width, 0) << "every ideograph has ink";
        ASSERT_GE(g.page, 0);
        ASSERT_LT(g.page, atlas->pageCount());
        EXPECT_GE(g.atlasX, 0);
        EXPECT_GE(g.atlasY, 0);
        EXPECT_LE(g.atlasX + g.width, atlas->textureWidth(g.page));
        EXPECT_LE(g.atlasY + g.height, atlas->textureHeight(g.page));
        for (std::size_t j = 0; j < i; ++j) {
            const engine::Glyph& o = glyphs[j];
            bool apart = o.page != g.page || o.atlasX >= g.atlasX + g.width ||
                         g.atlasX >= o.atlasX + o.width || o.atlasY >= g.atlasY + g.height ||
                         g.atlasY >= o.atlasY + o.height;
            ASSERT_TRUE(apart) << "overlaps glyph " << j;
        }
        // The glyph's coverage is on its own page, where it says.
        const auto& pixels = atlas->texture(g.page)->pixels();
        int ink = 0;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                ink += pixels[(static_cast<std::size_t>(g.atlasY + row) * atlas->textureWidth(g.page) +
                               g.atlasX + col) *
                                  4 +
                              3] > 0;
        EXPECT_GT(ink, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, FontAtlasPagesTest, ::testing::Values(0, 1024, 160), [](const auto& info) {
    return info.param ? "limit" + std::to_string(info.param) : std::string("unknownLimit");
});

TEST(FontAtlasLimits, AGlyphLargerThanAPageHasNoBitmapButStillAdvances)
{
    expectFontInstalled();
    auto atlas = engine::FontAtlas::create(kFont, 96, 48);
    ASSERT_TRUE(atlas);
    const engine::Glyph& g = atlas->glyph(U'\u4E00');
    EXPECT_EQ(g.width, 0);
    EXPECT_GT(g.advance, 0);
    EXPECT_LE(atlas->textureHeight(), 48);
}

// A font that is missing or no font is named, once, with what goes without it.
TEST(FontAtlasLimits, AFontThatCannotBeReadIsNamed)
{
    const std::filesystem::path notFont =
        std::filesystem::temp_directory_path() / ("gillwick-not-a-font-" + std::to_string(::getpid()) + ".ttf");
    std::ofstream(notFont) << "not a font";
    engine::AssetReport::clear();
    EXPECT_FALSE(engine::FontAtlas::create("fonts/absent.ttf", 20));
    EXPECT_FALSE(engine::FontAtlas::create(notFont.string(), 20));
    EXPECT_FALSE(engine::FontAtlas::create(notFont.string(), 30));
    std::filesystem::remove(notFont);
    EXPECT_EQ(engine::AssetReport::failures(),
              (std::vector<std::string>{"fonts/absent.ttf: it is not found; labels in it are not drawn",
                                        notFont.string() + ": it is no font FreeType reads; labels in it are not drawn"}));
    engine::AssetReport::clear();
}

// Atlases from the cache share pages across fonts and sizes, so labels of different sizes batch;
// each page keeps an opaque white block that no glyph covers, for solid colour to draw from.
TEST(FontAtlasSharing, AtlasesOfTheCacheShareTheirPagesAndAWhiteBlockNoGlyphCovers)
{
    expectFontInstalled();
    engine::FontAtlas* large = engine::FontAtlasCache::get(kFont, 85);
    engine::FontAtlas* small = engine::FontAtlasCache::get(kFont, 40);
    ASSERT_TRUE(large && small);
    EXPECT_NE(large, small);
    EXPECT_EQ(large->texture(0), small->texture(0));
    EXPECT_NE(engine::FontAtlas::create(kFont, 40)->texture(0), small->texture(0))
        << "an atlas made alone has pages of its own";

    engine::Texture2D* page = small->texture(0);
    ASSERT_TRUE(page && page->hasWhiteTexel());
    const engine::Vec2 white = page->whiteTexCoord();
    const int wx = static_cast<int>(white.x * page->getPixelsWide());
    const int wy = static_cast<int>(white.y * page->getPixelsHigh());
    std::vector<engine::Glyph> glyphs;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        glyphs.push_back(large->glyph(c));
        glyphs.push_back(small->glyph(c));
    }
    const auto& pixels = page->pixels();
    const int width = page->getPixelsWide();
    for (int y = wy - 1; y <= wy + 1; ++y)
        for (int x = wx - 1; x <= wx + 1; ++x)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(pixels[(static_cast<std::size_t>(y) * width + x) * 4 + k], 255) << x << "," << y;
    for (const engine::Glyph& g : glyphs) {
        ASSERT_EQ(g.page, 0);
        const bool clear = g.atlasX > wx + 1 || g.atlasX + g.width <= wx - 1 || g.atlasY > wy + 1 ||
                           g.atlasY + g.height <= wy - 1;
        EXPECT_TRUE(clear) << "a glyph at " << g.atlasX << "," << g.atlasY;
    }
    engine::FontAtlasCache::removeAll();
}

// One face per font file: a second size of a font comes from the face its first size opened, not
// from a second read of the file, and each size keeps its own metrics and glyphs on the shared face.
TEST(FontAtlasSharing, EverySizeOfAFontSharesTheFaceItsFirstSizeOpened)
{
    expectFontInstalled();
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("gillwick-font-" + std::to_string(::getpid()) + ".ttc");
    std::filesystem::copy_file(kFont, copy, std::filesystem::copy_options::overwrite_existing);
    auto small = engine::FontAtlas::create(copy.string(), 20);
    ASSERT_TRUE(small);
    const float smallLine = small->lineHeight();
    const int smallW = small->glyph(U'W').width;

    // The file is no font any more: only the face already open can give the next sizes.
    std::ofstream(copy, std::ios::trunc) << "not a font";
    auto large = engine::FontAtlas::create(copy.string(), 40);
    auto cached = engine::FontAtlasCache::get(copy.string(), 30);
    std::filesystem::remove(copy);
    ASSERT_TRUE(large) << "the file was read again";
    ASSERT_TRUE(cached);

    EXPECT_NEAR(large->lineHeight(), 2 * smallLine, 2);
    const int largeW = large->glyph(U'W').width;
    EXPECT_NEAR(largeW, 2 * smallW, 2);
    // Taken in turns, each size still draws at its own: the small one's new glyph comes after the
    // others' on the one face.
    const int largeM = large->glyph(U'M').height;
    const int cachedM = cached->glyph(U'M').height;
    const int smallM = small->glyph(U'M').height;
    EXPECT_NEAR(largeM, 2 * smallM, 2);
    EXPECT_NEAR(cachedM, 1.5 * smallM, 2);
    EXPECT_EQ(small->lineHeight(), smallLine);
    engine::FontAtlasCache::removeAll();
}

// Labels make their atlases within the limit of the renderer's back end, or 2048 when it has none.
class FontAtlasLabelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        expectFontInstalled();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        engine::FontAtlasCache::removeAll();
    }
};

TEST_F(FontAtlasLabelTest, TheLimitIsTheDevicesWhenKnown)
{
    backend.deviceMaxTextureSize = 128;
    ASSERT_EQ(director()->getRenderer().maxTextureSize(), 128);
    auto small = engine::Label::createWithTTF("x", kFont, 20);
    ASSERT_TRUE(small);
    EXPECT_EQ(engine::FontAtlasCache::get(kFont, 20)->maxPageSide(), 128);

    backend.deviceMaxTextureSize = 0;
    auto other = engine::Label::createWithTTF("x", kFont, 21);
    ASSERT_TRUE(other);
    EXPECT_EQ(engine::FontAtlasCache::get(kFont, 21)->maxPageSide(), engine::FontAtlas::kDefaultMaxPageSide);
}

TEST_F(FontAtlasLabelTest, ANewGlyphUploadsOnlyItsOwnTexels)
{
    auto label = engine::Label::createWithTTF("A", kFont, 20);
    ASSERT_TRUE(label);
    runScene()->addChild(label);
    step();
    engine::FontAtlas* atlas = engine::FontAtlasCache::get(kFont, 20);
    const std::uint64_t page = static_cast<std::uint64_t>(atlas->textureWidth()) * atlas->textureHeight() * 4;
    EXPECT_EQ(backend.wholeTextureUploads, 1u);
    EXPECT_EQ(backend.uploadedTextureBytes, page) << "the first frame sends the page";

    step();
    EXPECT_EQ(backend.uploadedTextureBytes, page) << "nothing new, nothing sent";

    label->setString("AB");
    const engine::Glyph& b = atlas->glyph(U'B');
    step();
    EXPECT_EQ(backend.wholeTextureUploads, 1u);
    EXPECT_EQ(backend.textureRegionUploads, 1u);
    EXPECT_EQ(backend.uploadedTextureBytes, page + static_cast<std::uint64_t>(b.width) * b.height * 4);

    // Three new glyphs in one frame: three regions.
    label->setString("ABCDE");
    step();
    EXPECT_EQ(backend.wholeTextureUploads, 1u);
    EXPECT_EQ(backend.textureRegionUploads, 4u);
}

TEST_F(FontAtlasLabelTest, APageThatGrowsIsSentWholeOnce)
{
    backend.deviceMaxTextureSize = 1024;
    std::u32string ideographs;
    for (int i = 0; i < 40; ++i)
        ideographs.push_back(static_cast<char32_t>(0x4E00 + i));
    auto label = engine::Label::createWithTTF("A", kFont, 48);
    ASSERT_TRUE(label);
    runScene()->addChild(label);
    step();
    engine::FontAtlas* atlas = engine::FontAtlasCache::get(kFont, 48);
    const int heightBefore = atlas->textureHeight();
    for (char32_t c : ideographs)
        atlas->glyph(c);
    ASSERT_GT(atlas->textureHeight(), heightBefore) << "the page had to grow";
    step();
    EXPECT_EQ(backend.wholeTextureUploads, 2u) << "once at first, once at its new size";
}

} // namespace

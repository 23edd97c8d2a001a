// Textures written a region at a time: what the pixels become, which regions a backend that saw
// an earlier revision is told to send, and when it must send the whole texture instead.
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using engine::Texture2D;
using engine::TextureUpload;
using Region = engine::Texture2D::Region;

// Every byte starts at 0, so a non-zero byte found later can only have come from a write. A pixel
// takes four bytes, so blank(8, 4) holds 128.
engine::RefPtr<Texture2D> blank(int width, int height)
{
    return Texture2D::createWithPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 0));
}

// Rows are packed with no gap between them, which gives the exact size updateRegion accepts: 3 x 2
// pixels make 24 bytes. The sides must not be negative, since the cast to size_t would turn one
// into a huge count.
std::vector<std::uint8_t> solid(const Region& r, std::uint8_t value)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(r.width) * r.height * 4, value);
}

TEST(TextureRegion, WritesOnlyInsideTheRegion)
{
    auto texture = blank(8, 4);
    // Columns 2 to 4 and rows 1 to 2 touch no edge of the texture, so a write that spills over on
    // any side is seen.
    Region r{2, 1, 3, 2};
    auto ink = solid(r, 7);
    ASSERT_TRUE(texture->updateRegion(r, ink.data(), ink.size()));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // Only the first byte of each pixel is compared; pixel (2, 1) has it at (1 * 8 + 2) *
            // 4 = 40.
            EXPECT_EQ(texture->pixels()[(y * 8 + x) * 4], inside ? 7 : 0) << x << "," << y;
        }
    }
}

TEST(TextureRegion, RefusesRegionsOutsideOrOfTheWrongSize)
{
    auto texture = blank(8, 4);
    // The third and fourth reach one column and one row too far: 7 + 2 = 9 of 8, 3 + 2 = 5 of 4.
    // In the last, x + width does not fit an int, so a bounds check may not simply add the two.
    const Region refused[] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {7, 0, 2, 2},  {0, 3, 2, 2},
                              {0, 0, 0, 2},  {0, 0, 2, 0},  {0, 0, -2, 2}, {2147483647, 0, 2, 2}};
    for (const Region& r : refused) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
        std::vector<std::uint8_t> ink(64, 7);
        EXPECT_FALSE(texture->updateRegion(r, ink.data(), ink.size()));
    }
    Region r{0, 0, 2, 2};
    // A 2 x 2 region needs 16 bytes, so this is one short. The null pointer below comes with the
    // right size, so the size alone cannot get it refused.
    std::vector<std::uint8_t> short_(15, 7);
    EXPECT_FALSE(texture->updateRegion(r, short_.data(), short_.size()));
    EXPECT_FALSE(texture->updateRegion(r, nullptr, 16));
    EXPECT_EQ(texture->revision(), 0u) << "a refused write changes nothing";
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(8 * 4 * 4, 0));
}

TEST(TextureRegion, ABackendIsToldTheRegionsWrittenSinceItsRevision)
{
    auto texture = blank(16, 16);
    std::vector<Region> regions;
    engine::UploadedTexture uploaded;
    EXPECT_EQ(engine::planTextureUpload(*texture, uploaded, regions), TextureUpload::Whole) << "never sent";
    // From here the backend counts as holding this revision at 16 x 16. Planning only reads the
    // record; the test has to bring it up to date itself.
    uploaded = {true, texture->revision(), 16, 16};
    EXPECT_EQ(engine::planTextureUpload(*texture, uploaded, regions), TextureUpload::None);

    // Column 4 lies between the two, so regions joined into one box would not compare equal to the
    // pair, which is expected in the order written.
    const Region a{0, 0, 4, 4}, b{5, 0, 2, 3};
    auto inkA = solid(a, 1), inkB = solid(b, 2);
    ASSERT_TRUE(texture->updateRegion(a, inkA.data(), inkA.size()));
    ASSERT_TRUE(texture->updateRegion(b, inkB.data(), inkB.size()));
    ASSERT_EQ(engine::planTextureUpload(*texture, uploaded, regions), TextureUpload::Regions);
    EXPECT_EQ(regions, (std::vector<Region>{a, b}));

    // One that saw the first write is told only of the second.
    engine::UploadedTexture later{true, uploaded.revision + 1, 16, 16};
    // The vector still holds a and b from the call before, so getting b alone also shows that the
    // list is replaced and not added to.
    ASSERT_EQ(engine::planTextureUpload(*texture, later, regions), TextureUpload::Regions);
    EXPECT_EQ(regions, (std::vector<Region>{b}));
}

TEST(TextureRegion, AnyOtherChangeMeansTheWholeTexture)
{
    const Region r{1, 1, 2, 2};
    auto ink = solid(r, 9);
    std::vector<Region> regions;
    struct Case {
        const char* name;
        void (*change)(Texture2D&);
    };
    // The first case keeps the 8 x 8 size, so only the texture's history can give the change away;
    // the last touches no pixels at all.
    const Case cases[] = {
        {"new pixels", [](Texture2D& t) { t.updatePixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 1)); }},
        {"new size", [](Texture2D& t) { t.updatePixels(8, 16, std::vector<std::uint8_t>(8 * 16 * 4, 1)); }},
        {"filtering", [](Texture2D& t) { t.setAntiAlias(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = blank(8, 8);
        engine::UploadedTexture uploaded{true, texture->revision(), 8, 8};
        ASSERT_TRUE(texture->updateRegion(r, ink.data(), ink.size()));
        c.change(*texture);
        // The backend's revision is older than the change, so a list of the regions on either side
        // of it would leave the change out.
        ASSERT_TRUE(texture->updateRegion(r, ink.data(), ink.size())); // regions after it too
        EXPECT_EQ(engine::planTextureUpload(*texture, uploaded, regions), TextureUpload::Whole);
    }
    // A size the backend does not have is sent whole even when only regions were written.
    auto texture = blank(8, 8);
    ASSERT_TRUE(texture->updateRegion(r, ink.data(), ink.size()));
    // The record says revision 0, from which the one region would be enough, but its height is 4
    // and not 8.
    EXPECT_EQ(engine::planTextureUpload(*texture, {true, 0, 8, 4}, regions), TextureUpload::Whole);
}

TEST(TextureRegion, TooManyRegionsSinceARevisionMeanTheWholeTexture)
{
    auto texture = blank(64, 64);
    const Region r{0, 0, 1, 1};
    auto ink = solid(r, 3);
    engine::UploadedTexture uploaded{true, texture->revision(), 64, 64};
    std::vector<Region> regions;
    int written = 0;
    // The record is never brought up to date, so each turn puts the backend one more write behind.
    // The first plan finds nothing to send, which also keeps the loop going.
    while (engine::planTextureUpload(*texture, uploaded, regions) != TextureUpload::Whole) {
        ASSERT_TRUE(texture->updateRegion(r, ink.data(), ink.size()));
        // Without a limit, a history that never gave up would hang the test and not fail it.
        ASSERT_LT(++written, 100000) << "the history must be bounded";
    }
    EXPECT_GT(written, 64) << "a screenful of glyphs fits";
    // A backend that keeps up is still told region by region.
    engine::UploadedTexture current{true, texture->revision(), 64, 64};
    // The long history no longer matters here: this record was taken after the last write, so it
    // is one region behind.
    ASSERT_TRUE(texture->updateRegion(r, ink.data(), ink.size()));
    EXPECT_EQ(engine::planTextureUpload(*texture, current, regions), TextureUpload::Regions);
    EXPECT_EQ(regions.size(), 1u);
}

} // namespace

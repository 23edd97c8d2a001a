// Small image files share pages: the cache places them side by side, each inside a border that
// repeats its edge, and the page reads its pixels from the files as a file texture does (only
// while needed, again after a lost context).
#include "support/EngineFixture.h"

#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Each texel (x, y) of image `tag` is (tag, x, y, 255): every texel tells where it came from.
Bytes tagged(int w, int h, std::uint8_t tag)
{
    Bytes rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = tag;
            p[1] = static_cast<std::uint8_t>(x);
            p[2] = static_cast<std::uint8_t>(y);
            p[3] = 255;
        }
    }
    return rgba;
}

class TexturePageTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        testing_support::EngineFixture::SetUp();
        backend.deviceMaxTextureSize = kSide; // pages as large as this small device takes
        folder_ = fs::path(::testing::TempDir()) / ("texture-page-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        engine::TextureCache::getInstance().removeAllTextures();
        testing_support::EngineFixture::TearDown();
        fs::remove_all(folder_);
    }
    std::string image(const std::string& name, int w, int h, std::uint8_t tag)
    {
        std::string path = (folder_ / name).string();
        EXPECT_TRUE(engine::writePng(path, w, h, tagged(w, h, tag)));
        return path;
    }
    // The page texel at (x, y).
    static const std::uint8_t* texel(const engine::Texture2D& page, int x, int y)
    {
        return &page.pixels()[(static_cast<std::size_t>(y) * page.getPixelsWide() + x) * 4];
    }
    static void expectTexel(const engine::Texture2D& page, int x, int y, std::uint8_t tag, int fromX,
                            int fromY)
    {
        const std::uint8_t* p = texel(page, x, y);
        EXPECT_EQ(p[0], tag) << x << "," << y;
        EXPECT_EQ(p[1], fromX) << x << "," << y;
        EXPECT_EQ(p[2], fromY) << x << "," << y;
        EXPECT_EQ(p[3], 255) << x << "," << y;
    }
    // Every texel of `texture`'s place on its page, and the border round it, as its file has them.
    static void expectInPlace(const engine::Texture2D& texture, std::uint8_t tag)
    {
        const engine::Texture2D& page = *texture.page();
        const engine::Texture2D::Region& at = texture.pageRect();
        for (int y = -1; y <= at.height; ++y) {
            for (int x = -1; x <= at.width; ++x) {
                if (at.x + x < 0 || at.y + y < 0 || at.x + x >= page.getPixelsWide() ||
                    at.y + y >= page.getPixelsHigh()) {
                    continue;
                }
                expectTexel(page, at.x + x, at.y + y, tag, std::clamp(x, 0, at.width - 1),
                            std::clamp(y, 0, at.height - 1));
            }
        }
    }

    static constexpr int kSide = 64;
    fs::path folder_;
};

TEST_F(TexturePageTest, SmallImagesShareAPageInPlacesApartAndTheirPixelsComeFromTheirFiles)
{
    auto& cache = engine::TextureCache::getInstance();
    engine::RefPtr<engine::Texture2D> a = cache.addImage(image("a.png", 10, 6, 1));
    engine::RefPtr<engine::Texture2D> b = cache.addImage(image("b.png", 7, 12, 2));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->page());
    EXPECT_EQ(a->page(), b->page());
    EXPECT_EQ(cache.pageCount(), 1u);
    EXPECT_EQ(a->getPixelsWide(), 10) << "a placed texture keeps its own size";
    EXPECT_EQ(b->getPixelsHigh(), 12);
    EXPECT_EQ(cache.addImage(image("a.png", 10, 6, 1)), a) << "once per file";

    engine::Texture2D& page = *a->page();
    EXPECT_TRUE(page.isPage());
    EXPECT_FALSE(page.hasPixels()) << "nothing drew it yet";
    EXPECT_TRUE(page.canReloadPixels());
    const auto& ra = a->pageRect();
    const auto& rb = b->pageRect();
    EXPECT_EQ(ra.width, 10);
    EXPECT_EQ(rb.height, 12);
    const bool apart = ra.x + ra.width + 1 < rb.x || rb.x + rb.width + 1 < ra.x ||
                       ra.y + ra.height + 1 < rb.y || rb.y + rb.height + 1 < ra.y;
    EXPECT_TRUE(apart) << "each keeps its border of its own";

    ASSERT_TRUE(page.loadPixels());
    expectInPlace(*a, 1);
    expectInPlace(*b, 2);
    const Bytes first = page.pixels();
    page.releasePixels();
    EXPECT_FALSE(page.hasPixels());
    ASSERT_TRUE(page.loadPixels()) << "as after a lost context";
    EXPECT_EQ(page.pixels(), first);
}

TEST_F(TexturePageTest, AnImageThatFitsNoPageOpensAnotherAndALargeOneKeepsItsOwnTexture)
{
    auto& cache = engine::TextureCache::getInstance();
    // With their borders, four 30 x 30 images fill a 64 x 64 page.
    std::vector<engine::RefPtr<engine::Texture2D>> placed;
    for (int i = 0; i < 5; ++i)
        placed.push_back(
            cache.addImage(image("i" + std::to_string(i) + ".png", 30, 30, static_cast<std::uint8_t>(i))));
    for (const auto& t : placed)
        ASSERT_TRUE(t && t->page());
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(placed[static_cast<std::size_t>(i)]->page(), placed[0]->page());
    EXPECT_NE(placed[4]->page(), placed[0]->page());
    EXPECT_EQ(cache.pageCount(), 2u);
    ASSERT_TRUE(placed[0]->page()->loadPixels());
    for (int i = 0; i < 4; ++i)
        expectInPlace(*placed[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(i));
    ASSERT_TRUE(placed[4]->page()->loadPixels());
    expectInPlace(*placed[4], 4);

    engine::RefPtr<engine::Texture2D> large = cache.addImage(image("large.png", kSide, kSide, 7));
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->page());
    ASSERT_TRUE(large->loadPixels());
    EXPECT_EQ(large->pixels(), tagged(kSide, kSide, 7));
}

// What wraps its coordinates round its texture, or sets its own filtering, asks for a texture of
// its own; it is not the placed one.
TEST_F(TexturePageTest, AnUnpackedImageIsATextureOfItsOwn)
{
    auto& cache = engine::TextureCache::getInstance();
    const std::string file = image("a.png", 10, 6, 1);
    engine::RefPtr<engine::Texture2D> placed = cache.addImage(file);
    engine::RefPtr<engine::Texture2D> own = cache.addUnpackedImage(file);
    ASSERT_TRUE(placed && own);
    EXPECT_TRUE(placed->page());
    EXPECT_NE(own, placed);
    EXPECT_FALSE(own->page());
    EXPECT_EQ(cache.addUnpackedImage(file), own) << "once per file";
    ASSERT_TRUE(own->loadPixels());
    EXPECT_EQ(own->pixels(), tagged(10, 6, 1));

    engine::RefPtr<engine::Texture2D> alone = cache.addUnpackedImage(image("b.png", 4, 4, 2));
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->page());
    EXPECT_EQ(cache.addImage((folder_ / "b.png").string())->page() != nullptr, true)
        << "addImage still packs an image first asked for unpacked";
    EXPECT_EQ(cache.addUnpackedImage("missing.png"), nullptr);
}

// A file that no longer reads as the image its header gave leaves its place empty; the page's
// other images still draw.
TEST_F(TexturePageTest, AnImageWhoseFileChangedLeavesItsPlaceEmptyAndTheOthersDraw)
{
    auto& cache = engine::TextureCache::getInstance();
    const std::string changing = image("a.png", 10, 6, 1);
    engine::RefPtr<engine::Texture2D> a = cache.addImage(changing);
    engine::RefPtr<engine::Texture2D> b = cache.addImage(image("b.png", 7, 12, 2));
    ASSERT_TRUE(a && b && a->page() == b->page());
    ASSERT_TRUE(engine::writePng(changing, 5, 5, tagged(5, 5, 9)));
    engine::Texture2D& page = *a->page();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(page.loadPixels());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("a.png"), std::string::npos) << said;
    expectInPlace(*b, 2);
    const auto& ra = a->pageRect();
    EXPECT_EQ(texel(page, ra.x, ra.y)[3], 0) << "transparent, not another image's texels";
    EXPECT_EQ(texel(page, ra.x + ra.width - 1, ra.y + ra.height - 1)[3], 0);
}

// An image added to a page already drawn (uploaded, its pixels dropped) changes only its own place
// and border: a backend sends that region alone, and no other image of the page is decoded again
// (a changed file of an earlier image would say so).
TEST_F(TexturePageTest, AnImageAddedToADrawnPageDecodesAndSendsOnlyItself)
{
    auto& cache = engine::TextureCache::getInstance();
    const std::string first = image("a.png", 10, 6, 1);
    engine::RefPtr<engine::Texture2D> a = cache.addImage(first);
    ASSERT_TRUE(a && a->page());
    const engine::Texture2D& page = *a->page();
    ASSERT_TRUE(page.loadPixels());
    const engine::UploadedTexture uploaded{true, page.revision(), page.getPixelsWide(), page.getPixelsHigh()};
    page.releasePixels(); // as a backend does once the device has them
    ASSERT_TRUE(engine::writePng(first, 5, 5, tagged(5, 5, 9))); // decoding it again would fail

    engine::RefPtr<engine::Texture2D> b = cache.addImage(image("b.png", 7, 12, 2));
    ASSERT_TRUE(b && b->page() == a->page());
    std::vector<engine::Texture2D::Region> regions;
    ASSERT_EQ(engine::planTextureUpload(page, uploaded, regions), engine::TextureUpload::Regions);
    const auto& at = b->pageRect();
    ASSERT_EQ(regions.size(), 1u);
    const engine::Texture2D::Region bordered{std::max(0, at.x - 1), std::max(0, at.y - 1),
                                             std::min(page.getPixelsWide(), at.x + at.width + 1) - std::max(0, at.x - 1),
                                             std::min(page.getPixelsHigh(), at.y + at.height + 1) - std::max(0, at.y - 1)};
    EXPECT_EQ(regions[0], bordered);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(page.loadRegionPixels());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a.png is not read again";
    expectInPlace(*b, 2);
    EXPECT_EQ(texel(page, a->pageRect().x, a->pageRect().y)[3], 0) << "on the device, not in memory";

    // A whole upload (a lost context) still gets every image.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(page.loadPixels());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a.png"), std::string::npos);
    expectInPlace(*b, 2);
}

// Under a backend that uploads, a sprite drawing a placed texture draws its page, which decodes
// its files then (and the image's own texture never decodes).
TEST_F(TexturePageTest, ASpriteOfAPlacedImageDrawsItsPage)
{
    auto& cache = engine::TextureCache::getInstance();
    engine::RefPtr<engine::Texture2D> a = cache.addImage(image("a.png", 10, 6, 1));
    ASSERT_TRUE(a && a->page());
    auto sprite = engine::Sprite::createWithTexture(a);
    ASSERT_TRUE(sprite);
    runScene()->addChild(sprite);
    step(1);
    const auto& batches = director()->getRenderer().batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, a->page());
    EXPECT_FALSE(a->hasPixels());
}

// A skeleton's atlas page as wide as a page shares one with the sheets when asked: it lies against
// the page's edges, where the texture's edge clamping stands in for the border.
TEST_F(TexturePageTest, AStripAsWideAsAPageLiesAgainstItsEdgesWhenAskedFor)
{
    auto& cache = engine::TextureCache::getInstance();
    EXPECT_FALSE(cache.addImage(image("wide.png", kSide, 20, 1))->page()) << "not unless asked for";
    engine::RefPtr<engine::Texture2D> strip = cache.addImageBesideSheets(image("strip.png", kSide, 20, 2));
    engine::RefPtr<engine::Texture2D> sheet = cache.addImage(image("sheet.png", 30, 30, 3));
    ASSERT_TRUE(strip && sheet && strip->page());
    EXPECT_EQ(strip->page(), sheet->page());
    EXPECT_EQ(strip->pageRect().x, 0);
    EXPECT_EQ(strip->pageRect().y, 0);
    EXPECT_EQ(sheet->pageRect().x, 0) << "against the left edge too";
    EXPECT_EQ(sheet->pageRect().y, 22) << "below the strip's border";
    ASSERT_TRUE(strip->page()->loadPixels());
    expectInPlace(*strip, 2);
    expectInPlace(*sheet, 3);
    EXPECT_FALSE(cache.addImageBesideSheets(image("half.png", kSide, kSide / 2, 4))->page())
        << "half a page or more leaves too little beside it";
}

} // namespace

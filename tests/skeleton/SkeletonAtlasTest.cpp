/*
 * Reads atlas texts and files and checks the pages, regions, texture coordinates and textures that
 * come out. Text goes through SkeletonAtlas::parse, which needs no images; createFromFile also
 * finds the page images and refuses a file that is too large. The failures come in two sizes: a
 * malformed line rejects the whole atlas, while a turn that cannot be drawn or an image that is
 * missing costs just that region or texture. Tests that write files of their own put the process
 * id into the path, so runs side by side do not collide.
 */
#include "SkeletonTestSupport.h"

#include "engine/io/AssetReport.h"
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::AtlasRegion;
using engine::SkeletonAtlas;
using engine::Vec2;

namespace {

// Puts the fixture files in place for each test and drops them afterwards, so a test may empty the
// texture cache without harming the next.
class SkeletonAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { skeleton_test::useFixtures(); }
    void TearDown() override { skeleton_test::dropFixtures(); }
};

// Compares as floats with a small tolerance. A failure is reported at these lines, so callers that
// loop set a trace to tell which case it was.
void expectUv(Vec2 actual, Vec2 expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

} // namespace

// The same atlas written in the old positional form and in the 4.x form reads the same.
TEST_F(SkeletonAtlasTest, OldAnd4xFormsReadTheSame)
{
    // Premultiplied alpha is the one property in which the two fixture files are expected to
    // differ.
    struct Form {
        const char* file;
        bool premultiplied;
    };
    for (Form form : {Form{skeleton_test::kAtlas, true}, Form{skeleton_test::kOldAtlas, false}}) {
        SCOPED_TRACE(form.file);
        auto atlas = SkeletonAtlas::parse(skeleton_test::fixtureText(form.file));
        ASSERT_TRUE(atlas);
        ASSERT_EQ(atlas->pages().size(), 2u);
        EXPECT_EQ(atlas->pages()[0].name, "fish.png");
        EXPECT_EQ(atlas->pages()[0].width, 128);
        EXPECT_EQ(atlas->pages()[0].height, 64);
        EXPECT_EQ(atlas->pages()[0].premultipliedAlpha, form.premultiplied);
        EXPECT_TRUE(atlas->pages()[0].linearFilter);
        EXPECT_EQ(atlas->pages()[1].name, "fish2.png");
        EXPECT_FALSE(atlas->pages()[1].linearFilter);
        EXPECT_FALSE(atlas->pages()[1].premultipliedAlpha);
        ASSERT_EQ(atlas->regions().size(), 5u);

        const AtlasRegion* tail = atlas->findRegion("tail");
        ASSERT_TRUE(tail);
        EXPECT_EQ(tail->page, 0);
        EXPECT_EQ(tail->x, 64);
        EXPECT_EQ(tail->y, 0);
        // Size and original size are those of the upright image, although it lies turned on the
        // page. The offsets 2 and 3 within 24 x 44 leave margins of 2 and 1 on the far sides of
        // the 20 x 40 pixels.
        EXPECT_EQ(tail->width, 20);
        EXPECT_EQ(tail->height, 40);
        EXPECT_EQ(tail->degrees, 90);
        EXPECT_EQ(tail->offsetX, 2);
        EXPECT_EQ(tail->offsetY, 3);
        EXPECT_EQ(tail->originalWidth, 24);
        EXPECT_EQ(tail->originalHeight, 44);

        const AtlasRegion* body = atlas->findRegion("body");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->degrees, 0);
        EXPECT_EQ(body->originalWidth, 64); // no offsets: the packed size
        EXPECT_EQ(body->originalHeight, 60);
        const AtlasRegion* glow = atlas->findRegion("glow");
        ASSERT_TRUE(glow);
        EXPECT_EQ(glow->page, 1);
        EXPECT_EQ(atlas->findRegion("hat_blue")->y, 16);
        EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
    }
}

// The rotated region is stored turned counter-clockwise: it covers 40 x 20 pixels at (64, 0),
// the image's top edge runs up the left side of that box.
TEST_F(SkeletonAtlasTest, RotatedRegionMapsItsCornersOntoTheTurnedBox)
{
    auto atlas = SkeletonAtlas::parse(skeleton_test::fixtureText(skeleton_test::kAtlas));
    ASSERT_TRUE(atlas);
    Vec2 uv[4];
    atlas->findRegion("tail")->uvs(128, 64, uv);
    // The turned box is 40 wide and 20 high: it runs from 64 to 64 + 40 = 104 across and from 0 to
    // 20 down, divided by the page's 128 x 64.
    const float left = 64 / 128.f, right = 104 / 128.f, top = 0, bottom = 20 / 64.f;
    expectUv(uv[0], {right, bottom}); // image bottom-left
    expectUv(uv[1], {right, top});    // image bottom-right
    expectUv(uv[2], {left, bottom});  // image top-left
    expectUv(uv[3], {left, top});     // image top-right

    // The upright case for comparison: with no turn, the image's bottom left is simply the box's,
    // 60 pixels down, since v grows downwards.
    atlas->findRegion("body")->uvs(128, 64, uv);
    expectUv(uv[0], {0, 60 / 64.f});
    expectUv(uv[3], {0.5f, 0});
}

TEST_F(SkeletonAtlasTest, RotationInDegrees)
{
    struct Case {
        const char* rotate;
        int degrees;
        Vec2 imageBottomLeft; // on a 4 x 4 page holding a 2 x 4 image at the origin
    };
    // The corner moves round the box as the turn grows. Upright, the 2 x 4 box has it at (0, 4)
    // pixels, so (0, 1). At 90 the box is 4 x 2 and the corner lies at its bottom right, (1, 0.5);
    // at 180 at the top right, (0.5, 0); at 270 at the top left, (0, 0). A negative turn is
    // brought into the same range, -90 becoming 270.
    const Case cases[] = {
        {"false", 0, {0, 1}},    {"true", 90, {1, 0.5f}}, {"90", 90, {1, 0.5f}},
        {"180", 180, {0.5f, 0}}, {"270", 270, {0, 0}},    {"-90", 270, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        auto atlas = SkeletonAtlas::parse(std::string("p.png\nsize: 4, 4\nr\nbounds: 0, 0, 2, 4\nrotate: ") +
                                          c.rotate);
        ASSERT_TRUE(atlas);
        const AtlasRegion* r = atlas->findRegion("r");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->degrees, c.degrees);
        Vec2 uv[4];
        r->uvs(4, 4, uv);
        expectUv(uv[0], c.imageBottomLeft);
    }
    // A turn that texture coordinates cannot undo leaves the region out, not the atlas.
    auto atlas =
        SkeletonAtlas::parse("p.png\nsize: 4, 4\nr\nbounds: 0, 0, 2, 4\nrotate: 45\nq\nbounds: 0, 0, 1, 1\n");
    ASSERT_TRUE(atlas);
    // Only the region with the turn of 45 is missing; q, which comes after it, is still read.
    EXPECT_EQ(atlas->findRegion("r"), nullptr);
    EXPECT_NE(atlas->findRegion("q"), nullptr);
}

TEST_F(SkeletonAtlasTest, UnknownKeysAreSkippedAndTheFirstRegionOfANameWins)
{
    // Windows line ends and a blank first line are part of the case: a carriage return left on a
    // name would make the lookups below fail.
    auto atlas = SkeletonAtlas::parse(
        "\r\np.png\r\nsize: 8, 8\r\nscale: 2\r\ncustom: a, b, c\r\nr\r\n"
        "bounds: 1, 2, 3, 4\r\nindex: 0\r\npad: 1, 1, 1, 1\r\nr\r\nbounds: 5, 5, 1, 1\r\n");
    ASSERT_TRUE(atlas);
    // Both regions named r are kept in the list; it is the lookup by name that settles on the
    // first, with x at 1.
    ASSERT_EQ(atlas->regions().size(), 2u);
    EXPECT_EQ(atlas->findRegion("r")->x, 1);
    EXPECT_EQ(atlas->findRegion("r")->index, 0);
}

TEST_F(SkeletonAtlasTest, MalformedAtlasesAreRejected)
{
    // Each text has one thing wrong: no page, a number that is missing, surplus, fractional,
    // negative or too large for an int, a word where a value belongs, or a region without its
    // size. The last has a good region before the bad one and is rejected all the same.
    const char* cases[] = {
        "",
        "\n\n",
        "p.png\nsize: a, b\n",
        "p.png\nsize: 8\n",
        "p.png\npma: maybe\n",
        "p.png\nr\nbounds: 1, 2, 3\n",
        "p.png\nr\nbounds: 1, 2, 3, 4, 5\n",
        "p.png\nr\nxy: 0, 0\n",
        "p.png\nr\nbounds: 0, 0, -4, 4\n",
        "p.png\nr\nbounds: 0, 0, 0, 4\n",
        "p.png\nr\nbounds: -1, 0, 4, 4\n",
        "p.png\nr\nbounds: 0, 0, 4.5, 4\n",
        "p.png\nr\nbounds: 0, 0, 4, 99999999999\n",
        "p.png\nr\nbounds: 0, 0, 4, 4\nrotate: sideways\n",
        "p.png\nr\nbounds: 0, 0, 4, 4\noffsets: 0, 0, 0, 0\n",
        "p.png\nr\nbounds: 0, 0, 4, 4\nindex: x\n",
        "p.png\nr\nbounds: 0, 0, 4, 4\nq\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(testing::Message() << '"' << text << '"');
        EXPECT_FALSE(SkeletonAtlas::parse(text));
    }
}

// A well-formed atlas past the bound (here 4 MiB of regions; the one that showed the fault was
// 256 MB and took 1.85 GB to read) is refused unread, and said; the same text parses.
TEST_F(SkeletonAtlasTest, AnAtlasFileLargerThanTheBoundIsRefusedUnread)
{
    std::string text = "p.png\nsize: 64, 64\n";
    // Stops with the first region that takes the text over the bound, so the file is too large by
    // a few bytes at most.
    for (int i = 0; text.size() <= SkeletonAtlas::kMaxFileBytes; ++i)
        text += "region" + std::to_string(i) + "\nbounds: 0, 0, 4, 4\n";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gillwick-large-" + std::to_string(::getpid()) + ".atlas");
    // The stream is a temporary and closes at the end of this statement, so the whole text is
    // written before it is read back. Binary mode keeps the file as long as the text.
    std::ofstream(file, std::ios::binary) << text;
    // Starts the count afresh, so the one failure expected below is from this read.
    engine::AssetReport::clear();
    EXPECT_FALSE(SkeletonAtlas::createFromFile(file.string()));
    // Removed before the ASSERT that could end the test and leave the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(engine::AssetReport::failureCount(), 1u);
    EXPECT_NE(engine::AssetReport::failures()[0].find("holds more than the 4.0 MB"), std::string::npos)
        << engine::AssetReport::failures()[0];
    // Shows that size alone was the reason: parse takes the same text, as the bound is on the
    // file.
    EXPECT_TRUE(SkeletonAtlas::parse(text));
    engine::AssetReport::clear();
}

TEST_F(SkeletonAtlasTest, FileLoadsPageImagesRelativeToTheAtlas)
{
    auto atlas = SkeletonAtlas::createFromFile(skeleton_test::kAtlas);
    ASSERT_TRUE(atlas);
    auto& textures = engine::TextureCache::getInstance();
    // The key is the atlas's folder plus the page name written in it: skel/ and fish.png.
    EXPECT_EQ(atlas->pages()[0].texture.get(), textures.getTextureForKey("skel/fish.png"));
    ASSERT_TRUE(atlas->pages()[1].texture);
    EXPECT_TRUE(atlas->pages()[0].texture->isAntiAlias());
    EXPECT_FALSE(atlas->pages()[1].texture->isAntiAlias()); // filter: Nearest
    // Filtering of its own is set on a texture of its own: sprites drawing the image keep theirs.
    EXPECT_NE(atlas->pages()[1].texture.get(), textures.getTextureForKey("skel/fish2.png"));
    EXPECT_TRUE(textures.getTextureForKey("skel/fish2.png")->isAntiAlias());
    // Read a second time, the atlas gets the same texture object, so the separate copy is made
    // once and not once per atlas.
    EXPECT_EQ(SkeletonAtlas::createFromFile(skeleton_test::kAtlas)->pages()[1].texture,
              atlas->pages()[1].texture)
        << "atlases that filter alike share it";

    // Without its image a page still has its regions; it just draws nothing.
    textures.removeAllTextures();
    // Read again after the cache was emptied, because the atlas from above was loaded with its
    // images.
    atlas = SkeletonAtlas::createFromFile(skeleton_test::kAtlas);
    ASSERT_TRUE(atlas);
    EXPECT_FALSE(atlas->pages()[0].texture);
    EXPECT_TRUE(atlas->findRegion("tail"));

    EXPECT_FALSE(SkeletonAtlas::createFromFile("skel/missing.atlas.txt"));
}

// A straight, linearly filtered page may share a texture page with sprite sheets; one that filters
// otherwise or is premultiplied keeps a texture of its own.
TEST_F(SkeletonAtlasTest, OnlyStraightLinearPagesShareTexturePages)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / ("atlas-pages-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case {
        const char* what;
        const char* filter;
        const char* pma;
        bool shares;
    } cases[] = {
        {"straight, linear", "Linear, Linear", "false", true},
        {"nearest", "Nearest, Nearest", "false", false},
        {"premultiplied", "Linear, Linear", "true", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The image and its atlas take the same number; n moves on in the next line, after both
        // names have used it.
        const std::string page = "page" + std::to_string(n) + ".png";
        const fs::path atlasFile = folder / ("a" + std::to_string(n++) + ".atlas.txt");
        ASSERT_TRUE(
            engine::writePng((folder / page).string(), 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)));
        std::ofstream(atlasFile) << page << "\nsize: 16, 16\nfilter: " << c.filter << "\npma: " << c.pma
                                 << "\nbody\nbounds: 0, 0, 16, 16\n";
        auto atlas = SkeletonAtlas::createFromFile(atlasFile.string());
        ASSERT_TRUE(atlas);
        ASSERT_TRUE(atlas->pages()[0].texture);
        // page() is null for a texture that stands alone, so comparing it with null tells shared
        // from separate.
        EXPECT_EQ(atlas->pages()[0].texture->page() != nullptr, c.shares);
    }
    // Empties the cache as well as the folder, so later tests meet no textures made from these
    // files.
    engine::TextureCache::getInstance().removeAllTextures();
    fs::remove_all(folder);
}

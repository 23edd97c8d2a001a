// Where a mostly transparent image has content: which tiles (16 texels wide, 32 high) count (with the texel of
// filtering round each), how they join into boxes, the .tiles file read back (and refused when it
// does not fit the image), and the mesh over the boxes, straight or scrolled round as the flow
// shader samples.
#include "engine/render/ContentTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using engine::ContentTiles;
using Box = engine::ContentTiles::Box;

// Green and blue stay zero in these images; red stands for colour and a for alpha.
struct Texel {
    int x, y;
    std::uint8_t r, a;
};

std::vector<std::uint8_t> image(int w, int h, std::initializer_list<Texel> texels)
{
    // Starts fully zero, so the listed texels are the sole content. The cast makes the size
    // calculation run in size_t rather than int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    for (const Texel& t : texels) {
        // Four bytes per texel, row by row: in a 40-wide image, texel (20, 5) has its red at byte
        // (5 x 40 + 20) x 4 = 880 and its alpha at 883.
        rgba[(static_cast<std::size_t>(t.y) * w + t.x) * 4] = t.r;
        rgba[(static_cast<std::size_t>(t.y) * w + t.x) * 4 + 3] = t.a;
    }
    return rgba;
}

TEST(ContentTilesTest, TilesRoundEveryTexelThatIsNotZeroCountAndJoinIntoBoxes)
{
    // A 40 x 40 image has three columns and two rows of tiles, the last column 8 wide and the last
    // row 8 high. A texel also counts for its neighbours one step away: (15, 20) reaches x = 16
    // and so brings in the second tile, while (16, 32) covers x 15 to 17 and y 31 to 33 and
    // touches four.
    struct Case {
        const char* what;
        std::initializer_list<Texel> texels;
        std::vector<Box> boxes;
    } cases[] = {
        {"nothing", {}, {}},
        {"one texel inside a tile", {{20, 5, 0, 1}}, {{16, 0, 16, 32}}},
        {"colour without alpha counts too", {{20, 5, 9, 0}}, {{16, 0, 16, 32}}},
        {"a texel at a tile's edge counts the tile beside it", {{15, 20, 0, 255}}, {{0, 0, 32, 32}}},
        {"a texel at a corner counts four", {{16, 32, 0, 255}}, {{0, 0, 32, 40}}},
        {"the last tiles are cut at the image's edge", {{39, 39, 0, 255}}, {{32, 32, 8, 8}}},
        {"rows of one span join downwards", {{20, 5, 0, 1}, {20, 35, 0, 1}}, {{16, 0, 16, 40}}},
        {"rows of another span do not",
         {{20, 5, 0, 1}, {5, 35, 0, 1}, {20, 35, 0, 1}},
         {{16, 0, 16, 32}, {0, 32, 32, 8}}},
        {"apart in one row, two boxes", {{2, 2, 0, 1}, {36, 2, 0, 1}}, {{0, 0, 16, 32}, {32, 0, 8, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rgba = image(40, 40, c.texels);
        const ContentTiles tiles = engine::findContentTiles(rgba.data(), 40, 40);
        EXPECT_EQ(tiles.width, 40);
        EXPECT_EQ(tiles.height, 40);
        // The comparison includes order: upper rows come first, then left to right.
        EXPECT_EQ(tiles.boxes, c.boxes);
    }
}

TEST(ContentTilesTest, AMeshIsWorthDrawingOnlyOverLittleOfTheImage)
{
    // One texel marks a single 16 x 32 tile, 512 of 4096 texels or an eighth of the image.
    const auto sparse = image(64, 64, {{1, 1, 0, 255}});
    EXPECT_TRUE(engine::findContentTiles(sparse.data(), 64, 64).worthDrawing());
    const std::vector<std::uint8_t> full(64 * 64 * 4, 255);
    const ContentTiles whole = engine::findContentTiles(full.data(), 64, 64);
    EXPECT_DOUBLE_EQ(whole.coverage(), 1);
    EXPECT_FALSE(whole.worthDrawing());
    // An image without content has no boxes, and so no mesh worth drawing either.
    EXPECT_FALSE(engine::findContentTiles(image(64, 64, {}).data(), 64, 64).worthDrawing());
}

TEST(ContentTilesTest, AFileReadsBackAndOneThatDoesNotFitTheImageIsRefused)
{
    // The first two texels lie in neighbouring tiles of the top row and join; the third gives a
    // separate, cut tile. The file therefore carries two boxes, {0, 0, 32, 32} and {32, 32, 8, 8}.
    const auto rgba = image(40, 40, {{20, 5, 0, 1}, {5, 21, 0, 1}, {39, 39, 0, 1}});
    const ContentTiles tiles = engine::findContentTiles(rgba.data(), 40, 40);
    const auto read = engine::readContentTiles(engine::writeContentTiles(tiles), 40, 40);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->boxes, tiles.boxes);
    EXPECT_TRUE(engine::readContentTiles("tiles 40 40\r\n", 40, 40)) << "no boxes";

    std::string tooMany = "tiles 40 40\n";
    // The <= writes one box more than the limit. Each box fits the image, so the number of boxes
    // is the sole reason to refuse the file.
    for (std::size_t i = 0; i <= ContentTiles::kMostBoxes; ++i)
        tooMany += "0 0 1 1\n";
    // Covers a missing or wrong header, incomplete lines, negative or empty boxes, trailing text
    // and fractions. Boxes must also end inside the image: 32 + 16 = 48 is past 40. The longest
    // number does not fit in 64 bits, so parsing has to notice overflow.
    const char* refused[] = {
        "",
        "tiles 40\n",
        "tiles 41 40\n",
        "tiles 40 40\n0 0 16\n",
        "tiles 40 40\n-1 0 16 16\n",
        "tiles 40 40\n0 0 0 16\n",
        "tiles 40 40\n32 0 16 16\n",
        "tiles 40 40\n0 30 16 16\n",
        "tiles 40 40\n0 0 2147483647 16\n",
        "tiles 40 40\n0 0 99999999999999999999 16\n",
        "tiles 40 40\n0 0 16 16 x\n",
        "tiles 40 40\n0 0 1.5 16\n",
        "sheet 40 40\n",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::readContentTiles(text, 40, 40));
    }
    EXPECT_FALSE(engine::readContentTiles(tooMany, 40, 40));
}

// The quads' corners: position and texture coordinate.
struct Corner {
    float x, y, u, v;
};

std::vector<Corner> corners(const std::vector<engine::Vertex>& vertices)
{
    std::vector<Corner> out;
    for (const engine::Vertex& v : vertices)
        out.push_back({v.position.x, v.position.y, v.texCoord.x, v.texCoord.y});
    return out;
}

void expectCorners(const std::vector<Corner>& actual, const std::vector<Corner>& expected)
{
    // Keeps the indexing below in range. A failure here leaves this helper but not the test that
    // called it.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(actual[i].u, expected[i].u);
        EXPECT_FLOAT_EQ(actual[i].v, expected[i].v);
    }
}

TEST(ContentTilesTest, TheMeshCoversTheBoxesWhereTheScrolledTextureShowsThem)
{
    ContentTiles tiles;
    tiles.width = 64;
    tiles.height = 32;
    tiles.boxes = {{0, 16, 16, 16}}; // u 0 to 0.25, v 0.5 to 1: the bottom left
    // Two units per texel, so the 16 x 16 box becomes 32 x 32 units. Here y grows upwards while v
    // grows downwards, which puts v = 1 at y = 200.
    const engine::Rect area(100, 200, 128, 64);
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint16_t> indices;
    // Takes just the first count vertices, since the buffers are reused between calls and may be
    // longer than the latest mesh.
    auto written = [&](std::size_t count) {
        return corners(std::vector<engine::Vertex>(vertices.begin(), vertices.begin() + count));
    };

    std::size_t count = engine::writeContentMesh(tiles, area, {0, 0}, vertices, indices);
    expectCorners(written(count), {{100, 200, 0, 1}, {132, 200, 0.25f, 1},
                                   {100, 232, 0, 0.5f}, {132, 232, 0.25f, 0.5f}});
    // Two triangles per quad, sharing the edge between corners 1 and 2.
    EXPECT_EQ(std::vector<std::uint16_t>(indices.begin(), indices.begin() + 6),
              (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3}));

    // The shader samples fract(uv + scroll): texel u 0 to 0.25 shows at u 0.875 to 1 and 0 to
    // 0.125; v 0.5 to 1 at 0.25 to 0.75 (a scroll past one wraps round). Written over the last.
    count = engine::writeContentMesh(tiles, area, {0.125f, 1.25f}, vertices, indices);
    // Scrolling by 0.125 moves u 0 to 0.25 back across the left edge, so the box splits into two
    // quads; the right one starts at 100 + 0.875 x 128 = 212. The vertices carry unscrolled
    // coordinates, because the shader adds the scroll itself.
    expectCorners(written(count), {{100, 216, 0, 0.75f}, {116, 216, 0.125f, 0.75f},
                                   {100, 248, 0, 0.25f}, {116, 248, 0.125f, 0.25f},
                                   {212, 216, 0.875f, 0.75f}, {228, 216, 1, 0.75f},
                                   {212, 248, 0.875f, 0.25f}, {228, 248, 1, 0.25f}});
    // The second quad repeats the pattern with its indices moved on by 4.
    EXPECT_EQ(std::vector<std::uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));

    // A scroll that is no number draws the texture where it is.
    EXPECT_EQ(engine::writeContentMesh(tiles, area, {NAN, INFINITY}, vertices, indices), 4u);
}

} // namespace

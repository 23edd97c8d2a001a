// What the GLES2 backend does with a texture's pixels: a file texture's are dropped once they are
// on the GPU and read from the file again after a lost context; a texture the device cannot hold
// is refused (not drawn) rather than drawn black.
#include "render/RenderTestSupport.h"

#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace rendertest;

// The folder carries the process id, so test programs running at the same time do not write over
// or delete each other's files.
class TextureUploadTest : public OffscreenRenderTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function; the macro makes this
        // one stop as well.
        ASSERT_NO_FATAL_FAILURE(OffscreenRenderTest::SetUp());
        folder_ = fs::path(::testing::TempDir()) / ("texture-upload-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // The base goes first, so the folder is still there while the rendering side is taken
        // down.
        OffscreenRenderTest::TearDown();
        fs::remove_all(folder_);
    }
    // A PNG file of 8 x 8 cells, red | green over blue | white.
    std::string writeBlocks()
    {
        // Four cells of 8 x 8 make the 16 x 16 size passed to writePng. The check below is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        auto blocks = blockTexture(8, 8, 2, 2, {kRed, kGreen, kBlue, kWhite});
        std::string path = (folder_ / "blocks.png").string();
        EXPECT_TRUE(engine::writePng(path, 16, 16, blocks->pixels()));
        return path;
    }
    // The y axis points up, so the picture's top row is the one at y + 8: with x and y at 4, red
    // starts at (4, 12) and blue at (4, 4).
    static ExpectedImage blocksAt(int width, int height, int x, int y)
    {
        ExpectedImage expected(width, height, kBlack);
        expected.fill(x, y + 8, 8, 8, kRed);
        expected.fill(x + 8, y + 8, 8, 8, kGreen);
        expected.fill(x, y, 8, 8, kBlue);
        expected.fill(x + 8, y, 8, 8, kWhite);
        return expected;
    }
    fs::path folder_;
};

TEST_F(TextureUploadTest, AFileTextureDropsItsPixelsAfterUploadAndReloadsThemAfterAContextLoss)
{
    auto texture = engine::Texture2D::createWithImageFile(writeBlocks());
    ASSERT_TRUE(texture);
    // Unsmoothed cells keep hard edges, which the flat colours of the expected image need.
    texture->setAntiAlias(false);
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(4, 4);
    scene->addChild(sprite);
    ExpectedImage expected = blocksAt(frameWidth(), frameHeight(), 4, 4);

    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
    EXPECT_FALSE(texture->hasPixels()) << "the GPU holds them now";
    // The texture has no pixels in memory by now, so this frame can come only from what the first
    // one uploaded.
    EXPECT_TRUE(matches(drawFrame(), expected)) << "drawn from the uploaded copy";
    EXPECT_FALSE(texture->hasPixels());

    // With the GPU copy gone and the pixels dropped, the PNG is the only source left; it has to
    // exist until TearDown.
    backend().contextRecreated(); // every GL name is forgotten, as with a new context
    EXPECT_TRUE(matches(drawFrame(), expected)) << "decoded from the file again";
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(backend().refusedTextures(), 0u);
}

TEST_F(TextureUploadTest, PixelsMadeInMemoryAreKeptForTheNextContext)
{
    auto texture = blockTexture(8, 8, 2, 2, {kRed, kGreen, kBlue, kWhite});
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(20, 30);
    scene->addChild(sprite);
    ExpectedImage expected = blocksAt(frameWidth(), frameHeight(), 20, 30);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
    EXPECT_TRUE(texture->hasPixels()) << "nothing else could give them back";
    // The new context gets its copy from the pixels kept in memory, as there is no file behind
    // this texture.
    backend().contextRecreated();
    EXPECT_TRUE(matches(drawFrame(), expected));
}

TEST_F(TextureUploadTest, ATextureLargerThanTheDeviceTakesIsRefusedAndNotDrawn)
{
    // The value stays 0 if the query writes nothing, for instance with no current context, and the
    // next line then stops the test.
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    EXPECT_EQ(backend().maxTextureSize(), limit);
    // One row wider than the limit: small in memory, yet no GLES2 device can hold it.
    int wide = limit + 1;
    // With a limit of 4096 this is 4097 pixels in 16388 bytes. They are opaque white, so drawing
    // them would show against the red layer.
    auto texture = engine::Texture2D::createWithPixels(
        wide, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(wide) * 4, 255));
    ASSERT_TRUE(texture);

    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kRed, 64, 64));
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    // The scale stretches the wide x 1 strip to 64 x 64, so if it were drawn at all it would cover
    // the red layer.
    sprite->setScale(64.f / static_cast<float>(wide), 64);
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    auto small = blockTexture(8, 8, 2, 2, {kRed, kGreen, kBlue, kWhite});
    auto next = engine::Sprite::createWithTexture(small.get());
    next->setAnchorPoint({0, 0});
    next->setPosition(40, 40);
    scene->addChild(next);

    ExpectedImage expected(frameWidth(), frameHeight(), kRed);
    expected.fill(40, 48, 8, 8, kRed);
    expected.fill(48, 48, 8, 8, kGreen);
    expected.fill(40, 40, 8, 8, kBlue);
    expected.fill(48, 40, 8, 8, kWhite);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected))
        << "no black rectangle, and what follows is drawn";
    EXPECT_EQ(backend().refusedTextures(), 1u);
    // The sprite is still in the scene, so this frame meets the same refused texture a second
    // time.
    drawFrame();
    EXPECT_EQ(backend().refusedTextures(), 1u) << "refused once, not at every frame";

    // Pixels the device can hold make it drawable again.
    texture->updatePixels(1, 1, {0, 0, 255, 255});
    // The sprite still has the rectangle and scale of the wide strip. It needs the 1 x 1
    // rectangle, and a scale of 64 to cover 64 x 64 again.
    sprite->setTexture(texture.get());
    sprite->setTextureRect({0, 0, 1, 1});
    sprite->setScale(64);
    // The blue cell at (40, 40) needs no fill, because the background has the same colour.
    expected = ExpectedImage(frameWidth(), frameHeight(), kBlue);
    expected.fill(40, 48, 8, 8, kRed);
    expected.fill(48, 48, 8, 8, kGreen);
    expected.fill(48, 40, 8, 8, kWhite);
    EXPECT_TRUE(matches(drawFrame(), expected));
}

} // namespace

// The shader sprites drawn offscreen through GLES2 with the game's shader logic: a grey and a
// coloured GraySprite, and a SpriteFlow after one step.
#include "render/RenderTestSupport.h"
#include "services/WidgetTestSupport.h"

#include "game/services/GraySprite.h"
#include "game/services/SpriteFlow.h"

#include "engine/render/PngWriter.h"

namespace {

using engine::Color4B;
using gillwick::GraySprite;
using gillwick::SpriteFlow;
using namespace rendertest;

// Renders GraySprite and SpriteFlow offscreen and compares whole frames with images built from
// filled rectangles. A test makes a block texture, saves it as a PNG in a temporary asset folder,
// creates a sprite from that name and hands the scene to renderScene. SetUp writes the shaders and
// switches the asset root first, so that sprites created afterwards load from that folder.
class WidgetsRenderTest : public OffscreenRenderTest {
protected:
    void SetUp() override
    {
        // Returns at once if the base set-up fails. The asset path is then still empty, which
        // tells TearDown that there is no root to restore and no folder to delete.
        ASSERT_NO_FATAL_FAILURE(OffscreenRenderTest::SetUp());
        assets = std::filesystem::temp_directory_path() /
                 ("gillwick-widgets-render-" + std::to_string(::getpid()));
        std::filesystem::remove_all(assets);
        write("Shaders/example_greyScale.fsh", widgettest::kGreyShader);
        write("Shaders/flow.fsh", widgettest::kFlowShader);
        savedRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets.string());
    }
    void TearDown() override
    {
        OffscreenRenderTest::TearDown();
        if (!assets.empty()) {
            engine::FileUtils::getInstance().setAssetRoot(savedRoot);
            std::filesystem::remove_all(assets);
        }
    }
    void write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories((assets / name).parent_path());
        std::ofstream(assets / name, std::ios::binary) << bytes;
    }
    void writeImage(const std::string& name, const engine::Texture2D& texture)
    {
        // The sprite is created by file name, so this must run before its create() call.
        auto png = engine::encodePng(texture.getPixelsWide(), texture.getPixelsHigh(), texture.pixels());
        write(name, std::string(png.begin(), png.end()));
    }
    std::filesystem::path assets;
    std::string savedRoot;
};

// The grey level the shader gives a colour: its luminance times the rate, clamped.
Color4B greyOf(Color4B c, float rate)
{
    // Pure red at rate 1 gives 0.2126, and 0.2126 * 255 + 0.5 = 54.7 is cut to 54; the added 0.5
    // makes the cast round to nearest. A result above 1 ends at 255.
    float grey = (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255 * rate;
    auto v = static_cast<std::uint8_t>(std::min(1.f, grey) * 255 + 0.5f);
    return {v, v, v, 255};
}

TEST_F(WidgetsRenderTest, AGraySpriteShowsGreyThenItsOwnColours)
{
    // Top row red | green, bottom row blue | white, 8 x 8 cells.
    auto texture = blockTexture(8, 8, 2, 2, {kRed, kGreen, kBlue, kWhite});
    writeImage("blocks.png", *texture);
    auto scene = engine::Scene::create();
    auto grey = GraySprite::create("blocks.png");
    ASSERT_TRUE(grey);
    // Without smoothing, neighbouring blocks do not blend at their edges, so the frame can match
    // hard-edged rectangles.
    grey->getTexture()->setAntiAlias(false);
    grey->setAnchorPoint({0, 0});
    grey->setPosition(4, 4);
    scene->addChild(grey.get());
    auto coloured = GraySprite::create("blocks.png");
    coloured->setAnchorPoint({0, 0});
    coloured->setPosition(36, 4);
    coloured->setColored();
    scene->addChild(coloured.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    const float rate = GraySprite::kDefaultColorRate;
    // Here y counts upwards, so the texture's top row lands at 4 + 8 = 12 and its bottom row at 4.
    // The coloured sprite repeats the layout 32 to the right.
    expected.fill(4, 12, 8, 8, greyOf(kRed, rate));
    expected.fill(12, 12, 8, 8, greyOf(kGreen, rate));
    expected.fill(4, 4, 8, 8, greyOf(kBlue, rate));
    expected.fill(12, 4, 8, 8, greyOf(kWhite, rate));
    expected.fill(36, 12, 8, 8, kRed);
    expected.fill(44, 12, 8, 8, kGreen);
    expected.fill(36, 4, 8, 8, kBlue);
    expected.fill(44, 4, 8, 8, kWhite);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(WidgetsRenderTest, AGreyLevelBelowOneDarkensTheGrey)
{
    auto texture = blockTexture(8, 8, 1, 1, {kWhite});
    writeImage("white.png", *texture);
    auto scene = engine::Scene::create();
    auto grey = GraySprite::create("white.png");
    grey->getTexture()->setAntiAlias(false);
    grey->setAnchorPoint({0, 0});
    // White has a luminance of 1, so the expected grey is the rate itself, half of full
    // brightness.
    grey->setColorRate(0.5f);
    scene->addChild(grey.get());
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(0, 0, 8, 8, greyOf(kWhite, 0.5f));
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(WidgetsRenderTest, AFlowingSpriteShowsItsTextureShiftedAndWrapped)
{
    // Left half red, right half blue; 32 x 8.
    auto texture = blockTexture(16, 8, 2, 1, {kRed, kBlue});
    writeImage("strip.png", *texture);
    auto scene = engine::Scene::create();
    auto flow = SpriteFlow::create("strip.png");
    ASSERT_TRUE(flow);
    flow->getTexture()->setAntiAlias(false);
    flow->setAnchorPoint({0, 0});
    flow->setPosition(16, 16);
    // Rendering the scene already takes one step, so the first picture is shifted by 8: column x
    // of the sprite shows texel (x + 8) mod 32, and column 24 is where texel 0 comes round again.
    flow->setDelta({8, 0}); // a quarter of the width a frame
    scene->addChild(flow.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(16, 16, 8, 8, kRed);   // texels 8..15
    expected.fill(24, 16, 16, 8, kBlue); // texels 16..31
    expected.fill(40, 16, 8, 8, kRed);   // texels 0..7, wrapped round
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));

    // Two more steps: half a width further, the picture has turned round once.
    drawFrame();
    ExpectedImage later(frameWidth(), frameHeight(), kBlack);
    later.fill(16, 16, 8, 8, kBlue); // offset 24: texels 24..31
    later.fill(24, 16, 16, 8, kRed); // texels 0..15
    later.fill(40, 16, 8, 8, kBlue); // texels 16..23
    EXPECT_TRUE(matches(drawFrame(), later));
}

} // namespace

// A sprite drawn from its place on a shared page (premultiplied, through the premultiplying
// program) looks as the same sprite drawn from a texture of its own: normal and additive,
// translucent and tinted, scaled so that filtering mixes texels, over a coloured background.
#include "render/RenderTestSupport.h"

#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Colour and alpha both change from texel to texel, edges transparent.
std::vector<std::uint8_t> patterned(int w, int h)
{
    // Sized for four bytes a texel; all four are written below. The formulas suit small images: at
    // 8 x 8 red runs from 40 to 215, green from 220 down to 80, and inner alpha from 114 at (1, 1)
    // to 234 at (6, 6). A width above 9 would take red past 255 and wrap it.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(40 + x * 25);
            p[1] = static_cast<std::uint8_t>(220 - y * 20);
            p[2] = static_cast<std::uint8_t>((x * y * 7) % 256);
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            p[3] = edge ? 0 : static_cast<std::uint8_t>(90 + (x + y) * 12);
        }
    }
    return rgba;
}

class TexturePageDrawTest : public rendertest::OffscreenRenderTest {
protected:
    // The textures go before the base fixture does. folder_ is set in the test bodies, so it is
    // still empty when a test ends before reaching them, and then there is nothing to remove.
    void TearDown() override
    {
        engine::TextureCache::getInstance().removeAllTextures();
        rendertest::OffscreenRenderTest::TearDown();
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(TexturePageDrawTest, ASpriteFromAPageLooksAsFromATextureOfItsOwn)
{
    // The process id keeps test processes running at the same time out of each other's files.
    folder_ = fs::path(::testing::TempDir()) / ("texture-page-draw-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    const std::string file = (folder_ / "pattern.png").string();
    ASSERT_TRUE(engine::writePng(file, 8, 8, patterned(8, 8)));
    auto& cache = engine::TextureCache::getInstance();
    engine::RefPtr<engine::Texture2D> placed = cache.addImage(file);
    engine::RefPtr<engine::Texture2D> own = cache.addUnpackedImage(file);
    // Were both textures packed, or neither, the two halves of the frame would agree without
    // comparing anything.
    ASSERT_TRUE(placed && own && placed->page() && !own->page());

    struct Case {
        const char* what;
        engine::BlendFunc blend;
        std::uint8_t opacity;
        engine::Color3B tint;
    } cases[] = {
        {"normal", engine::BlendFunc::alphaNonPremultiplied(), 255, {255, 255, 255}},
        {"normal, translucent and tinted", engine::BlendFunc::alphaNonPremultiplied(), 150, {255, 180, 90}},
        {"additive", engine::BlendFunc::additive(), 255, {255, 255, 255}},
        {"additive, translucent", engine::BlendFunc::additive(), 120, {200, 255, 255}},
    };
    // Each case gets a new scene, so no sprite of an earlier blend lies under the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({30, 60, 120, 255}, 64, 64));
        for (engine::Texture2D* texture : {placed.get(), own.get()}) {
            auto sprite = engine::Sprite::createWithTexture(texture);
            ASSERT_TRUE(sprite);
            sprite->setBlendFunc(c.blend);
            sprite->setOpacity(c.opacity);
            sprite->setColor(c.tint);
            // 8 texels become 26.4 pixels, less than the 32 between the two positions, so the
            // sprites never overlap and each blends with the plain background alone.
            sprite->setScale(3.3f); // filtering mixes neighbouring texels
            // The positions differ by a whole 32 pixels, so both sprites are sampled at the same
            // fractions of a texel and can be compared pixel by pixel.
            sprite->setPosition({texture == placed ? 16.f : 48.f, 32});
            scene->addChild(sprite);
        }
        const rendertest::Image frame = renderScene(scene.get());
        int drawn = 0, worst = 0;
        for (int y = 16; y < 48; ++y) {
            for (int x = 0; x < 32; ++x) {
                // a is from the page's half and b is the same spot in the other half: (5, 20) is
                // held against (37, 20).
                const engine::Color4B a = frame.at(x, y), b = frame.at(x + 32, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // Counts pixels of the page's sprite that differ from the background colour given
                // to the LayerColor above; the two must stay equal.
                drawn += !(a == engine::Color4B{30, 60, 120, 255});
            }
        }
        // Two sprites that both failed to show would differ by 0 and pass the next check. The 6 x
        // 6 texels that are not transparent cover about 20 x 20 pixels, so 200 leaves ample room.
        EXPECT_GT(drawn, 200) << "the sprite shows";
        // Rounding: the vertex colour is premultiplied in 8 bits first.
        EXPECT_LE(worst, 2);
    }
}

// An image placed on a page after the page was drawn arrives on the device as a region: the
// images already there still draw, their files not read again.
TEST_F(TexturePageDrawTest, AnImageAddedAfterTheFirstFrameDrawsBesideTheOthers)
{
    folder_ = fs::path(::testing::TempDir()) / ("texture-page-add-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // The buffer is always 8 x 8, the size both writePng calls below must pass.
    auto solid = [](engine::Color4B c) {
        std::vector<std::uint8_t> rgba(8 * 8 * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
        return rgba;
    };
    const std::string red = (folder_ / "red.png").string(), green = (folder_ / "green.png").string();
    ASSERT_TRUE(engine::writePng(red, 8, 8, solid({255, 0, 0, 255})));
    ASSERT_TRUE(engine::writePng(green, 8, 8, solid({0, 255, 0, 255})));
    auto& cache = engine::TextureCache::getInstance();
    auto scene = engine::Scene::create();
    auto first = engine::Sprite::createWithTexture(cache.addImage(red));
    ASSERT_TRUE(first && first->getTexture()->page());
    first->setPosition({16, 32});
    scene->addChild(first);
    // This frame must come before the green image is added: it puts the page on the device with
    // red alone.
    EXPECT_EQ(renderScene(scene.get()).at(16, 32), (engine::Color4B{255, 0, 0, 255}));

    std::filesystem::remove(red); // read again, the red image would be gone
    auto second = engine::Sprite::createWithTexture(cache.addImage(green));
    // On a page of its own, green would draw without touching red's page, and the checks below
    // would prove nothing about adding to a drawn one.
    ASSERT_TRUE(second && second->getTexture()->page() == first->getTexture()->page());
    second->setPosition({48, 32});
    scene->addChild(second);
    const rendertest::Image frame = drawFrame();
    // Red can only come from what the device already held, as its file is gone.
    EXPECT_EQ(frame.at(16, 32), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(48, 32), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_FALSE(first->getTexture()->page()->hasPixels()) << "the device has them";
}

} // namespace

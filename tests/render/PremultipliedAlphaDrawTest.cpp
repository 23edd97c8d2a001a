// Whatever a node asks for, a texture's alpha counts once: a straight texture under a blend that
// expects premultiplied colours (ONE as source factor, as particle editors export soft glows)
// looks as the same texture under the matching straight blend, and a premultiplied one under a
// straight blend looks as its straight original.
#include "render/RenderTestSupport.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using engine::BlendFactor::One;
using engine::BlendFunc;

// A soft white dot: white everywhere, alpha falling from the middle to 0 at the edges (what a
// glow looks like in a straight file).
std::vector<std::uint8_t> softDot(int side, bool premultiplied)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    const float middle = (side - 1) / 2.f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::max(std::abs(x - middle), std::abs(y - middle)) / middle;
            const auto a = static_cast<std::uint8_t>(std::clamp(1 - d, 0.f, 1.f) * 255 + 0.5f);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            const std::uint8_t c = premultiplied ? a : 255;
            p[0] = c, p[1] = static_cast<std::uint8_t>(premultiplied ? a * 200 / 255 : 200);
            p[2] = static_cast<std::uint8_t>(premultiplied ? a * 40 / 255 : 40), p[3] = a;
        }
    }
    return rgba;
}

class PremultipliedAlphaDrawTest : public rendertest::OffscreenRenderTest {};

TEST_F(PremultipliedAlphaDrawTest, ATexturesAlphaCountsOnceUnderEveryBlend)
{
    auto straight = engine::Texture2D::createWithPixels(9, 9, softDot(9, false));
    auto premultiplied = engine::Texture2D::createWithPixels(9, 9, softDot(9, true), true);
    ASSERT_TRUE(straight && premultiplied);
    struct Case {
        const char* what;
        engine::Texture2D* texture;
        BlendFunc blend;
        BlendFunc reference; // on the straight texture
    } cases[] = {
        {"straight under (one, 1 - source alpha)", straight.get(), BlendFunc::alphaPremultiplied(),
         BlendFunc::alphaNonPremultiplied()},
        {"straight under (one, one)", straight.get(), {One, One}, BlendFunc::additive()},
        {"premultiplied under the normal blend", premultiplied.get(), BlendFunc::alphaNonPremultiplied(),
         BlendFunc::alphaNonPremultiplied()},
        {"premultiplied under the additive blend", premultiplied.get(), BlendFunc::additive(),
         BlendFunc::additive()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({30, 60, 120, 255}, 64, 64));
        for (int side = 0; side < 2; ++side) {
            auto sprite = engine::Sprite::createWithTexture(side == 0 ? c.texture : straight.get());
            ASSERT_TRUE(sprite);
            sprite->setBlendFunc(side == 0 ? c.blend : c.reference);
            sprite->setOpacity(200);
            sprite->setScale(3.3f);
            sprite->setPosition({side == 0 ? 16.f : 48.f, 32});
            scene->addChild(sprite);
        }
        const rendertest::Image frame = renderScene(scene.get());
        int worst = 0, background = 0;
        for (int y = 16; y < 48; ++y) {
            for (int x = 0; x < 32; ++x) {
                const engine::Color4B a = frame.at(x, y), b = frame.at(x + 32, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                background += a == engine::Color4B{30, 60, 120, 255};
            }
        }
        EXPECT_GT(background, 100) << "the transparent corners leave the background as it was";
        EXPECT_LE(worst, 3) << "rounding only";
    }
}

} // namespace

// A label drawn offscreen: each glyph's coverage from the atlas lands on the frame where the
// layout puts it, in the text colour times the node's colour, right-aligned in its box.
#include "render/RenderTestSupport.h"

#include "engine/render/font/FontAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <filesystem>

namespace {

using engine::Color4B;
using namespace rendertest;

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class LabelDrawTest : public OffscreenRenderTest {
protected:
    void TearDown() override
    {
        OffscreenRenderTest::TearDown();
        // The cache lives outside the fixture, so its atlases would otherwise stay for the next
        // test. They go after the base class has finished its own clean-up.
        engine::FontAtlasCache::removeAll();
    }
};

TEST_F(LabelDrawTest, GlyphCoverageIsDrawnInTheTextColourAtTheLaidOutPlace)
{
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    constexpr float kBox = 56;
    auto label = engine::Label::createWithTTF("Ag", kFont, 24, kBox, engine::TextHAlignment::Right);
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(4, 4);
    label->setTextColor({255, 255, 0, 255});
    label->setColor({255, 128, 255}); // halves the green
    auto scene = engine::Scene::create();
    scene->addChild(label.get());
    Image frame = renderScene(scene.get());

    // The same path and size as the label's give the same cached atlas, so the expected pixels are
    // read from the glyphs that were drawn.
    engine::FontAtlas* font = engine::FontAtlasCache::get(kFont, 24);
    const engine::Glyph& a = font->glyph(U'A');
    const engine::Glyph& g = font->glyph(U'g');
    float lineWidth = a.advance + font->kerning(a, g) + g.advance;
    // Right-aligned: the line's pen ends at the box's right edge.
    float pen = 4 + std::round(kBox - lineWidth);
    // y grows upwards, so the baseline of the single line lies one ascender below the top of the
    // box, whose bottom is at y 4.
    float baseline = 4 + label->getContentSize().height - font->ascender();
    const auto& atlas = font->texture()->pixels();
    int atlasWidth = font->textureWidth();

    ExpectedImage expected(frameWidth(), frameHeight(), {0, 0, 0, 255});
    int inked = 0;
    auto paint = [&](const engine::Glyph& glyph, float penX) {
        int x0 = static_cast<int>(penX) + glyph.bearingX;
        // This is the edge above the glyph's first row. With a baseline of 10 and a bearing of 17
        // it is 27, and row 0 lands on y 26.
        int top = static_cast<int>(baseline) + glyph.bearingY;
        for (int row = 0; row < glyph.height; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                // The atlas holds four bytes per pixel, and the coverage is read from the fourth,
                // the alpha.
                std::uint8_t coverage =
                    atlas[(static_cast<std::size_t>(glyph.atlasY + row) * atlasWidth + glyph.atlasX + col) *
                              4 +
                          3];
                // Without coverage or with full coverage no rounding is involved, so those pixels
                // must match exactly.
                int tolerance = (coverage == 0 || coverage == 255) ? kExact : kBlended;
                expected.set(x0 + col, top - 1 - row, blendOver({0, 0, 0, 255}, {255, 128, 0, coverage}),
                             tolerance);
                inked += coverage > 0;
            }
        }
    };
    paint(a, pen);
    paint(g, pen + a.advance + font->kerning(a, g));
    // Without this check, blank glyphs would compare as equal to an empty frame and the test would
    // pass.
    ASSERT_GT(inked, 40);
    EXPECT_TRUE(matches(frame, expected));
}

} // namespace

// The pixels a frame blends: each triangle's area in framebuffer pixels, cut at the frame and at
// its scissor; triangles drawn without blending, or with a vertex that is no number, count none.
#include "engine/render/FillCount.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Quad;
using engine::Renderer;

// Gives quads to a Renderer whose frame is begun but not ended, then compares the blended area
// reported for them with areas worked out by hand. Both tests keep one order: set the viewport,
// begin the frame, add quads, measure. quadAt builds their white quads from a bottom-left corner
// with y pointing up, so texture v is 1 along the bottom edge and 0 along the top.
Quad quadAt(float x, float y, float w, float h)
{
    const engine::Color4B white{255, 255, 255, 255};
    Quad q;
    q.bottomLeft = {{x, y}, white, {0, 1}};
    q.bottomRight = {{x + w, y}, white, {1, 1}};
    q.topLeft = {{x, y + h}, white, {0, 0}};
    q.topRight = {{x + w, y + h}, white, {1, 0}};
    return q;
}

TEST(FillCountTest, TrianglesCountTheirAreaInsideTheFrameAndTheScissor)
{
    auto texture = engine::Texture2D::createWithPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    const BlendFunc normal = BlendFunc::alphaNonPremultiplied();
    struct Case {
        const char* what;
        Quad quad;
        BlendFunc blend;
        float scale;
        bool scissored;
        // Expected area in frame pixels. The quad at (60, 50) keeps 4 of its 10 columns and 14 of
        // its 20 rows inside the 64 x 64 frame.
        double pixels;
    } cases[] = {
        {"inside", quadAt(10, 10, 10, 20), normal, 1, false, 200},
        {"additive blends too", quadAt(10, 10, 10, 20), BlendFunc::additive(), 1, false, 200},
        {"without blending", quadAt(10, 10, 10, 20), BlendFunc::disable(), 1, false, 0},
        {"half off the left", quadAt(-5, 10, 10, 20), normal, 1, false, 100},
        {"off the top right corner", quadAt(60, 50, 10, 20), normal, 1, false, 4 * 14},
        {"over the whole frame and more", quadAt(-100, -100, 300, 300), normal, 1, false, 64 * 64},
        {"off the frame", quadAt(70, 10, 10, 20), normal, 1, false, 0},
        {"in pixels, not points", quadAt(10, 10, 10, 10), normal, 2, false, 400},
        {"cut by the scissor", quadAt(0, 0, 30, 30), normal, 1, true, 10 * 10},
        {"no number", quadAt(NAN, 10, 10, 20), normal, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renderer renderer;
        engine::Viewport viewport;
        viewport.frameSize = {64, 64};
        // The design shrinks as the scale grows, so the frame stays 64 pixels wide. At scale 2 it
        // is 32 points, and a 10 x 10 quad covers 20 x 20 = 400 pixels.
        viewport.designSize = {64 / c.scale, 64 / c.scale};
        viewport.scaleX = viewport.scaleY = c.scale;
        renderer.setViewport(viewport);
        renderer.beginFrame();
        // Spans 20 to 60 on both axes, so the quad from 0 to 30 keeps only 20 to 30: 10 x 10.
        if (c.scissored) renderer.pushScissor(engine::Rect(20, 20, 40, 40));
        renderer.addQuad(c.quad, texture.get(), c.blend);
        EXPECT_NEAR(engine::blendedPixels(renderer), c.pixels, 1e-3);
        EXPECT_NEAR(engine::blendedScreens(renderer), c.pixels / (64 * 64), 1e-6);
    }
}

TEST(FillCountTest, OverlappingTrianglesCountEachTime)
{
    auto texture = engine::Texture2D::createWithPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    Renderer renderer;
    engine::Viewport viewport;
    viewport.frameSize = viewport.designSize = {64, 64};
    renderer.setViewport(viewport);
    renderer.beginFrame();
    for (int i = 0; i < 3; ++i)
        renderer.addQuad(quadAt(0, 0, 32, 32), texture.get(), BlendFunc::alphaPremultiplied());
    // A quad without a texture counts as well: 64 x 32 = 2048 on top of 3 x 1024 gives 5120.
    renderer.addQuad(quadAt(0, 32, 64, 32), nullptr, BlendFunc::alphaNonPremultiplied());
    EXPECT_NEAR(engine::blendedPixels(renderer), 3 * 32 * 32 + 64 * 32, 1e-3);
}

} // namespace

// The one rule for premultiplied alpha, case by case: which blends take colours as they are, what
// a straight or a premultiplied texture then needs, and which draws share a page's batches.
#include "engine/render/AlphaRule.h"

#include <gtest/gtest.h>

namespace {

using engine::AlphaInput;
using engine::AlphaPlan;
using engine::BlendFunc;
namespace F = engine::BlendFactor;

// A source factor of source alpha multiplies the colour during blending, so straight colours go in
// unchanged. The other source factors here do not, so the alpha has to be multiplied in
// beforehand, and just once: a texture already premultiplied must not be multiplied again.
TEST(AlphaRuleTest, EachTextureAndBlendGetsItsAlphaCountedOnce)
{
    // The list covers blends that apply source alpha themselves (normal, additive) and blends that
    // do not (the rest).
    const BlendFunc normal = BlendFunc::alphaNonPremultiplied(), pma = BlendFunc::alphaPremultiplied(),
                    additive = BlendFunc::additive(), ones{F::One, F::One},
                    screenLike{F::OneMinusDstColor, F::One}, multiply{F::DstColor, F::OneMinusSrcAlpha},
                    opaque = BlendFunc::disable();
    // On a page, additive becomes (one, 1 - sa) with the alpha sent as zero, so it can share
    // batches with normal draws. A straight 200 at half alpha is premultiplied to 100; over 50 it
    // gives 100 + 50 x (1 - 0) = 150, the same as additive. A draw with its own program gets
    // neither the zeroed alpha nor the texture multiplication.
    struct Case {
        const char* what;
        AlphaInput in;
        AlphaPlan out;
    } cases[] = {
        // textured, premultiplied, on a page, own program, blend -> blend, colour, texture, zero alpha
        {"straight, normal", {true, false, false, false, normal}, {normal, false, false, false}},
        {"straight, additive", {true, false, false, false, additive}, {additive, false, false, false}},
        {"straight under (one, 1 - sa): a soft glow", {true, false, false, false, pma}, {pma, true, true, false}},
        {"straight under (one, one)", {true, false, false, false, ones}, {ones, true, true, false}},
        {"straight under (1 - dst colour, one)", {true, false, false, false, screenLike},
         {screenLike, true, true, false}},
        {"straight, multiply", {true, false, false, false, multiply}, {multiply, true, true, false}},
        {"straight, opaque", {true, false, false, false, opaque}, {opaque, true, true, false}},
        {"straight under one, a program of its own", {true, false, false, true, pma}, {pma, true, false, false}},
        {"straight on a page, normal", {true, false, true, false, normal}, {pma, true, true, false}},
        {"straight on a page, additive", {true, false, true, false, additive}, {pma, true, true, true}},
        {"straight on a page, a program of its own", {true, false, true, true, normal}, {normal, false, false, false}},
        {"premultiplied, normal", {true, true, false, false, normal}, {pma, true, false, false}},
        {"premultiplied, (one, 1 - sa)", {true, true, false, false, pma}, {pma, true, false, false}},
        {"premultiplied, additive", {true, true, false, false, additive}, {pma, true, false, true}},
        {"premultiplied, additive, a program of its own", {true, true, false, true, additive},
         {ones, true, false, false}},
        {"premultiplied, multiply", {true, true, false, false, multiply}, {multiply, true, false, false}},
        {"untextured, normal", {false, false, false, false, normal}, {normal, false, false, false}},
        {"untextured under one", {false, false, false, false, pma}, {pma, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AlphaPlan plan = engine::planAlpha(c.in);
        // Compared field by field, so a failure names the part of the plan that differs, and the
        // trace names the case.
        EXPECT_EQ(plan.blend, c.out.blend);
        EXPECT_EQ(plan.premultiplyColour, c.out.premultiplyColour);
        EXPECT_EQ(plan.premultiplyTexture, c.out.premultiplyTexture);
        EXPECT_EQ(plan.zeroAlpha, c.out.zeroAlpha);
    }
}

} // namespace

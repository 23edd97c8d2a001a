/*
 * Checks affine transforms by sending points and rectangles through them: the order in which a
 * product applies its parts, the way back through the inverse, transforms that cannot be inverted,
 * and the upright box around a turned rectangle.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

using engine::AffineTransform;
using engine::Vec2;

TEST(AffineTransform, ComposesRightToLeftAndInverts)
{
    AffineTransform move = AffineTransform::translation(10, 20);
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    // The right-hand factor acts first: (1, 1) is scaled to (2, 3) and then moved to (12, 23). The
    // other order would give (22, 63).
    Vec2 p = (move * scale).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    Vec2 back = (move * scale).inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(AffineTransform, AFlatTransformBringsNoPointIntoItsSpace)
{
    // Each has a determinant of zero, the last one because 1 * 4 - 2 * 2 = 0, so there is no true
    // inverse.
    const AffineTransform flat[] = {{0, 0, 0, 0, 320, 320}, {0, 0, 0, 1, 5, 5}, {1, 2, 2, 4, 0, 0}};
    for (const AffineTransform& t : flat) {
        Vec2 p = t.inverse().apply({40, 40});
        // A hit test through such an inverse must miss, even with a rectangle reaching a billion
        // units each way.
        EXPECT_FALSE(engine::Rect(-1e9f, -1e9f, 2e9f, 2e9f).containsPoint(p)) << p.x << "," << p.y;
    }
}

TEST(AffineTransform, BoundsARotatedRect)
{
    AffineTransform quarterTurn{0, 1, -1, 0, 0, 0}; // 90 degrees counter-clockwise
    engine::Rect r = quarterTurn.applyToRect({0, 0, 4, 2});
    // The corner (4, 0) goes to (0, 4) and (0, 2) goes to (-2, 0), so the box starts at x = -2 and
    // its width and height have changed places.
    EXPECT_FLOAT_EQ(r.origin.x, -2);
    EXPECT_FLOAT_EQ(r.origin.y, 0);
    EXPECT_FLOAT_EQ(r.size.width, 2);
    EXPECT_FLOAT_EQ(r.size.height, 4);
}

} // namespace

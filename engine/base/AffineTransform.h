// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "engine/base/Geometry.h"

#include <cmath>
#include <limits>

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since moving the plane does not change a direction or a distance.
    Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * other)(p) == this(other(p)): apply `other` first.
    AffineTransform operator*(const AffineTransform& o) const
    {
        // For example, translation(5, 0) times a scale by 2 takes (1, 0) to (2, 0) and then to (7,
        // 0).
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // False for a transform that flattens the plane (a scale of 0).
    bool isInvertible() const
    {
        float det = a * d - b * c;
        return det != 0 && std::isfinite(det);
    }

    // A transform that flattens the plane has no inverse: every point maps to NaN, so a point
    // brought into its space lies in no rectangle and a hit test misses.
    AffineTransform inverse() const
    {
        float det = a * d - b * c;
        if (!isInvertible()) {
            constexpr float nan = std::numeric_limits<float>::quiet_NaN();
            return {nan, nan, nan, nan, nan, nan};
        }
        float inv = 1.f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    Rect applyToRect(const Rect& r) const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

// Returns the upright box around all four moved corners, since under rotation any of them can be
// outermost. A quarter turn (a=0, b=1, c=-1, d=0) takes the rect at (0, 0) sized 2 by 1 to one at
// (-1, 0) sized 1 by 2.
inline Rect AffineTransform::applyToRect(const Rect& r) const
{
    Vec2 p0 = apply({r.minX(), r.minY()});
    Vec2 p1 = apply({r.maxX(), r.minY()});
    Vec2 p2 = apply({r.minX(), r.maxY()});
    Vec2 p3 = apply({r.maxX(), r.maxY()});
    float x0 = std::fmin(std::fmin(p0.x, p1.x), std::fmin(p2.x, p3.x));
    float x1 = std::fmax(std::fmax(p0.x, p1.x), std::fmax(p2.x, p3.x));
    float y0 = std::fmin(std::fmin(p0.y, p1.y), std::fmin(p2.y, p3.y));
    float y1 = std::fmax(std::fmax(p0.y, p1.y), std::fmax(p2.y, p3.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine

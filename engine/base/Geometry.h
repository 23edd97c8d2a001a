// Plain 2D value types: points and vectors, sizes, rectangles.
#pragma once

#include <cmath>

namespace engine {

// The compound assignments change the vector in place and return it for chaining; the other
// operators build a new value. Equality compares floats exactly, so results that differ only by
// rounding are unequal.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Mathematical angle of the vector, radians counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    // The length test keeps a zero vector from dividing by zero: it comes back as (0, 0), not NaN.
    // A vector (3, 4) has length 5 and gives (0.6, 0.8).
    Vec2 normalized() const
    {
        float len = length();
        return len > 0 ? *this / len : Vec2{};
    }
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

// The origin is the corner with the smallest x and y as long as the size is not negative. Nothing
// normalizes a negative width: maxX() then lies below minX(), and containsPoint() is false for
// every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midY() const { return origin.y + size.height * 0.5f; }

    // The edges count as inside, so a point on the border shared by two adjacent rectangles is in
    // both.
    bool containsPoint(Vec2 p) const
    {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Looks for a gap on either axis and negates the result. The comparisons are strict, so
    // touching is enough: (0, 0, 10, 10) and (10, 0, 5, 5) intersect.
    bool intersectsRect(const Rect& o) const
    {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect unionWith(const Rect& o) const;
};

// An empty rectangle still pulls the result out to its origin. (0, 0, 10, 10) with (20, 5, 10, 10)
// spans x 0 to 30 and y 0 to 15, giving (0, 0, 30, 15).
inline Rect Rect::unionWith(const Rect& o) const
{
    float x0 = std::fmin(minX(), o.minX());
    float y0 = std::fmin(minY(), o.minY());
    float x1 = std::fmax(maxX(), o.maxX());
    float y1 = std::fmax(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine

/*
 * Measures blended fill by geometry, without drawing anything. Each triangle of a batch that
 * blends is moved into framebuffer pixels, cut to the scissor and the frame, and the area left is
 * added up. Triangles that overlap each count in full, as each is blended over the last. The frame
 * is read through the renderer's accessors, which first bring every batch's vertices and indices
 * together.
 */
#include "engine/render/FillCount.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Point {
    float x, y;
};

// At most 3 + 4 corners after clipping a triangle by a rectangle's four sides.
struct Polygon {
    Point points[8];
    int count = 0;
};

// Keeps the part of `in` on the side of an edge where `inside` holds; `cross` gives where the
// segment from a to b meets the edge.
template <typename Inside, typename Cross>
Polygon clipEdge(const Polygon& in, Inside inside, Cross cross)
{
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const Point a = in.points[i], b = in.points[(i + 1) % in.count];
        const bool ina = inside(a), inb = inside(b);
        // Kept corners and crossings come out in the order they lie round the outline, which
        // area() depends on.
        if (ina) out.points[out.count++] = a;
        // A crossing is worked out only between corners on different sides of the edge, so the
        // divisions in atX and atY never have a zero divisor.
        if (ina != inb && out.count < 8) out.points[out.count++] = cross(a, b);
    }
    return out;
}

// The shoelace sum, made positive so that winding does not matter. Corners (0, 0), (4, 0) and (0,
// 2) sum to 8, an area of 4.
double area(const Polygon& p)
{
    double twice = 0;
    for (int i = 0; i < p.count; ++i) {
        const Point a = p.points[i], b = p.points[(i + 1) % p.count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

double clippedArea(Point a, Point b, Point c, float x0, float y0, float x1, float y1)
{
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // NaN fails every comparison and counts nothing.
    if (!(minX < x1 && maxX > x0 && minY < y1 && maxY > y0)) return 0;
    Polygon p;
    p.points[0] = a;
    p.points[1] = b;
    p.points[2] = c;
    p.count = 3;
    // A triangle wholly inside needs no cutting.
    if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) return area(p);
    auto atX = [](float x) {
        return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    // Each cut works on the result of the one before. A polygon that has lost all its corners
    // passes through the rest unchanged.
    p = clipEdge(p, [x0](Point q) { return q.x >= x0; }, atX(x0));
    p = clipEdge(p, [x1](Point q) { return q.x <= x1; }, atX(x1));
    p = clipEdge(p, [y0](Point q) { return q.y >= y0; }, atY(y0));
    p = clipEdge(p, [y1](Point q) { return q.y <= y1; }, atY(y1));
    return p.count >= 3 ? area(p) : 0;
}

} // namespace

double blendedPixels(const Renderer& frame)
{
    const Viewport& v = frame.viewport();
    const std::vector<Vertex>& vertices = frame.vertices();
    const std::vector<std::uint16_t>& indices = frame.indices();
    auto pixel = [&v](Vec2 p) { return Point{v.offset.x + p.x * v.scaleX, v.offset.y + p.y * v.scaleY}; };
    double total = 0;
    for (const DrawBatch& batch : frame.batches()) {
        // Such a batch overwrites what is there instead of blending, so it adds no blended pixels.
        if (batch.blend == BlendFunc::disable()) continue;
        float x0 = 0, y0 = 0, x1 = v.frameSize.width, y1 = v.frameSize.height;
        if (batch.scissor >= 0) {
            const Rect& s = frame.scissors()[static_cast<std::size_t>(batch.scissor)];
            const Point low = pixel(s.origin), high = pixel({s.maxX(), s.maxY()});
            // Low and high are sorted first because a negative viewport scale would swap them.
            x0 = std::max(x0, std::min(low.x, high.x));
            x1 = std::min(x1, std::max(low.x, high.x));
            y0 = std::max(y0, std::min(low.y, high.y));
            y1 = std::min(y1, std::max(low.y, high.y));
        }
        for (std::uint32_t i = 0; i + 2 < batch.indexCount; i += 3) {
            // Indices count from the batch's first vertex, not from the start of the buffer.
            const std::uint16_t* t = indices.data() + batch.firstIndex + i;
            const Vertex* base = vertices.data() + batch.firstVertex;
            total += clippedArea(pixel(base[t[0]].position), pixel(base[t[1]].position),
                                 pixel(base[t[2]].position), x0, y0, x1, y1);
        }
    }
    return total;
}

double blendedScreens(const Renderer& frame)
{
    const Viewport& v = frame.viewport();
    const double screen = static_cast<double>(v.frameSize.width) * v.frameSize.height;
    // A frame with no area gives 0 instead of a division by zero.
    return screen > 0 ? blendedPixels(frame) / screen : 0;
}

} // namespace engine

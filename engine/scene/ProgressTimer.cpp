/*
 * Draws a sprite's image cut to a pie slice. The percentage becomes an angle, outline() walks the
 * sprite's rectangle from twelve o'clock to that angle, and draw() turns the resulting points into
 * a triangle fan around the midpoint. Positions and texture coordinates come from the sprite's
 * local quad at each draw, so changes to the sprite show without telling the timer.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717959f;

// Angle of `v` measured from straight up, clockwise (or counter-clockwise), in [0, 2 pi).
float sweepAngle(Vec2 v, bool counterClockwise)
{
    // Passing x before y puts zero at straight up: (1, 0) gives a quarter turn, and (-1, 0) gives
    // minus a quarter, which the next line lifts to three quarters. Negating x mirrors the sweep.
    float a = std::atan2(counterClockwise ? -v.x : v.x, v.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from `from` (inside `r`) along `dir` leaves the rectangle.
Vec2 exitPoint(Vec2 from, Vec2 dir, const Rect& r)
{
    // The nearest side the ray heads for decides. A zero component is left out, which avoids
    // dividing by zero, and a zero direction leaves t infinite, so the start point itself is
    // returned.
    float t = INFINITY;
    if (dir.x > 0) t = std::min(t, (r.maxX() - from.x) / dir.x);
    if (dir.x < 0) t = std::min(t, (r.minX() - from.x) / dir.x);
    if (dir.y > 0) t = std::min(t, (r.maxY() - from.y) / dir.y);
    if (dir.y < 0) t = std::min(t, (r.minY() - from.y) / dir.y);
    if (!std::isfinite(t)) t = 0;
    return from + dir * t;
}

Vec2 lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}

} // namespace

RefPtr<ProgressTimer> ProgressTimer::create(Borrowed<Sprite> sprite)
{
    auto timer = RefPtr<ProgressTimer>::adopt(new ProgressTimer());
    return timer->initWithSprite(sprite) ? timer : nullptr;
}

bool ProgressTimer::initWithSprite(Borrowed<Sprite> sprite)
{
    if (!sprite || !init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Borrowed<Sprite> sprite)
{
    sprite_ = sprite;
    // A null sprite leaves the old content size in place; outline() and draw() then yield nothing.
    if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage)
{
    // NaN is caught first because clamp's comparisons would let it through.
    percentage_ = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint)
{
    midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

// Returns 0 or at least three points. The most is seven: the midpoint, the top point, four corners
// and the end of the slice.
int ProgressTimer::outline(Vec2* points) const
{
    if (!sprite_ || percentage_ <= 0) return 0;
    const Quad& quad = sprite_->localQuad();
    Rect box(quad.bottomLeft.position, Size(quad.topRight.position.x - quad.bottomLeft.position.x,
                                            quad.topRight.position.y - quad.bottomLeft.position.y));
    if (box.size.width <= 0 || box.size.height <= 0) return 0;

    Vec2 mid{box.minX() + box.size.width * midpoint_.x, box.minY() + box.size.height * midpoint_.y};
    float end = kTwoPi * percentage_ / 100.f;
    // Corners in the order the sweep meets them.
    Vec2 corners[4];
    if (!reverse_) {
        corners[0] = {box.maxX(), box.maxY()};
        corners[1] = {box.maxX(), box.minY()};
        corners[2] = {box.minX(), box.minY()};
        corners[3] = {box.minX(), box.maxY()};
    } else {
        corners[0] = {box.minX(), box.maxY()};
        corners[1] = {box.minX(), box.minY()};
        corners[2] = {box.maxX(), box.minY()};
        corners[3] = {box.maxX(), box.maxY()};
    }

    int n = 0;
    points[n++] = mid;
    points[n++] = {mid.x, box.maxY()};
    for (const Vec2& corner : corners) {
        Vec2 v = corner - mid;
        // A midpoint lying on a corner has no direction to it, and the fan already starts there.
        if (v.x == 0 && v.y == 0) continue;
        // At 50 percent with a centred midpoint in a square, the first two corners lie at 1/8 and
        // 3/8 of a turn and are kept; with the end point that makes five points.
        if (sweepAngle(v, reverse_) < end) points[n++] = corner;
    }
    Vec2 dir{std::sin(end) * (reverse_ ? -1.f : 1.f), std::cos(end)};
    // A full turn reuses the exact top point, so rounding in sine and cosine cannot leave a sliver
    // open.
    points[n++] = percentage_ >= 100 ? Vec2{mid.x, box.maxY()} : exitPoint(mid, dir, box);
    return n;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!sprite_ || !sprite_->getTexture()) return;
    Vec2 points[kMaxOutlinePoints];
    int n = outline(points);
    if (n < 3) return;

    const Color3B& own = getDisplayedColor();
    const Color3B& tint = sprite_->getColor();
    // Multiplies two 0 to 255 values with rounding; 255 leaves the other unchanged, as (255 * 200
    // + 127) / 255 = 200.
    auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    Color4B color{mul(own.r, tint.r), mul(own.g, tint.g), mul(own.b, tint.b),
                  mul(getDisplayedOpacity(), sprite_->getOpacity())};
    if (color.a == 0) return;
    Texture2D* texture = sprite_->getTexture();
    BlendFunc blend = sprite_->getBlendFunc();

    // Texture coordinates follow the sprite's quad, so trimmed and rotated frames come out right.
    const Quad& quad = sprite_->localQuad();
    Vec2 origin = quad.bottomLeft.position;
    float w = quad.topRight.position.x - origin.x;
    float h = quad.topRight.position.y - origin.y;
    Vertex vertices[kMaxOutlinePoints];
    for (int i = 0; i < n; ++i) {
        // The width and height cannot be zero here, as outline() returns no points for an empty
        // rectangle.
        float s = (points[i].x - origin.x) / w;
        float t = (points[i].y - origin.y) / h;
        // Blends along the bottom and top edges by s, then between them by t, so whatever way the
        // corners map into the texture is kept.
        Vec2 bottom = lerp(quad.bottomLeft.texCoord, quad.bottomRight.texCoord, s);
        Vec2 top = lerp(quad.topLeft.texCoord, quad.topRight.texCoord, s);
        vertices[i] = {nodeToWorld.apply(points[i]), color, lerp(bottom, top, t)};
    }
    std::uint16_t indices[(kMaxOutlinePoints - 2) * 3];
    int m = 0;
    // The fan shares point 0, the midpoint. Five points give 0 1 2, 0 2 3 and 0 3 4; seven fill
    // the array with 15 indices.
    for (int i = 1; i + 1 < n; ++i) {
        indices[m++] = 0;
        indices[m++] = static_cast<std::uint16_t>(i);
        indices[m++] = static_cast<std::uint16_t>(i + 1);
    }
    renderer.addTriangles(vertices, static_cast<std::uint32_t>(n), indices, static_cast<std::uint32_t>(m),
                          texture, blend, sprite_->getProgramState());
}

} // namespace engine

/*
 * Draws a fading ribbon behind a moving node. Each update() ages the recorded points, drops the
 * expired ones and records the node's position if it has moved far enough; draw() turns the points
 * into a strip of triangles. points_ and fades_ run in parallel, oldest first, and must be changed
 * together. The points are in the parent's space, so visit() saves the parent's transform for
 * draw() to use. The buffers are sized once, in initWithFade().
 */
#include "engine/scene/MotionStreak.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Enough points for the fade time at a fast display's frame rate.
constexpr float kMaxPointsPerSecond = 240;
// Bounds the memory for long fades and keeps vertex numbers within 16 bits: with the two extra
// points, 4098 points make 8196 vertices.
constexpr int kMaxCapacity = 4096;
} // namespace

RefPtr<MotionStreak> MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                          const Color3B& color, const std::string& textureFile)
{
    auto streak = RefPtr<MotionStreak>::adopt(new MotionStreak());
    return streak->initWithFade(fadeSeconds, minSegment, strokeWidth, color, textureFile) ? streak : nullptr;
}

RefPtr<MotionStreak> MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                          const Color3B& color, Borrowed<Texture2D> texture)
{
    auto streak = RefPtr<MotionStreak>::adopt(new MotionStreak());
    return streak->initWithFade(fadeSeconds, minSegment, strokeWidth, color, texture) ? streak : nullptr;
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Borrowed<Texture2D> texture)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    // update() divides by this value.
    if (!(fadeSeconds > 0) || !init()) return false;
    fadeSeconds_ = fadeSeconds;
    minSegment_ = std::max(0.f, minSegment);
    strokeWidth_ = strokeWidth;
    texture_ = texture;
    setColor(color);
    // The limit is applied while the value is still a float, so a huge fade time cannot overflow
    // the conversion to int.
    float wanted = std::ceil(std::min(fadeSeconds * kMaxPointsPerSecond, static_cast<float>(kMaxCapacity)));
    // A fade of 0.5 seconds asks for 120 points and gets a capacity of 122.
    capacity_ = std::max(2, static_cast<int>(wanted) + 2);
    points_.reserve(static_cast<std::size_t>(capacity_));
    fades_.reserve(static_cast<std::size_t>(capacity_));
    // Two vertices for each point and six indices for each gap between points: 122 points need 244
    // vertices and 726 indices. draw() writes into these arrays without growing them.
    vertices_.resize(static_cast<std::size_t>(capacity_) * 2);
    indices_.resize(static_cast<std::size_t>(capacity_ - 1) * 6);
    scheduleUpdate();
    return true;
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureFile)
{
    // With an empty name the ribbon is built without a texture.
    RefPtr<Texture2D> texture = textureFile.empty() ? nullptr : TextureCache::getInstance().addImage(textureFile);
    return initWithFade(fadeSeconds, minSegment, strokeWidth, color, texture);
}

BlendFunc MotionStreak::getBlendFunc() const
{
    // A blend function that was set explicitly wins; otherwise the choice follows how the texture
    // stores its alpha.
    if (blendSet_) return blend_;
    return texture_ && texture_->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                         : BlendFunc::alphaNonPremultiplied();
}

// Forgets the trail, for example after moving the node to a distant place, where the next update()
// would otherwise join the old and new positions.
void MotionStreak::reset()
{
    points_.clear();
    fades_.clear();
}

void MotionStreak::update(float dt)
{
    // Fade, and drop the points that are gone (they are the oldest, at the front).
    float step = dt / fadeSeconds_;
    std::size_t gone = 0;
    for (std::size_t i = 0; i < fades_.size(); ++i) {
        fades_[i] -= step;
        // Points are added at the back with a full fade of 1 and all lose the same step, so the
        // expired ones form a run at the front and the last one found gives its length.
        if (fades_[i] <= 0) gone = i + 1;
    }
    if (gone > 0) {
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(gone));
        fades_.erase(fades_.begin(), fades_.begin() + static_cast<std::ptrdiff_t>(gone));
    }

    Vec2 here = getPosition();
    // Points closer than the minimum segment are skipped, but the ageing above has already
    // happened, so the trail of a resting node still fades away.
    if (!points_.empty() && points_.back().distance(here) < minSegment_) return;
    // Needed when the minimum segment is 0: the distance test then lets a node at rest through,
    // and it would record the same point again.
    if (!points_.empty() && points_.back() == here) return;
    // Full: the oldest point makes room, so the count never exceeds what the vertex and index
    // arrays hold.
    if (static_cast<int>(points_.size()) == capacity_) {
        points_.erase(points_.begin());
        fades_.erase(fades_.begin());
    }
    points_.push_back(here);
    fades_.push_back(1);
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    // draw() is given the node's own transform, which already contains its current position;
    // applying that to the recorded positions would count the movement twice.
    parentToWorld_ = parentToWorld;
    Node::visit(renderer, parentToWorld, parentDirty);
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& /*nodeToWorld*/)
{
    const int n = getPointCount();
    // A ribbon needs two points, which also keeps the division by n - 1 below from being a
    // division by zero.
    if (n < 2 || getDisplayedOpacity() == 0) return;

    const Color3B& rgb = getDisplayedColor();
    float nodeOpacity = getDisplayedOpacity() / 255.f;
    float half = strokeWidth_ * 0.5f;
    // Used until two neighbours differ. Later, if they coincide, as when the node went out and
    // straight back, the previous point's normal carries on.
    Vec2 normal{0, 1};
    for (int i = 0; i < n; ++i) {
        // The ribbon's side at a point is perpendicular to the chord through its neighbours.
        Vec2 ahead = points_[static_cast<std::size_t>(std::min(i + 1, n - 1))];
        Vec2 behind = points_[static_cast<std::size_t>(std::max(i - 1, 0))];
        Vec2 tangent = ahead - behind;
        float len = tangent.length();
        // The tangent turned by a quarter and scaled to length 1: a tangent of (3, 4) gives (-0.8,
        // 0.6).
        if (len > 0) normal = Vec2{-tangent.y, tangent.x} / len;
        Vec2 p = points_[static_cast<std::size_t>(i)];
        Vec2 left = parentToWorld_.apply(p + normal * half);
        Vec2 right = parentToWorld_.apply(p - normal * half);

        // Clamped before the node's opacity is applied, so the result stays within 0 to 255;
        // adding 0.5 below rounds it instead of cutting it off.
        float alpha = std::clamp(pointOpacity(fades_[static_cast<std::size_t>(i)]), 0.f, 255.f) * nodeOpacity;
        // Straight: the renderer premultiplies where the blend asks for it.
        Color4B color{rgb.r, rgb.g, rgb.b, static_cast<std::uint8_t>(alpha + 0.5f)};
        // Stretches the texture once over the whole trail, from 0 at the oldest point to 1 at the
        // newest: three points get 0, 0.5 and 1.
        float v = static_cast<float>(i) / static_cast<float>(n - 1);
        vertices_[static_cast<std::size_t>(i) * 2] = {left, color, {0, v}};
        vertices_[static_cast<std::size_t>(i) * 2 + 1] = {right, color, {1, v}};
    }
    std::size_t m = 0;
    for (int i = 0; i + 1 < n; ++i) {
        // Point i owns vertices 2i and 2i + 1, so each gap joins four vertices as two triangles:
        // the first gap uses 0, 1, 2 and 2, 1, 3.
        auto base = static_cast<std::uint16_t>(i * 2);
        indices_[m++] = base;
        indices_[m++] = static_cast<std::uint16_t>(base + 1);
        indices_[m++] = static_cast<std::uint16_t>(base + 2);
        indices_[m++] = static_cast<std::uint16_t>(base + 2);
        indices_[m++] = static_cast<std::uint16_t>(base + 1);
        indices_[m++] = static_cast<std::uint16_t>(base + 3);
    }
    // Passes the counts in use, not the array sizes, since the entries beyond them are left from
    // earlier, longer trails or were never filled.
    renderer.addTriangles(vertices_.data(), static_cast<std::uint32_t>(n * 2), indices_.data(),
                          static_cast<std::uint32_t>(m), texture_.get(), getBlendFunc());
}

} // namespace engine

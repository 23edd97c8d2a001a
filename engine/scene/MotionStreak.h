// A ribbon that trails behind a moving node. Each frame the node's position (in its parent's
// space) becomes a new point of the ribbon once it lies at least the minimum segment away from
// the newest point; every point fades linearly over the fade time and goes when its fade reaches
// 0. The ribbon is `strokeWidth` wide and drawn in the parent's space (the node's own rotation and
// scale do not apply), textured across its width (u) and along its length (v, 0 at the oldest
// point, 1 at the newest).
//
// Subclasses choose how a point's remaining fade becomes its opacity (`pointOpacity`); by default
// a new point is opaque and fades to 0. The node's displayed opacity scales the whole ribbon.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class MotionStreak : public Node {
public:
    // `textureFile` through the texture cache; a missing texture leaves a plain coloured ribbon.
    // Null when `fadeSeconds` is not positive.
    static RefPtr<MotionStreak> create(float fadeSeconds, float minSegment, float strokeWidth,
                                       const Color3B& color, const std::string& textureFile);
    static RefPtr<MotionStreak> create(float fadeSeconds, float minSegment, float strokeWidth,
                                       const Color3B& color, Borrowed<Texture2D> texture);
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                      Borrowed<Texture2D> texture);
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                      const std::string& textureFile);

    // Drops every point (the ribbon starts again from the node's next position).
    void reset();
    void tintWithColor(const Color3B& color) { setColor(color); }

    float getFadeTime() const { return fadeSeconds_; }
    float getMinSegment() const { return minSegment_; }
    void setStroke(float width) { strokeWidth_ = width; }
    float getStroke() const { return strokeWidth_; }
    void setTexture(Borrowed<Texture2D> texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend)
    {
        blend_ = blend;
        blendSet_ = true;
    }
    BlendFunc getBlendFunc() const;

    // Points from the oldest to the newest, in the parent's space, with their remaining fade (1..0).
    int getPointCount() const { return static_cast<int>(points_.size()); }
    Vec2 getPoint(int i) const { return points_[static_cast<std::size_t>(i)]; }
    float getPointFade(int i) const { return fades_[static_cast<std::size_t>(i)]; }
    // Points kept at most; when full the oldest gives way.
    int getCapacity() const { return capacity_; }

    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    // Opacity (0..255) of a point with `fade` of its life left (1 when new).
    virtual float pointOpacity(float fade) const { return fade * 255.f; }

private:
    float fadeSeconds_ = 1;
    float minSegment_ = 0;
    float strokeWidth_ = 1;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    bool blendSet_ = false;
    int capacity_ = 0;

    std::vector<Vec2> points_;
    std::vector<float> fades_;
    AffineTransform parentToWorld_;
    std::vector<Vertex> vertices_;       // 2 a point
    std::vector<std::uint16_t> indices_; // 6 a segment
};

} // namespace engine

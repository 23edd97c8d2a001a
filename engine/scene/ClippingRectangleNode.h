// Clips its children (and itself) to a rectangle given in its own node space. The renderer can
// only clip to screen-aligned rectangles, so under rotation the clip is the rectangle's bounding
// box in the world. Nested clipping nodes clip to the intersection.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
public:
    // Clipping is on from the start; with an empty region nothing inside shows.
    static RefPtr<ClippingRectangleNode> create();
    static RefPtr<ClippingRectangleNode> create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    Rect region_;
    bool enabled_ = true;
};

} // namespace engine

/*
 * Brackets the ordinary node visit with a scissor push and pop, so whatever the subtree draws in
 * between is limited to the region; a hidden node returns before pushing anything.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create()
{
    return createWithInit<ClippingRectangleNode>();
}

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& clippingRegion)
{
    auto node = create();
    if (node) node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // Needed only to map the region to the world; the base visit below still takes the parent's
    // transform.
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushScissor(nodeToWorld.applyToRect(region_));
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.popScissor();
}

} // namespace engine

/*
 * Fills the node's content size with one untextured quad. The creation colour is split into the
 * node's own colour and opacity, and draw() reads the displayed values, so the usual node setters
 * change the fill afterwards.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B color)
{
    // Read once, so a later change of the window size does not resize the layer.
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height)
{
    auto layer = RefPtr<LayerColor>::adopt(new LayerColor());
    if (!layer->initWithColor(color, width, height)) return nullptr;
    return layer;
}

bool LayerColor::initWithColor(Color4B color, float width, float height)
{
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (getDisplayedOpacity() == 0) return;
    const Size& size = getContentSize();
    Color4B c{getDisplayedColor(), getDisplayedOpacity()};
    // The corners run bottom-left, bottom-right, top-left, top-right.
    Quad quad{{nodeToWorld.apply({0, 0}), c, {0, 1}},
              {nodeToWorld.apply({size.width, 0}), c, {1, 1}},
              {nodeToWorld.apply({0, size.height}), c, {0, 0}},
              {nodeToWorld.apply({size.width, size.height}), c, {1, 0}}};
    renderer.addQuad(quad, nullptr, blend_);
}

} // namespace engine

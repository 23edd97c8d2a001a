// A solid rectangle of colour; by default the whole design area.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color = {0, 0, 0, 0});
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine

// A sprite whose texture scrolls endlessly inside its own rectangle (the moving background
// strips). It draws through "Shaders/flow.fsh", which shifts the texture coordinates by
// ("flowCountX", "flowCountY") and wraps them. The sprite should show its whole texture.
//
// Every frame the offset moves by the delta, in texture pixels per frame (the frame time is not
// used), wrapping within the texture's size. The offset survives "event_renderer_recreated".
#pragma once

#include "engine/core/EventListener.h"
#include "engine/render/Program.h"
#include "engine/scene/Sprite.h"

namespace gillwick {

class SpriteFlow : public engine::Sprite {
public:
    static constexpr const char* kShaderFile = "Shaders/flow.fsh";

    // Null when the image is missing.
    static engine::RefPtr<SpriteFlow> create(const char* file);

    // Installs the flow program with the current offsets and schedules `tick` every frame.
    // False when the shader file cannot be read (the sprite then draws unmoved).
    bool initGLProgram();
    void setDelta(engine::Vec2 delta) { delta_ = delta; }
    engine::Vec2 getDelta() const { return delta_; }
    // Offsets as fractions of the texture's width and height.
    void setFlowCountXY(float x, float y);
    // Offset in texture pixels.
    engine::Vec2 getFlowOffset() const { return offset_; }
    void tick(float dt);

    // A picture with content boxes draws them where the offset has moved them to.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

    SpriteFlow() = default;

protected:
    ~SpriteFlow() override;

private:
    bool initFlow();

    engine::Vec2 offset_;
    engine::Vec2 delta_;
    engine::Vec2 flowCount_; // as the program has it
    Mesh flowMesh_;
    engine::RefPtr<engine::ProgramState> state_;
    engine::RefPtr<engine::EventListenerCustom> listener_;
};

} // namespace gillwick

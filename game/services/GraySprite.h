// A sprite that can be drawn in grey: disabled buttons and locked offers. It draws through the
// fragment shader "Shaders/example_greyScale.fsh", which mixes the texture's grey rendering
// (its dot product with "colorRate") and its own colours by "u_BlendValue" (0 grey, 1 colour).
//
// A new sprite is grey with a colour rate of 1.3. When the shader file is missing the sprite
// still draws, in its own colours, and the grey flag still changes. The sprite rebuilds its
// program when the engine sends "event_renderer_recreated".
#pragma once

#include "engine/core/EventListener.h"
#include "engine/render/Program.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace gillwick {

class GraySprite : public engine::Sprite {
public:
    static constexpr const char* kShaderFile = "Shaders/example_greyScale.fsh";
    static constexpr float kDefaultColorRate = 1.3f;

    // Null when the image or frame is missing.
    static engine::RefPtr<GraySprite> create(const std::string& file);
    static engine::RefPtr<GraySprite> createWithSpriteFrame(engine::SpriteFrame* frame);
    static engine::RefPtr<GraySprite> createWithSpriteFrameName(const std::string& name);

    // Installs the grey program, marks the sprite grey, "u_BlendValue" 0 and a colour rate of
    // 1.3. False when the shader file cannot be read (the sprite keeps the default program).
    bool initGLProgram();
    // "colorRate" = the luminance weights (0.2126, 0.7152, 0.0722) times `rate`.
    void setColorRate(float rate);
    // Removes every child and shows the sprite grey.
    void setGrayed();
    void setColored();
    bool isGrayed() const { return grayed_; }

    GraySprite() = default;

protected:
    ~GraySprite() override;

private:
    void applyUniforms();
    void rebuildProgram();
    void listenForContextLoss();

    engine::RefPtr<engine::ProgramState> state_;
    std::string fragmentSource_;
    bool grayed_ = true;
    float colorRate_ = kDefaultColorRate;
    engine::RefPtr<engine::EventListenerCustom> listener_;
};

} // namespace gillwick

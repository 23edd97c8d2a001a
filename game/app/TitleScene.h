// The splash image, then the player's title poster, then the play scene.
#pragma once

#include "engine/scene/Scene.h"

namespace gillwick {

class PosterLayer;

class TitleScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<TitleScene> create() { return engine::createWithInit<TitleScene>(); }
    bool init() override;

    void setCILogo(float dt);
    void setPoster(float dt);
    void changeScene(float dt);

    int getPosterShown() const { return posterShown_; }

private:
    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    int posterShown_ = 0;
    PosterLayer* posterLayer_ = nullptr; // a child once shown
};

} // namespace gillwick

// The first scene: loads the sprite sheets, then hands over to the title.
#pragma once

#include "engine/scene/Scene.h"

namespace gillwick {

class CILogoScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<CILogoScene> create() { return engine::createWithInit<CILogoScene>(); }
    bool init() override;
    void changeScene(float dt);
};

// The five sprite sheets every scene draws from.
void addGameSpriteSheets();

} // namespace gillwick

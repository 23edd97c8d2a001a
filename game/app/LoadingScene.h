// The short scene between two runs.
#pragma once

#include "engine/scene/Scene.h"

namespace gillwick {

class LoadingScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LoadingScene> create() { return engine::createWithInit<LoadingScene>(); }
    bool init() override;
    void changeScene(float dt);
};

} // namespace gillwick

// The play scene: the world of one run and the hub above it. Each run builds a new one.
//
// So far it holds the title state only: the run itself is built on top of this.
#pragma once

#include "engine/scene/Scene.h"

namespace gillwick {

class PlayScene : public engine::Layer {
public:
    // A scene holding a new play scene under tag 1.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<PlayScene> create() { return engine::createWithInit<PlayScene>(); }
    bool init() override;

    // The application went to the background / came back.
    void enterBackgroundPause();
    void returnToForeground();

    static constexpr int kTag = 1;
};

} // namespace gillwick

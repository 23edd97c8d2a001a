// Replaces one scene by another through black: the outgoing scene fades out over the first half,
// the incoming one fades in over the second. The incoming scene enters (its actions and schedules
// start) when the fade begins; the outgoing one keeps running until the fade ends.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static RefPtr<TransitionFade> create(float duration, Borrowed<Scene> scene,
                                         Color3B color = Color3B::black());

    Scene* getInScene() const { return inScene_.get(); }
    void setOutScene(Borrowed<Scene> scene) { outScene_ = scene; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    TransitionFade() = default;
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    float elapsed_ = 0;
    Color3B color_;
    bool finished_ = false;
};

} // namespace engine

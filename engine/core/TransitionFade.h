// Replaces one scene by another through black: the outgoing scene fades out over the first half,
// the incoming one fades in over the second. The incoming scene enters (its actions and schedules
// start) when the fade begins; the outgoing one keeps running until the fade ends.
//
// A fade that is itself replaced before it hands over ends both of its scenes when it goes: the
// incoming scene never becomes the running one, so it must not go on running unseen.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static RefPtr<TransitionFade> create(float duration, Borrowed<Scene> scene,
                                         Color3B color = Color3B::black());

    Scene* getInScene() const { return inScene_.get(); }
    // The scene fading out; ignored when it is the incoming scene itself (a fade to the same scene).
    void setOutScene(Borrowed<Scene> scene);
    // The director took the incoming scene over as its running scene: leave it running.
    void handOverInScene() { handedOver_ = true; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    TransitionFade() = default;
    void finish();
    // Leaves `scene` running when this fade ends: a newer fade brings it in.
    void spare(const Scene* scene);
    // Exits and cleans up `scene` (when set) and lets go of it; `toldOfExit` when it has had its
    // onExitTransitionDidStart already.
    static void endScene(RefPtr<Scene>& scene, bool toldOfExit);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    float elapsed_ = 0;
    Color3B color_;
    bool finished_ = false;
    bool handedOver_ = false;
};

} // namespace engine

#include "engine/core/TransitionFade.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

RefPtr<TransitionFade> TransitionFade::create(float duration, Borrowed<Scene> scene, Color3B color)
{
    if (!scene) return nullptr;
    auto transition = RefPtr<TransitionFade>::adopt(new TransitionFade());
    if (!transition->init()) return nullptr;
    transition->inScene_ = scene;
    transition->duration_ = std::max(0.f, duration);
    transition->color_ = color;
    return transition;
}

void TransitionFade::setOutScene(Borrowed<Scene> scene)
{
    if (scene == inScene_.get()) return;
    outScene_ = scene;
    // A fade replacing a fade: the scene this one brings in is not the older one's to end.
    if (auto* older = dynamic_cast<TransitionFade*>(scene.get())) older->spare(inScene_.get());
}

void TransitionFade::spare(const Scene* scene)
{
    if (!scene) return;
    if (outScene_.get() == scene) outScene_ = nullptr;
    if (inScene_.get() == scene) handedOver_ = true;
}

void TransitionFade::endScene(RefPtr<Scene>& scene, bool toldOfExit)
{
    RefPtr<Scene> ending = std::move(scene);
    scene = nullptr;
    if (!ending) return;
    if (ending->isRunning()) {
        if (!toldOfExit) ending->onExitTransitionDidStart();
        ending->onExit();
    }
    ending->cleanup();
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    if (!inScene_->isRunning()) inScene_->onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    elapsed_ = 0;
    finished_ = false;
    handedOver_ = false;
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            if (elapsed_ >= duration_ && !finished_) finish();
        },
        "transition");
}

void TransitionFade::finish()
{
    finished_ = true;
    unschedule("transition");
    endScene(outScene_, true);
    // Only a fade that is still the running scene hands over: one that is fading out under a
    // newer fade leaves the choice of scene to that one.
    Director* director = Director::getInstance();
    if (director->getRunningScene() == this) director->replaceScene(inScene_);
}

void TransitionFade::onExit()
{
    Scene::onExit();
    endScene(outScene_, true); // told when this fade began
    if (!handedOver_ && inScene_ && inScene_->isRunning()) {
        // Replaced before the hand-over: the incoming scene goes with the fade.
        RefPtr<Scene> incoming = inScene_;
        endScene(incoming, false);
    }
}

void TransitionFade::cleanup()
{
    Scene::cleanup();
    // The inner scene, when handed over, lives on as the running scene: do not clean it up.
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    float half = duration_ / 2;
    bool firstHalf = elapsed_ < half && outScene_;
    Scene* shown = firstHalf ? outScene_.get() : inScene_.get();
    if (shown) shown->visit(renderer, parentToWorld, parentDirty);

    // Black rises to full over the first half and falls away over the second.
    float t = half > 0 ? (firstHalf ? elapsed_ / half : 1 - (elapsed_ - half) / half) : 0;
    auto alpha = static_cast<std::uint8_t>(std::clamp(t, 0.f, 1.f) * 255);
    if (alpha == 0) return;
    Size size = Director::getInstance()->getWinSize();
    Color4B c{color_, alpha};
    Quad quad{{{0, 0}, c, {0, 1}},
              {{size.width, 0}, c, {1, 1}},
              {{0, size.height}, c, {0, 0}},
              {{size.width, size.height}, c, {1, 0}}};
    renderer.addQuad(quad, nullptr, BlendFunc::alphaNonPremultiplied());
}

} // namespace engine

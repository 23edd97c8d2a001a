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

void TransitionFade::onEnter()
{
    Scene::onEnter();
    inScene_->onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    elapsed_ = 0;
    finished_ = false;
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
    if (outScene_) {
        outScene_->onExit();
        outScene_->cleanup();
        outScene_ = nullptr;
    }
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionFade::onExit()
{
    Scene::onExit();
    if (outScene_) {
        outScene_->onExit();
        outScene_->cleanup();
        outScene_ = nullptr;
    }
}

void TransitionFade::cleanup()
{
    Scene::cleanup();
    // The inner scene lives on as the running scene: do not clean it up.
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

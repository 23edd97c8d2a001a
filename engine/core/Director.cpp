#include "engine/core/Director.h"

#include "engine/core/TransitionFade.h"
#include "engine/scene/Scene.h"

namespace engine {

void resetVisitOrder();

Director* Director::getInstance()
{
    static Director instance;
    return &instance;
}

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : Size{640, 1136};
}
Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : getWinSize();
}
Vec2 Director::getVisibleOrigin() const
{
    return view_ ? view_->getVisibleOrigin() : Vec2{};
}

namespace {
Scene* innerSceneOf(Scene* scene)
{
    auto* transition = dynamic_cast<TransitionFade*>(scene);
    return transition ? transition->getInScene() : scene;
}
} // namespace

void Director::runWithScene(Borrowed<Scene> scene)
{
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    if (sceneObserver_) sceneObserver_(innerSceneOf(scene));
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Borrowed<Scene> scene)
{
    if (!scene) return;
    if (scene == runningScene_.get()) {
        // Already running: nothing to leave or enter (leaving would clean it up for good). It wins
        // over a scene asked for earlier, as any later request does.
        nextScene_ = nullptr;
        updateSceneInputHold();
        return;
    }
    // A transition handing over to its own inner scene is not a new scene, and never overrides
    // a scene asked for meanwhile.
    auto* transition = dynamic_cast<TransitionFade*>(runningScene_.get());
    bool handOver = transition && transition->getInScene() == scene;
    if (handOver && nextScene_ && nextScene_.get() != scene.get()) return;
    if (sceneObserver_ && !handOver) sceneObserver_(innerSceneOf(scene));
    nextScene_ = scene;
    updateSceneInputHold();
}

void Director::updateSceneInputHold()
{
    // From the request of a new scene until one runs alone, no scene takes input: the leaving one
    // is on its way out, the coming one not yet shown.
    bool changing = nextScene_ || dynamic_cast<TransitionFade*>(runningScene_.get());
    eventDispatcher_.setSceneInputHeld(changing);
}

void Director::setNextScene()
{
    RefPtr<Scene> incoming = std::move(nextScene_);
    nextScene_ = nullptr;
    auto* runningTransition = dynamic_cast<TransitionFade*>(runningScene_.get());
    bool handOver = runningTransition && incoming && runningTransition->getInScene() == incoming.get();

    if (auto* transition = dynamic_cast<TransitionFade*>(incoming.get())) {
        // The outgoing scene stays running under the fade; the transition ends it.
        transition->setOutScene(runningScene_.get());
    } else if (runningScene_) {
        if (handOver) runningTransition->handOverInScene();
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = incoming;
    if (runningScene_) {
        // A transition's inner scene has been running since the transition began.
        if (!runningScene_->isRunning()) runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    updateSceneInputHold();
}

void Director::runOnMainThread(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadCalls_.push_back(std::move(call));
}

void Director::runMainThreadCalls()
{
    if (runningMainThreadCalls_) return; // the list is being walked
    runningMainThreadCalls_ = true;
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        runningCalls_.swap(mainThreadCalls_);
    }
    for (auto& call : runningCalls_)
        call();
    runningCalls_.clear();
    runningMainThreadCalls_ = false;
}

void Director::mainLoop(float dt)
{
    runMainThreadCalls();
    if (!animating_) return;
    deltaTime_ = dt;
    totalTime_ += dt;
    ++totalFrames_;
    scheduler_.beginFrame();
    actionManager_.update(dt);
    scheduler_.update(dt);
    if (nextScene_) setNextScene();
    drawScene();
}

void Director::drawScene()
{
    if (view_) renderer_.setViewport(view_->getViewport());
    renderer_.beginFrame();
    resetVisitOrder();
    if (runningScene_) runningScene_->visit(renderer_, AffineTransform::identity(), false);
    renderer_.endFrame();
}

void Director::reset()
{
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setSceneInputHeld(false);
    sceneObserver_ = nullptr;
    animating_ = true;
    totalFrames_ = 0;
    totalTime_ = 0;
}

} // namespace engine

// Runs the game: owns the scheduler, the action manager, the event dispatcher and the renderer,
// holds the running scene, and turns each frame tick into updates and a drawn frame.
//
// Frame order: actions, then scheduled callbacks, then a pending scene change, then drawing.
#pragma once

#include "engine/action/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Scene;

class Director {
public:
    static Director* getInstance();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
    Renderer& getRenderer() { return renderer_; }

    void setOpenGLView(Borrowed<GLView> view) { view_ = view; }
    GLView* getOpenGLView() const { return view_.get(); }
    // The design size, the part of it on screen, and where that part starts.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    void runWithScene(Borrowed<Scene> scene);
    // The new scene takes over at the end of the current frame's updates. A transition scene
    // (TransitionFade) enters at once and hands over to its inner scene when it ends. From the
    // request until the new scene runs alone, scenes take no touches or keys. The running scene
    // itself leaves things as they are.
    void replaceScene(Borrowed<Scene> scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // Frame ticks: while stopped, mainLoop does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds of game time run so far.
    double getTotalTime() const { return totalTime_; }
    float getDeltaTime() const { return deltaTime_; }

    // Told of every scene the director is handed (the inner scene of a transition).
    void setSceneObserver(std::function<void(Scene*)> observer) { sceneObserver_ = std::move(observer); }

    // Runs `call` on the main thread at the start of the next frame. Safe from any thread: the
    // host's callbacks arrive on threads of its own.
    void runOnMainThread(std::function<void()> call);
    // Runs, on the main thread, what runOnMainThread has queued so far, as a frame's start does
    // (a host that delivers an event on the main thread between frames keeps it in order). Calls
    // queued meanwhile wait for the next frame; inside such a call it does nothing.
    void runMainThreadCalls();

    // Drops every scene, schedule, action and listener (tests start each case from here).
    void reset();

private:
    Director() = default;
    void setNextScene();
    void updateSceneInputHold();
    void drawScene();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    Renderer renderer_;
    RefPtr<GLView> view_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    std::function<void(Scene*)> sceneObserver_;
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadCalls_;
    std::vector<std::function<void()>> runningCalls_;
    bool runningMainThreadCalls_ = false;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    float deltaTime_ = 0;
};

} // namespace engine

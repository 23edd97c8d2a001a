// The host's GL thread, where the game runs: the frame, the surface's entries, and everything the
// game does. Android's UI thread delivers touches, the back key and the life cycle on its own
// thread; those entries hand their work to the GL thread through run(), so nothing but the GL
// thread ever touches the scene.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace gillwick::android {

class GlThread {
public:
    // Called by the entries only the GL thread calls (init, resize, frame): this is the thread.
    void enter() { id_.store(std::this_thread::get_id(), std::memory_order_relaxed); }
    bool isCurrent() const { return id_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    // From any other thread (or before the GL thread is known), `work` waits for the start of the
    // next frame. On the GL thread it runs at once, after whatever was queued before it: a host
    // that queues its events on the GL thread, as a GLSurfaceView host does, gets them handled
    // before that thread pauses (the pause stores the record).
    void run(std::function<void()> work);

private:
    std::atomic<std::thread::id> id_{};
};

GlThread& glThread();

} // namespace gillwick::android

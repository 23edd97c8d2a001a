// Per-frame and timed callbacks, keyed by (target, key), pausable by target.
//
// Callbacks may schedule and unschedule (themselves included) while the scheduler runs: a callback
// added during an update first runs in the next one; a removed one never runs again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    // The most calls a timer makes in one frame to catch up; the rest of a long frame is dropped.
    static constexpr int kCatchUpCalls = 64;

    // Calls `callback` every `interval` seconds (every frame for 0), `repeat` more times after the
    // first (kRepeatForever for ever), the first time after `delay`. Rescheduling a key, also from
    // inside its own callback, replaces the timer: the new callback, interval, repeat and delay,
    // counted from the rescheduling.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // update(dt) each frame, before the keyed callbacks.
    void scheduleUpdate(Callback callback, const void* target, bool paused);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target's callbacks, those scheduled later included, wait until it is resumed.
    // Neither allocates once the scheduler has seen as many paused targets at a time.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scales every delta handed to callbacks.
    void setTimeScale(float scale) { timeScale_ = scale; }

    // From here until update() ends, new callbacks wait for the next frame: time has already
    // moved on by this frame's delta, and "in 3 s" counts from the moment of scheduling.
    void beginFrame() { updating_ = true; }
    void update(float dt);

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        double elapsed; // summed frame by frame: double keeps 3 s of 1/60 s frames exact enough
        float delay;
        unsigned repeat;
        unsigned executed;
        bool useDelay;
        bool paused;
        bool dead;
    };
    struct UpdateEntry {
        const void* target;
        Callback callback;
        bool paused;
        bool dead;
    };

    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;
    bool runTimer(Timer& timer, float dt); // false once the timer is finished
    // Marks every callback of `target` (a flag each, so a frame looks nothing up).
    void markPaused(const void* target, bool paused);

    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_; // scheduled during update
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_; // scheduled during update
    std::vector<const void*> pausedTargets_;  // sorted, searched only when pausing or scheduling
    bool updating_ = false;
    float timeScale_ = 1;
};

} // namespace engine

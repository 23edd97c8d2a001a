/*
 * Runs callbacks once a frame or on timers. update() walks the per-frame entries, then the timers,
 * and runTimer() adds the frame's delta to a timer and decides whether it is due. While updating_
 * is set the main lists neither grow nor shrink: additions go to the pending lists and removals
 * only set a dead flag, so indexes and references hold while callbacks change the schedule. The
 * end of update() sweeps out the dead and merges the pending.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame deltas do not sum exactly; a timer due within this much counts as due.
constexpr double kTimeSlack = 1e-5;
} // namespace

// Dead timers are skipped because one may share its key with its replacement until the sweep. The
// pointer is good only until either list changes.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target)
{
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (!t.dead && t.target == target && t.key == key) return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    if (!callback) return;
    // Pauses the whole target, its other callbacks included. Passing false does not resume a
    // target that is already paused.
    if (paused) pauseTarget(target);
    if (Timer* existing = findTimer(key, target)) {
        // The old timer may be the one whose callback is running right now: it is marked dead,
        // never overwritten, and the new one takes its key.
        existing->dead = true;
        if (!updating_) std::erase_if(timers_, [](const Timer& x) { return x.dead; });
    }
    // Values follow Timer's field order. Only a positive delay sets useDelay: with delay 0 and
    // interval 0.5, the first call comes after 0.5 s.
    Timer timer{target, key,       std::move(callback),    interval, 0, delay, repeat,
                0,      delay > 0, isTargetPaused(target), false};
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* t = findTimer(key, target)) {
        t->dead = true;
        if (!updating_) std::erase_if(timers_, [](const Timer& x) { return x.dead; });
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, bool paused)
{
    if (paused) pauseTarget(target);
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            // Unlike schedule(), a second callback is ignored while the target's first one lives,
            // though the pause above still applies.
            if (!u.dead && u.target == target) return;
        }
    }
    (updating_ ? pendingUpdates_ : updates_)
        .push_back({target, std::move(callback), isTargetPaused(target), false});
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u.target == target) u.dead = true;
        }
    }
    if (!updating_) std::erase_if(updates_, [](const UpdateEntry& u) { return u.dead; });
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t.target == target) t.dead = true;
        }
    }
    unscheduleUpdate(target);
    resumeTarget(target); // nothing of it is left to pause; a new callback starts as it is told
    if (!updating_) {
        std::erase_if(timers_, [](const Timer& x) { return x.dead; });
        std::erase_if(pendingTimers_, [](const Timer& x) { return x.dead; });
    }
}

void Scheduler::unscheduleAll()
{
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list)
            t.dead = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list)
            u.dead = true;
    }
    // Whatever was paused has nothing left to hold; stale addresses must not pause a newcomer.
    pausedTargets_.clear();
    if (!updating_) {
        pendingUpdates_.clear();
        timers_.clear();
        pendingTimers_.clear();
        updates_.clear();
    }
}

void Scheduler::markPaused(const void* target, bool paused)
{
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t.target == target) t.paused = paused;
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u.target == target) u.paused = paused;
        }
    }
}

void Scheduler::pauseTarget(const void* target)
{
    auto it = std::lower_bound(pausedTargets_.begin(), pausedTargets_.end(), target);
    // The list stays sorted, as the binary searches need, and free of duplicates, so one resume
    // undoes any number of pauses.
    if (it == pausedTargets_.end() || *it != target) pausedTargets_.insert(it, target);
    markPaused(target, true);
}

void Scheduler::resumeTarget(const void* target)
{
    auto it = std::lower_bound(pausedTargets_.begin(), pausedTargets_.end(), target);
    if (it == pausedTargets_.end() || *it != target) return;
    pausedTargets_.erase(it);
    markPaused(target, false);
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return std::binary_search(pausedTargets_.begin(), pausedTargets_.end(), target);
}

// The count is checked after each call: with repeat 2 the checks see executed as 0, 1 and 2, and
// the third call is the last. The dead flag is checked first, since the callback may have removed
// or replaced this very timer.
bool Scheduler::runTimer(Timer& t, float dt)
{
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed + kTimeSlack < t.delay) return true;
        // The overshoot carries into the first interval. With delay 1 and frames of 0.75, the
        // second frame leaves 0.5 and the callback is given 1.5, the whole wait.
        t.elapsed -= t.delay;
        t.useDelay = false;
        t.callback(static_cast<float>(t.delay + t.elapsed));
        if (t.dead) return false;
        if (t.executed++ >= t.repeat) return false;
        // A timer called every frame drops the overshoot, already reported above, or its next
        // delta would count it twice.
        if (t.interval <= 0) t.elapsed = 0;
        return true;
    }
    if (t.interval <= 0) {
        t.callback(static_cast<float>(t.elapsed));
        t.elapsed = 0;
        if (t.dead) return false;
        return t.repeat == kRepeatForever || t.executed++ < t.repeat;
    }
    // Catch up when a frame was longer than the interval, but never spin for ever.
    int guard = kCatchUpCalls;
    // With interval 0.5, a frame of 1.25 makes two calls and leaves 0.25. At 40.25 the guard stops
    // after 64 calls with 8.25 left, which the remainder below cuts to 0.25.
    while (t.elapsed + kTimeSlack >= t.interval && guard-- > 0) {
        t.elapsed -= t.interval;
        t.callback(t.interval);
        if (t.dead) return false;
        if (t.repeat != kRepeatForever && t.executed++ >= t.repeat) return false;
    }
    // What the guard left is dropped, keeping the phase: carried on, one long frame would be
    // followed by a burst of calls in every frame until the backlog was worked off.
    if (t.elapsed + kTimeSlack >= t.interval)
        t.elapsed = std::fmod(t.elapsed, static_cast<double>(t.interval));
    return true;
}

void Scheduler::update(float dt)
{
    dt *= timeScale_;
    updating_ = true;

    std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].dead || updates_[i].paused) continue;
        updates_[i].callback(dt);
    }

    std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& t = timers_[i];
        // Read at the timer's turn, so a callback earlier in this frame can still stop or pause
        // it. A paused timer gathers no elapsed time.
        if (t.dead || t.paused) continue;
        if (!runTimer(t, dt)) t.dead = true;
    }

    updating_ = false;
    std::erase_if(updates_, [](const UpdateEntry& u) { return u.dead; });
    std::erase_if(timers_, [](const Timer& x) { return x.dead; });
    for (auto& u : pendingUpdates_) {
        if (!u.dead) updates_.push_back(std::move(u));
    }
    pendingUpdates_.clear();
    if (!pendingTimers_.empty()) {
        // Merged after the walk, so these timers have not been charged this frame's delta.
        for (auto& t : pendingTimers_) {
            if (!t.dead) timers_.push_back(std::move(t));
        }
        pendingTimers_.clear();
    }
}

} // namespace engine

// The fingers a window system reports, turned into touches for the dispatcher. Each finger that
// comes down begins a touch with an id of its own; a finger reported down again before it came up
// lost its up on the way, so its old touch ends as cancelled before the new one begins.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Touch.h"

#include <unordered_map>

namespace engine {

class EventDispatcher;

class FingerTouches {
public:
    explicit FingerTouches(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

    // A touch id no finger has had: for the mouse and other stand-ins of a finger.
    int newTouchId() { return ++lastTouchId_; }

    void down(long long finger, Vec2 at);
    void moved(long long finger, Vec2 at);
    // The finger came up at `at`: its claimant hears the end.
    void up(long long finger, Vec2 at);
    // The system took the finger away (a gesture of its own, a call): its claimant hears a cancel.
    void cancelled(long long finger, Vec2 at);

    std::size_t fingersDown() const { return fingers_.size(); }

private:
    void finish(long long finger, Vec2 at, bool cancel);

    EventDispatcher& dispatcher_;
    std::unordered_map<long long, Touch> fingers_;
    int lastTouchId_ = 0;
};

} // namespace engine

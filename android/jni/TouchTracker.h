// The host's fingers, each by its pointer id: a finger's move, end or cancel reaches the listeners
// that claimed that finger, whatever the other fingers do. Room for kMaxPointers at once; a finger
// past them, or an event for a finger that is not down, is ignored.
#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/core/Touch.h"

#include <array>

namespace gillwick::android {

class TouchTracker {
public:
    static constexpr int kMaxPointers = 10;

    explicit TouchTracker(engine::EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

    void began(int id, engine::Vec2 at);
    void moved(int id, engine::Vec2 at);
    void ended(int id, engine::Vec2 at);
    void cancelled(int id);
    // Every finger still down is cancelled (the surface went away under them).
    void cancelAll();

    int fingersDown() const;

private:
    struct Finger {
        bool down = false;
        engine::Touch touch;
    };
    Finger* find(int id);
    void finish(Finger& finger, bool cancel);

    engine::EventDispatcher& dispatcher_;
    std::array<Finger, kMaxPointers> fingers_{};
};

} // namespace gillwick::android

// One finger on the screen, in design coordinates.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // All three positions start out equal, so the delta is zero until the first move.
    void begin(int id, Vec2 at)
    {
        id_ = id;
        location_ = previous_ = start_ = at;
    }
    void moveTo(Vec2 at)
    {
        // Saved before location_ changes: moving from (10, 10) to (13, 14) gives a delta of (3,
        // 4), while start_ keeps its place.
        previous_ = location_;
        location_ = at;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

enum class KeyCode { None, Back, Menu, Enter, Space, Left, Right };

} // namespace engine

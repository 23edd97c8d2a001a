// Reading a run back from its trace (--replay FILE): the launch's clocks and frame size, every tap,
// back-key press and trip to the background with the frame it came in, and every drag with the
// time it began. The game is deterministic given these and the fixed frame, so delivering them at
// the same frames plays the same run again (from the same stored record: a fresh data folder for a
// trace that started from one).
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace gillwick {

struct ReplayScript {
    struct Tap {
        std::uint64_t frame;
        engine::Vec2 at;
    };
    std::optional<double> clock;
    std::optional<double> bootClock;
    std::optional<engine::Size> frameSize;
    std::optional<int> offer; // the result type the run was made to show
    std::vector<Tap> taps;
    struct Drag {
        double seconds; // when the finger went down
        engine::Vec2 from, to;
        double duration;
    };
    std::vector<Drag> drags;
    std::vector<std::uint64_t> backPresses;
    std::vector<std::uint64_t> backgrounds; // frames at which the application went to the background
    // Every input above in the order the trace gave it: within one frame they must come again in
    // that order (a tap before or after a trip to the background plays a different game). Each
    // trip's return, a frame after it left, has its place too: the k-th Foreground ends the k-th
    // trip (one the trace does not show coming back returns after everything else of its frame).
    enum class Input { Tap, Drag, Back, Background, Foreground };
    std::vector<Input> order;
};

// False, with the reason in `error`, when the file cannot be read or a line that names an input
// holds something other than sane numbers.
bool readReplay(const std::string& path, ReplayScript& out, std::string& error);
// The same from a stream; `path` names it in errors.
bool readReplay(std::istream& in, const std::string& path, ReplayScript& out, std::string& error);

} // namespace gillwick

// Feeds arbitrary bytes to the replay reader as a trace. What it accepts must be inputs the game
// can take: clocks within the command line's bounds, whole frame numbers, points in range.
#include "frontends/InputLimits.h"
#include "frontends/headless/Replay.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
    gillwick::ReplayScript script;
    std::string error;
    if (!gillwick::readReplay(in, "fuzz", script, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (script.clock && !(*script.clock >= 0 && *script.clock <= gillwick::kMaxEpoch)) __builtin_trap();
    if (script.bootClock && !(*script.bootClock >= 0 && *script.bootClock <= gillwick::kMaxBootSeconds))
        __builtin_trap();
    for (const auto& tap : script.taps) {
        if (!(std::fabs(tap.at.x) <= gillwick::kMaxDesignCoordinate &&
              std::fabs(tap.at.y) <= gillwick::kMaxDesignCoordinate))
            __builtin_trap();
    }
    return 0;
}

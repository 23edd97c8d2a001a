// Feeds arbitrary bytes to the command line's parser as arguments (split at NUL bytes). What it
// accepts must be within the ranges the game relies on: finite, non-negative times, a frame size
// in pixels, a 32-bit wall clock.
#include "frontends/CommandLine.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool finiteTime(double t)
{
    return std::isfinite(t) && t >= 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(bytes[i]));
        }
    }
    gillwick::ParseResult result = gillwick::parseCommandLine(args);
    if (!result.error.empty()) return 0;
    const gillwick::Options& o = result.options;
    if (!finiteTime(o.seconds)) __builtin_trap();
    if (!(o.frameSize.width >= 1 && o.frameSize.height >= 1 && o.frameSize.width <= 16384 &&
          o.frameSize.height <= 16384))
        __builtin_trap();
    if (o.clock && !(std::isfinite(*o.clock) && *o.clock >= 0 && *o.clock + o.seconds <= 2147483647.0))
        __builtin_trap();
    if (o.bootClock && !finiteTime(*o.bootClock)) __builtin_trap();
    for (const gillwick::ScriptedTap& tap : o.taps) {
        if (!finiteTime(tap.seconds)) __builtin_trap();
        if (tap.at && !(std::isfinite(tap.at->x) && std::isfinite(tap.at->y))) __builtin_trap();
    }
    for (double t : o.backPresses)
        if (!finiteTime(t)) __builtin_trap();
    for (const gillwick::Screenshot& shot : o.screenshots)
        if (!finiteTime(shot.seconds) || shot.path.empty()) __builtin_trap();
    return 0;
}

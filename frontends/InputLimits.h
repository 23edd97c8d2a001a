// Bounds of the numbers the binary takes from outside (its command line, a trace to replay). Times
// are simulated seconds; the wall clock must stay within the 32-bit seconds the game reads it as,
// even after the longest run's simulated time.
#pragma once

namespace gillwick {

inline constexpr double kMaxSeconds = 1e6;
inline constexpr double kMaxEpoch = 2147483647.0 - kMaxSeconds;
inline constexpr double kMaxBootSeconds = 1e9;
inline constexpr double kMaxFrameSide = 16384;
inline constexpr double kMaxDesignCoordinate = 1e6;

} // namespace gillwick

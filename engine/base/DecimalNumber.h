// Reads a decimal number the way the engine's files and command line write them, the same on
// every standard library (some lack floating-point std::from_chars).
#pragma once

#include <string_view>

namespace engine {

// The whole text must be [-]digits[.digits][e[+|-]digits] (a digit on at least one side of the
// point); "inf", "nan", hex floats, a leading '+' and spaces are refused, as are numbers too large
// for a double. `out` is left alone when false.
bool parseDecimal(std::string_view text, double& out);

} // namespace engine

// Sine and cosine for drawing: branch-free arithmetic, so loops over many particles vectorise.
// Within 2e-6 of the library functions for angles up to a few dozen turns; beyond that the error
// grows with the angle's own float rounding (which the library functions see too). Any finite
// angle gives a finite result in [-1, 1]; angles beyond ten million radians give no useful phase.
#pragma once

#include <cmath>

namespace engine {

namespace fasttrig {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kHalfPi = 1.57079632679490f;
inline constexpr float kTwoPi = 6.28318530717959f;
inline constexpr float kInvTwoPi = 0.159154943091895f;
inline constexpr float kMaxAngle = 1e7f;
// Adding and subtracting 1.5 x 2^23 rounds a float below 2^22 to the nearest integer.
inline constexpr float kRoundingMagic = 12582912.f;

// sin(x) for |x| <= pi/2: Taylor series to x^11 (error below 6e-8 there).
inline float sinHalfPi(float x)
{
    float x2 = x * x;
    return x * (1 + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 +
                                                             x2 * (1.f / 362880 + x2 * (-1.f / 39916800))))));
}

} // namespace fasttrig

inline float fastSin(float x)
{
    using namespace fasttrig;
    x = x > kMaxAngle ? kMaxAngle : x;
    x = x < -kMaxAngle ? -kMaxAngle : x;
    // Nearest whole turn, then fold [-pi, pi] onto [-pi/2, pi/2] by sin(x) = sin(pi - x).
    float turns = (x * kInvTwoPi + kRoundingMagic) - kRoundingMagic;
    float r = x - turns * kTwoPi;
    float folded = kHalfPi - std::fabs(std::fabs(r) - kHalfPi);
    float s = sinHalfPi(folded);
    s = s > 1 ? 1 : s;
    return std::copysign(s, r);
}

inline float fastCos(float x)
{
    return fastSin(x + fasttrig::kHalfPi);
}

} // namespace engine

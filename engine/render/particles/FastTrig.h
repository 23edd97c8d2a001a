// Sine and cosine for drawing: branch-free, so loops over many particles vectorise. Within 2e-6 of
// the library functions for angles up to a few dozen turns; beyond that the error grows with the
// angle's own float rounding (which the library functions see too).
#pragma once

namespace engine {

namespace fasttrig {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;
inline constexpr float kInvTwoPi = 0.159154943091895f;

// sin(x) for |x| <= pi/2: Taylor series to x^11 (error below 6e-8 there).
inline float sinHalfPi(float x)
{
    float x2 = x * x;
    return x * (1 + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 +
                                                             x2 * (1.f / 362880 + x2 * (-1.f / 39916800))))));
}

// Brings x into [-pi, pi], then folds it into [-pi/2, pi/2] with the same sine.
inline float foldForSine(float x)
{
    // Round to the nearest turn through an int conversion (SSE2 has it; rounding functions are
    // library calls there). Beyond 2^24 turns a float angle carries no phase anyway.
    float turns = x * kInvTwoPi;
    turns = turns > 16777216.f ? 16777216.f : (turns < -16777216.f ? -16777216.f : turns);
    x -= kTwoPi * static_cast<float>(static_cast<int>(turns + (turns >= 0 ? 0.5f : -0.5f)));
    x = x > kPi / 2 ? kPi - x : x;
    x = x < -kPi / 2 ? -kPi - x : x;
    return x;
}

} // namespace fasttrig

inline float fastSin(float x)
{
    return fasttrig::sinHalfPi(fasttrig::foldForSine(x));
}
inline float fastCos(float x)
{
    return fasttrig::sinHalfPi(fasttrig::foldForSine(x + fasttrig::kPi / 2));
}

} // namespace engine

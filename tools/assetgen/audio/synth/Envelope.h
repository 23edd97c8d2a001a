// Amplitude shapes as functions of time, so a recipe can evaluate them sample by sample.
#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

// Attack-decay-sustain-release over a note held for `hold` seconds; 0 after the release.
inline float adsr(double t, double attack, double decay, double sustain, double hold, double release)
{
    if (t < 0) return 0.0f;
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t > hold) {
        const double held = hold < attack           ? hold / attack
                            : hold < attack + decay ? 1.0 - (1.0 - sustain) * (hold - attack) / decay
                                                    : sustain;
        const double r = (t - hold) / std::max(release, 1e-4);
        level = r >= 1.0 ? 0.0 : held * (1.0 - r);
    }
    return static_cast<float>(level);
}

// A quick attack, then exponential decay with time constant `tau`.
inline float pluckEnv(double t, double attack, double tau)
{
    if (t < 0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

// Linear interpolation between two values over [t0, t1], held outside.
inline double ramp(double t, double t0, double t1, double v0, double v1)
{
    if (t <= t0) return v0;
    if (t >= t1) return v1;
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

// Exponential (pitch-like) interpolation; both values must be positive.
inline double expRamp(double t, double t0, double t1, double v0, double v1)
{
    if (t <= t0) return v0;
    if (t >= t1) return v1;
    return v0 * std::pow(v1 / v0, (t - t0) / (t1 - t0));
}

} // namespace assetgen::synth

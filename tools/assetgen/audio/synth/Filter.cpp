/*
 * Computes Biquad coefficients and runs the two filters that take their cutoff with each sample.
 * The Biquad setters end in set(), after which the inline process() does the filtering; without a
 * setter it passes samples through unchanged. Setters leave the delay state alone, and all three
 * classes carry state between samples, so one object serves one signal.
 */
#include "tools/assetgen/audio/synth/Filter.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double hz, double q, int rate)
{
    // The cap keeps w below pi, where sin(w) and with it alpha would vanish: at a rate of 48000, a
    // request for 30000 Hz becomes 23520.
    const double w = 2 * M_PI * std::min(hz, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q, int rate)
{
    const double w = 2 * M_PI * std::min(hz, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q, int rate)
{
    const double w = 2 * M_PI * std::min(hz, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::peaking(double hz, double q, double gainDb, int rate)
{
    // Since a multiplies alpha above and divides it below, the gain at the centre is a squared: 20
    // dB gives a = 3.16 and a gain of 10.
    const double a = std::pow(10.0, gainDb / 40);
    const double w = 2 * M_PI * std::min(hz, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    set(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

Svf::Out Svf::process(float x, double hz, double q, int rate)
{
    // The clamp keeps the tangent's argument below pi/2, where it would blow up.
    const double g = std::tan(M_PI * std::clamp(hz, 10.0, rate * 0.45) / rate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    const double low = v2;
    const double band = v1;
    return {static_cast<float>(low), static_cast<float>(band), static_cast<float>(x - k * band - low)};
}

float OnePole::process(float x, double hz, int rate)
{
    const double a = 1.0 - std::exp(-2 * M_PI * hz / rate);
    y_ += a * (x - y_);
    return static_cast<float>(y_);
}

} // namespace assetgen::synth

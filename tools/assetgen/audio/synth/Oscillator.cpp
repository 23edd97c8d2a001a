/*
 * Produces one waveform sample per call from a phase kept in 0..1, and converts note numbers to
 * frequencies. Saw and pulse start as hard-edged shapes, and polyBlep() bends the samples within
 * one phase step of an edge.
 */
#include "tools/assetgen/audio/synth/Oscillator.h"

#include <cmath>

namespace assetgen::synth {

namespace {

// Smooths the step of a discontinuous wave at phase 0 (t in 0..1, dt = phase step).
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The wave rises at phase 0 and falls at `width`, so the second correction is subtracted, using a
// phase shifted to put the fall at 0.
double pulse(double phase, double dt, double width)
{
    double v = phase < width ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    double shifted = phase - width;
    if (shifted < 0) shifted += 1.0;
    v -= polyBlep(shifted, dt);
    return v;
}

} // namespace

float Oscillator::next(Wave wave, double hz)
{
    const double dt = hz / rate_;
    double v = 0.0;
    switch (wave) {
    case Wave::Sine: v = std::sin(2.0 * M_PI * phase_); break;
    case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(phase_ - 0.5); break;
    case Wave::Saw: v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt); break;
    case Wave::Square: v = pulse(phase_, dt, 0.5); break;
    case Wave::Pulse25: v = pulse(phase_, dt, 0.25); break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

double midiToHz(double note)
{
    // Note 69 gives 440 Hz and 81, an octave up, gives 880.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace assetgen::synth

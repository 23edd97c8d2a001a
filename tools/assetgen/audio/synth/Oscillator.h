// Phase-accumulating oscillators. The frequency may change every sample (glides, vibrato); saw
// and pulse are band-limited with polyBLEP so high notes do not alias into hiss.
#pragma once

namespace assetgen::synth {

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

class Oscillator {
public:
    explicit Oscillator(int sampleRate, double startPhase = 0.0) : rate_(sampleRate), phase_(startPhase) {}

    // The next sample at `hz`, then the phase advances.
    float next(Wave wave, double hz);
    double phase() const { return phase_; }

private:
    int rate_;
    double phase_; // 0..1
};

double midiToHz(double note);

} // namespace assetgen::synth

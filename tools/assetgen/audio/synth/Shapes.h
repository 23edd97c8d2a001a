// One-shot building blocks for sound effects: gliding tones, filtered noise bursts and note
// runs, each returned as a buffer the recipe mixes where it wants.
#pragma once

#include "tools/assetgen/audio/synth/Instrument.h"
#include "tools/assetgen/audio/synth/Oscillator.h"

#include <cstdint>
#include <vector>

namespace assetgen::synth {

// A tone gliding exponentially from `hz0` to `hz1` over `seconds`, with a short attack and an
// exponential decay of time constant `tau` (tau <= 0: held flat, faded at the end).
Buffer glide(Wave wave, double hz0, double hz1, double seconds, double tau, int rate);

enum class NoiseShape { Low, Band, High };
// Noise through a state-variable filter whose cutoff moves from `hz0` to `hz1`; envelope as in
// glide. `q` sets how pitched the noise sounds.
Buffer noiseSweep(NoiseShape shape, double hz0, double hz1, double q, double seconds, double tau, int rate,
                  std::uint32_t seed);

// Notes in a row: `midi` notes every `stepSeconds`, each held `hold` seconds on `instrument`.
Buffer run(const Instrument& instrument, const std::vector<int>& midi, double stepSeconds, double hold,
           int rate, float velocity = 1.0f);

// Amplitude modulation by a sine (tremolo) or a square (stutter).
void tremolo(Buffer& b, double hz, double depth, int rate, bool square = false);

// A simple ringing room: a few feedback taps, for one-shots (the buffer grows by the tail).
void room(Buffer& b, int rate, double size, float wet);

} // namespace assetgen::synth

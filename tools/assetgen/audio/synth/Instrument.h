// Pitched instruments. An instrument renders one note into a fresh buffer that holds the note
// and its release tail; the sequencer places the buffer. Each factory fixes the timbre.
#pragma once

#include "tools/assetgen/audio/synth/Sound.h"

#include <cstdint>
#include <functional>

namespace assetgen::synth {

struct NoteSpec {
    double hz = 440;
    double hold = 0.25; // seconds the note is held (the tail comes after)
    float velocity = 1.0f;
    std::uint32_t seed = 1; // for instruments with noise in them
};

using Instrument = std::function<Buffer(const NoteSpec&, int rate)>;

namespace instrument {

// Karplus-Strong string: `brightness` 0..1 (dull..bright), `sustain` seconds to fade out,
// `buzz` > 0 adds a sitar-like bridge rattle.
Instrument pluck(double brightness, double sustain, double buzz = 0.0);
// A square-ish chip lead with a little delayed vibrato.
Instrument chip(bool quarterPulse, double vibratoDepth = 0.15);
// A filtered saw whose filter opens with the note: brass (slow), synth lead (fast).
Instrument brass(double brightness, double attack);
// A round bass: sine body and a bit of filtered saw.
Instrument bass(double grit);
// Detuned saws behind a soft lowpass, slow attack.
Instrument pad(double cutoff);
// FM bell: carrier and a modulator at `ratio`, the index dying away.
Instrument bell(double ratio, double index, double decay);
// Mallets: marimba (soft) to xylophone (hard).
Instrument mallet(double hardness);
// Flute or recorder: sine with breath and vibrato.
Instrument flute(double breath);
// A sustained drone with slowly beating partials (tanpura, hurdy-gurdy).
Instrument drone(double buzz);
// Drawbar-organ partials.
Instrument organ();

} // namespace instrument
} // namespace assetgen::synth

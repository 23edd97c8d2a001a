// Unpitched and percussive hits. Each renders one hit (with its tail); `hz` tunes the body where
// the drum has one.
#pragma once

#include "tools/assetgen/audio/synth/Instrument.h"

namespace assetgen::synth::drum {

Instrument kick(double punch = 1.0);
Instrument snare(double snap = 1.0);
Instrument hat(double openness); // 0 closed .. 1 open
Instrument clap();
Instrument tom();       // pitched by the note
Instrument woodblock(); // pitched by the note
Instrument tick();      // a clock's tick: very short, bright
Instrument tabla();     // pitched, with the bayan's downward bend
Instrument tambourine();
Instrument shaker();

} // namespace assetgen::synth::drum

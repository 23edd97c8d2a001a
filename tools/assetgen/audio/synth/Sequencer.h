// A tiny step sequencer for seamless music loops. Patterns are written as text, one token a
// step: a note ("C4", "F#3", "Bb2", chords joined by "+", e.g. "C4+E4+G4"), "x"/"X"/"o" for a
// normal, accented or ghost hit at the pattern's fixed pitch, "." for a rest and "-" to hold the
// previous step; "|" marks bars and is ignored. A pattern repeats until the loop is full.
// The loop lasts a whole number of beats; notes that ring past its end are folded onto its start,
// so the rendered buffer repeats without a seam.
#pragma once

#include "tools/assetgen/audio/synth/Instrument.h"

#include <string>
#include <string_view>
#include <vector>

namespace assetgen::synth {

class Sequencer {
public:
    Sequencer(int sampleRate, double bpm, int loopBeats);

    struct Part {
        Instrument instrument;
        std::string pattern;
        double stepBeats = 0.5;
        float gain = 1.0f;
        double hitHz = 440; // pitch of "x" hits
        double swing = 0.0; // fraction of a step by which odd steps are late
        double gate = 0.92; // held fraction of a note's steps
        int transpose = 0;  // semitones
    };
    // False (and nothing added) when the pattern has a token it cannot read.
    bool add(Part part);

    // Renders every part, folds the tails, and returns exactly loopSamples() samples.
    Buffer render() const;
    std::size_t loopSamples() const { return loopSamples_; }
    double secondsPerBeat() const { return 60.0 / bpm_; }
    int sampleRate() const { return rate_; }

    // Parses a note name ("C4", "F#3", "Bb2") to a MIDI number; -1 when it is not one.
    static int parseNote(std::string_view token);

private:
    struct Event {
        double beat;
        double lengthBeats;
        double hz;
        float velocity;
        std::size_t part;
    };
    int rate_;
    double bpm_;
    int loopBeats_;
    std::size_t loopSamples_;
    std::vector<Part> parts_;
    std::vector<Event> events_;
};

// An echo computed around the loop (y[n] = x[n] + Σ fb^k x[n − k·delay], indices modulo the
// length), so the repeats of the last notes land on the first bars and the loop stays seamless.
void circularEcho(Buffer& b, std::size_t delay, float feedback, int taps);

} // namespace assetgen::synth

/*
 * Turns text patterns into timed note events and renders them as a loop. add() parses a part,
 * repeats its pattern across the loop and stores events in beats; render() converts beats to
 * samples, plays the events through their part's instrument and mixes them before folding the
 * buffer to the loop length. Events refer to parts by index, so the order of parts_ must not
 * change. circularEcho() works separately on a finished loop.
 */
#include "tools/assetgen/audio/synth/Sequencer.h"

#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Oscillator.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace assetgen::synth {

Sequencer::Sequencer(int sampleRate, double bpm, int loopBeats)
    : rate_(sampleRate), bpm_(bpm), loopBeats_(loopBeats),
      loopSamples_(static_cast<std::size_t>(std::llround(loopBeats * 60.0 / bpm * sampleRate)))
{
}

// Reads a letter, an optional '#' or 'b' and an octave, or returns -1. "C4" gives (4 + 1) * 12 + 0
// = 60 and "Bb3" gives 4 * 12 + 10 = 58. Octaves below -1 also come out negative, which add()
// takes as unreadable.
int Sequencer::parseNote(std::string_view t)
{
    if (t.size() < 2) return -1;
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int note = base[letter - 'A'];
    std::size_t i = 1;
    if (t[i] == '#')
        note += 1, ++i;
    else if (t[i] == 'b')
        note -= 1, ++i;
    if (i >= t.size()) return -1;
    int octave = 0;
    bool negative = false;
    if (t[i] == '-') negative = true, ++i;
    if (i >= t.size()) return -1;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
        octave = octave * 10 + (t[i] - '0');
    }
    if (negative) octave = -octave;
    return (octave + 1) * 12 + note;
}

bool Sequencer::add(Part part)
{
    std::vector<std::string> tokens;
    {
        std::istringstream in(part.pattern);
        std::string tok;
        while (in >> tok) {
            // Bar lines are dropped before steps are numbered, so they take no time.
            if (tok != "|") tokens.push_back(tok);
        }
    }
    if (tokens.empty()) return false;

    struct Step {
        std::vector<double> hz;
        float velocity = 0;
        int length = 0;
    };
    std::vector<Step> steps; // one entry per onset, with its length in steps
    std::vector<int> onsetAt;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& tok = tokens[i];
        if (tok == ".") continue;
        if (tok == "-") {
            // A hold extends a note only if it follows directly; in "C4 . -" the rest has broken
            // the link and the hold is silent.
            if (!steps.empty() && onsetAt.back() + steps.back().length == static_cast<int>(i))
                steps.back().length += 1;
            continue;
        }
        Step s;
        s.length = 1;
        if (tok == "x" || tok == "X" || tok == "o") {
            s.hz.push_back(part.hitHz);
            s.velocity = tok == "X" ? 1.0f : tok == "x" ? 0.75f : 0.35f;
        } else {
            std::size_t start = 0;
            // The <= lets a trailing '+' yield an empty name, which parseNote() rejects, so "C4+"
            // fails as a whole.
            while (start <= tok.size()) {
                const std::size_t plus = tok.find('+', start);
                const std::string_view name(tok.data() + start,
                                            (plus == std::string::npos ? tok.size() : plus) - start);
                const int midi = parseNote(name);
                // Nothing has been stored in the sequencer yet, so a failed add() leaves it as it
                // was.
                if (midi < 0) {
                    std::fprintf(stderr, "assetgen: unreadable pattern token '%s'\n", tok.c_str());
                    return false;
                }
                s.hz.push_back(midiToHz(midi + part.transpose));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
            s.velocity = 0.8f;
        }
        steps.push_back(s);
        onsetAt.push_back(static_cast<int>(i));
    }

    const double patternBeats = tokens.size() * part.stepBeats;
    const std::size_t partIndex = parts_.size();
    // A pattern that does not divide the loop is cut off: 3 beats in a loop of 8 play twice in
    // full, then for 2 beats. The small tolerance stops rounding from starting an extra copy at
    // the loop's end. stepBeats must be positive for the offset to advance.
    for (double offset = 0; offset < loopBeats_ - 1e-9; offset += patternBeats) {
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const int stepIndex = onsetAt[k];
            double beat = offset + stepIndex * part.stepBeats;
            // Delays odd steps by a fraction of a step: with steps of 0.5 beats and swing 0.2,
            // step 1 moves from beat 0.5 to 0.6. Parity restarts with each copy of the pattern.
            if (stepIndex % 2 == 1) beat += part.swing * part.stepBeats;
            if (beat >= loopBeats_ - 1e-9) continue;
            for (double hz : steps[k].hz)
                events_.push_back(
                    {beat, steps[k].length * part.stepBeats * part.gate, hz, steps[k].velocity, partIndex});
        }
    }
    parts_.push_back(std::move(part));
    return true;
}

Buffer Sequencer::render() const
{
    Buffer out(loopSamples_, 0.0f);
    std::uint32_t seed = 1;
    for (const Event& e : events_) {
        const Part& part = parts_[e.part];
        NoteSpec played;
        played.hz = e.hz;
        played.hold = e.lengthBeats * secondsPerBeat();
        played.velocity = e.velocity;
        // Gives successive events different seeds, from the same start on each render. Seeds
        // depend on event order, so adding a part ahead of others changes their noise.
        played.seed = seed = seed * 1664525u + 1013904223u;
        const Buffer note = part.instrument(played, rate_);
        const auto start = static_cast<std::size_t>(std::llround(e.beat * secondsPerBeat() * rate_));
        mixInto(out, note, start, part.gain);
    }
    foldLoop(out, loopSamples_);
    return out;
}

void circularEcho(Buffer& b, std::size_t delay, float feedback, int taps)
{
    const std::size_t n = b.size();
    if (n == 0 || delay == 0) return;
    // Taps read this untouched copy, so an echo is not echoed again within the loop; with feedback
    // 0.5 the taps weigh 0.5, 0.25 and 0.125.
    const Buffer dry = b;
    float g = 1.0f;
    for (int k = 1; k <= taps; ++k) {
        g *= feedback;
        // Echoes past the end wrap to the start, keeping the loop seamless: with 8 samples and a
        // delay of 3, tap 3 shifts by 9 % 8 = 1, so sample 0 takes dry[7]. Adding n before
        // subtracting avoids unsigned underflow.
        const std::size_t shift = (k * delay) % n;
        for (std::size_t i = 0; i < n; ++i)
            b[i] += g * dry[(i + n - shift) % n];
    }
}

} // namespace assetgen::synth

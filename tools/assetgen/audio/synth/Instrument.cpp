/*
 * Builds note renderers: a factory captures its timbre settings by value and returns a function
 * that turns a NoteSpec into a buffer. Oscillators, filters and noise are created inside that
 * function, so notes share no state and the same NoteSpec and rate give the same samples.
 * Sustained sounds allocate the hold plus a release, the point where adsr() reaches zero. The
 * pluck, bell and mallet die away by themselves, and fadeEdges() tidies the ends of their buffers.
 */
#include "tools/assetgen/audio/synth/Instrument.h"

#include "tools/assetgen/audio/synth/Envelope.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth::instrument {

// Fills a delay line one period long with filtered noise, then recirculates it through a two-point
// average and a loss factor. The loss reaches 0.001 after `sustain` seconds: at 100 Hz and 1 s
// there are 100 passes, so it is about 0.933 per pass.
Instrument pluck(double brightness, double sustain, double buzz)
{
    return [=](const NoteSpec& n, int rate) {
        const double total = std::min(n.hold, sustain) + sustain * 0.6;
        Buffer out(samplesFor(total, rate));
        // Whole samples only, so pitch is quantised, more coarsely for high notes: at 44100, both
        // 990 and 1000 Hz get 44 samples. The minimum of 2 also keeps the modulo below valid for
        // very high notes.
        const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(rate / n.hz));
        Buffer line(period);
        Noise noise(n.seed);
        Biquad shape;
        shape.lowpass(800 + brightness * 7000, 0.7, rate);
        for (float& s : line)
            s = shape.process(noise.white());
        // Per-period loss sets the decay time regardless of pitch.
        const double loss = std::pow(0.001, 1.0 / (sustain * n.hz));
        // Weight of the previous sample in the average. Brightness 0 gives 0.5, the strongest
        // treble loss, and 1 gives 0.275; the two weights add up to 1, so the lowest partials
        // decay by `loss` alone.
        const double damp = 0.5 * (1.0 - brightness * 0.45);
        std::size_t idx = 0;
        float prev = 0.0f;
        const std::size_t holdEnd = samplesFor(n.hold, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float cur = line[idx];
            float next = static_cast<float>(((1.0 - damp) * cur + damp * prev) * loss);
            // A slot is rewritten once per period, so this factor compounds per period, not per
            // sample: at 440 Hz it comes to about 0.11 over one second.
            if (i > holdEnd) next *= 0.995f; // released: damp quickly
            prev = cur;
            line[idx] = next;
            idx = (idx + 1) % period;
            // The bridge rattle is a waveshaper on the output, kept out of the feedback loop.
            out[i] = buzz > 0 ? static_cast<float>(std::tanh(cur * (1.0 + buzz * 4.0)) / (1.0 + buzz)) : cur;
        }
        // Velocity is applied after the waveshaper, so a soft note rattles as much in proportion
        // as a loud one.
        for (float& s : out)
            s *= n.velocity;
        fadeEdges(out, rate, 0.001, 0.02);
        return out;
    };
}

Instrument chip(bool quarterPulse, double vibratoDepth)
{
    return [=](const NoteSpec& n, int rate) {
        const double release = 0.05;
        Buffer out(samplesFor(n.hold + release, rate));
        Oscillator osc(rate);
        Oscillator lfo(rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The lfo does not advance until the delay is over, so vibrato enters from phase 0
            // without a jump in pitch.
            const double vib = t > 0.12 ? vibratoDepth * lfo.next(Wave::Sine, 5.5) : 0.0;
            const double hz = n.hz * std::pow(2.0, vib / 12.0);
            out[i] = 0.5f * osc.next(quarterPulse ? Wave::Pulse25 : Wave::Square, hz) *
                     adsr(t, 0.004, 0.08, 0.7, n.hold, release) * n.velocity;
        }
        return out;
    };
}

Instrument brass(double brightness, double attack)
{
    return [=](const NoteSpec& n, int rate) {
        const double release = 0.12;
        Buffer out(samplesFor(n.hold + release, rate));
        Oscillator a(rate), b(rate, 0.3);
        Svf filter;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const float env = adsr(t, attack, 0.15, 0.75, n.hold, release);
            // The envelope drives both cutoff and level. With brightness 1 at 440 Hz, the cutoff
            // climbs from 660 to 3300 Hz at the peak of the attack, then settles at 2640.
            const double cutoff = n.hz * (1.5 + brightness * 6.0 * env);
            // The detuned copy beats against the first: at 440 Hz they differ by 1.76 Hz.
            const float raw = 0.5f * (a.next(Wave::Saw, n.hz) + b.next(Wave::Saw, n.hz * 1.004));
            out[i] = filter.process(raw, cutoff, 0.9, rate).low * env * n.velocity;
        }
        return out;
    };
}

Instrument bass(double grit)
{
    return [=](const NoteSpec& n, int rate) {
        const double release = 0.06;
        Buffer out(samplesFor(n.hold + release, rate));
        Oscillator body(rate), edge(rate);
        Svf filter;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const float env = adsr(t, 0.005, 0.2, 0.6, n.hold, release);
            // The cutoff moves between 2 and 8 times the pitch with the envelope. The sine
            // bypasses the filter, so the fundamental stays even when grit is 0.
            const float saw = filter.process(edge.next(Wave::Saw, n.hz), n.hz * (2 + 6 * env), 1.2, rate).low;
            out[i] = (0.8f * body.next(Wave::Sine, n.hz) + static_cast<float>(grit) * saw) * env * n.velocity;
        }
        return out;
    };
}

Instrument pad(double cutoff)
{
    return [=](const NoteSpec& n, int rate) {
        const double release = 0.6;
        Buffer out(samplesFor(n.hold + release, rate));
        // Spread start phases keep the three saw steps from landing together at the start of the
        // note.
        Oscillator o1(rate, 0.0), o2(rate, 0.37), o3(rate, 0.71);
        Biquad lp;
        // The cutoff is in Hz and does not follow the pitch, so higher notes come out duller and
        // softer.
        lp.lowpass(cutoff, 0.7, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const float raw = (o1.next(Wave::Saw, n.hz * 0.996) + o2.next(Wave::Saw, n.hz) +
                               o3.next(Wave::Saw, n.hz * 1.005)) /
                              3.0f;
            out[i] = lp.process(raw) * adsr(t, 0.25, 0.3, 0.8, n.hold, release) * n.velocity;
        }
        return out;
    };
}

Instrument bell(double ratio, double index, double decay)
{
    return [=](const NoteSpec& n, int rate) {
        // Four time constants leave about 1.8% of the level for fadeEdges() to remove. A longer
        // hold lengthens the buffer but does not slow the decay.
        Buffer out(samplesFor(std::max(n.hold, decay * 4.0), rate));
        double cp = 0, mp = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double env = std::exp(-t / decay);
            // The modulation dies 2.5 times faster than the level, so the bright strike settles
            // into a nearly pure sine.
            const double modEnv = std::exp(-t / (decay * 0.4));
            const double m = std::sin(2 * M_PI * mp) * index * modEnv;
            out[i] = static_cast<float>(std::sin(2 * M_PI * cp + m) * env * n.velocity) *
                     std::min(1.0f, static_cast<float>(t / 0.001));
            cp += n.hz / rate;
            mp += n.hz * ratio / rate;
            // Both phases count cycles, so dropping whole ones leaves the sines unchanged and
            // keeps the numbers small on long notes. They wrap separately, which lets the ratio be
            // a non-integer.
            cp -= std::floor(cp);
            mp -= std::floor(mp);
        }
        fadeEdges(out, rate, 0.0005, 0.01);
        return out;
    };
}

Instrument mallet(double hardness)
{
    return [=](const NoteSpec& n, int rate) {
        // From 0.35 s at hardness 0 to 0.2 s at hardness 1. The buffer length follows from this
        // alone; the note's hold is not used.
        const double decay = 0.35 - hardness * 0.15;
        Buffer out(samplesFor(decay * 5, rate));
        Oscillator f(rate), h(rate), k(rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Hardness sets the level of the high partial, which fades with a 4 ms time constant
            // and is heard as the strike.
            const float click = static_cast<float>(std::exp(-t / 0.004) * hardness);
            out[i] =
                (f.next(Wave::Sine, n.hz) * static_cast<float>(std::exp(-t / decay)) +
                 0.35f * h.next(Wave::Sine, n.hz * 3.93) * static_cast<float>(std::exp(-t / (decay * 0.25))) +
                 click * k.next(Wave::Sine, n.hz * 9.2)) *
                n.velocity;
        }
        fadeEdges(out, rate, 0.0005, 0.01);
        return out;
    };
}

Instrument flute(double breath)
{
    return [=](const NoteSpec& n, int rate) {
        const double release = 0.08;
        Buffer out(samplesFor(n.hold + release, rate));
        Oscillator o(rate), o2(rate), lfo(rate);
        Noise noise(n.seed);
        Biquad air;
        // The breath is centred an octave above the note, so its colour follows the pitch.
        air.bandpass(n.hz * 2, 1.5, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double vib = t > 0.15 ? 0.12 * lfo.next(Wave::Sine, 5.0) : 0.0;
            const double hz = n.hz * std::pow(2.0, vib / 12.0);
            const float env = adsr(t, 0.04, 0.1, 0.85, n.hold, release);
            // Both sines take the same vibrato-bent hz, which keeps the overtone exactly an octave
            // up.
            const float tone = o.next(Wave::Sine, hz) + 0.18f * o2.next(Wave::Sine, hz * 2);
            out[i] = (tone + static_cast<float>(breath) * 3.0f * air.process(noise.white())) * env *
                     n.velocity * 0.8f;
        }
        return out;
    };
}

Instrument drone(double buzz)
{
    return [=](const NoteSpec& n, int rate) {
        const double release = 0.4;
        Buffer out(samplesFor(n.hold + release, rate));
        Oscillator a(rate), b(rate, 0.2), c(rate, 0.5), d(rate, 0.8);
        Biquad lp;
        lp.lowpass(n.hz * 8, 0.7, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The saw runs 0.1% sharp of the first sine, so at 200 Hz they beat once in five
            // seconds; its third harmonic beats faster against the 3.0 partial, at 0.6 Hz.
            float s = 0.6f * a.next(Wave::Sine, n.hz) + 0.3f * b.next(Wave::Sine, n.hz * 2.002) +
                      0.2f * c.next(Wave::Sine, n.hz * 3.0) +
                      static_cast<float>(buzz) * lp.process(d.next(Wave::Saw, n.hz * 1.001));
            out[i] = s * adsr(t, 0.3, 0.2, 0.9, n.hold, release) * n.velocity;
        }
        return out;
    };
}

Instrument organ()
{
    return [=](const NoteSpec& n, int rate) {
        const double release = 0.05;
        Buffer out(samplesFor(n.hold + release, rate));
        Oscillator a(rate), b(rate), c(rate), d(rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The weights add up to 1.17, an upper bound on the peak before envelope and velocity.
            const float s = 0.5f * a.next(Wave::Sine, n.hz) + 0.35f * b.next(Wave::Sine, n.hz * 2) +
                            0.2f * c.next(Wave::Sine, n.hz * 3) + 0.12f * d.next(Wave::Sine, n.hz * 4);
            out[i] = s * adsr(t, 0.01, 0.05, 0.9, n.hold, release) * n.velocity;
        }
        return out;
    };
}

} // namespace assetgen::synth::instrument

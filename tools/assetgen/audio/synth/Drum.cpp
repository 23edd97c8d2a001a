/*
 * Synthesises percussion, one hit per call. Each function captures its settings by value and
 * returns an instrument that renders a note into a new buffer: a tone, filtered noise or both,
 * shaped by a decay and scaled by the note's velocity. Oscillators, filters and noise are created
 * afresh for each note, so hits do not affect each other and the same seed repeats the same noise.
 * Tom, woodblock, tick and tabla follow the note's pitch; the others use fixed frequencies and
 * ignore it.
 */
#include "tools/assetgen/audio/synth/Drum.h"

#include "tools/assetgen/audio/synth/Envelope.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Oscillator.h"

#include <cmath>

namespace assetgen::synth::drum {

Instrument kick(double punch)
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.45, rate));
        Oscillator o(rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Punch sets how far the pitch drops, not how loud the hit is. At 1 it starts at 165
            // Hz, is near 89 Hz after 35 ms and settles at 45 Hz.
            const double hz = 45 + 120 * punch * std::exp(-t / 0.035);
            out[i] = o.next(Wave::Sine, hz) * static_cast<float>(std::exp(-t / 0.12)) * n.velocity;
        }
        // At 0.45 s the decay still stands at about 2 percent, so the last 20 ms are faded to
        // avoid a click.
        fadeEdges(out, rate, 0.0005, 0.02);
        return out;
    };
}

Instrument snare(double snap)
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.3, rate));
        Oscillator o(rate);
        Noise noise(n.seed);
        Biquad hp;
        // The high-pass keeps the rattle clear of the drum body, which lies between 185 and 225
        // Hz.
        hp.highpass(1200, 0.7, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const float body = o.next(Wave::Triangle, 185 + 40 * std::exp(-t / 0.02)) *
                               static_cast<float>(std::exp(-t / 0.05));
            // Snap stretches the rattle's decay time, from 0.06 s at 0 to 0.1 s at 1, while the
            // body's stays at 0.05 s.
            const float rattle =
                hp.process(noise.white()) * static_cast<float>(std::exp(-t / (0.06 + 0.04 * snap)));
            out[i] = (0.6f * body + 0.8f * rattle) * n.velocity;
        }
        fadeEdges(out, rate, 0.0005, 0.02);
        return out;
    };
}

Instrument hat(double openness)
{
    return [=](const NoteSpec& n, int rate) {
        // Openness sets both the decay and the buffer's length. At 0.1 the decay is 0.04 s and the
        // buffer 0.2 s; five decay times leave less than 1 percent of the level at the end.
        const double decay = 0.02 + openness * 0.2;
        Buffer out(samplesFor(decay * 5, rate));
        Noise noise(n.seed);
        Biquad hp, peak;
        hp.highpass(7000, 0.7, rate);
        peak.peaking(9500, 2.0, 6, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] = peak.process(hp.process(noise.white())) * static_cast<float>(std::exp(-t / decay)) *
                     n.velocity * 0.6f;
        }
        fadeEdges(out, rate, 0.0003, 0.01);
        return out;
    };
}

Instrument clap()
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.3, rate));
        Noise noise(n.seed);
        Biquad bp;
        bp.bandpass(1500, 1.2, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Three quick slaps, then the room.
            double env = std::exp(-t / 0.08);
            // Each slap adds a 6 ms burst from its own start on. The test on t matters: before the
            // start the exponent would be positive, and the slap at 11 ms would add over six times
            // its peak at t = 0.
            for (double s : {0.0, 0.011, 0.022})
                env += t >= s ? 1.5 * std::exp(-(t - s) / 0.006) : 0.0;
            out[i] = bp.process(noise.white()) * static_cast<float>(env) * n.velocity;
        }
        fadeEdges(out, rate, 0.0003, 0.02);
        return out;
    };
}

Instrument tom()
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.5, rate));
        Oscillator o(rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The pitch starts 40 percent high and drops to the note, so an 85 Hz tom begins at
            // 119 Hz.
            out[i] = o.next(Wave::Sine, n.hz * (1 + 0.4 * std::exp(-t / 0.03))) *
                     static_cast<float>(std::exp(-t / 0.15)) * n.velocity;
        }
        fadeEdges(out, rate, 0.0005, 0.02);
        return out;
    };
}

Instrument woodblock()
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.15, rate));
        Oscillator o(rate), o2(rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The second tone at 2.7 times the pitch is not a whole multiple, which makes the hit
            // sound like wood rather than a musical note.
            out[i] = (o.next(Wave::Sine, n.hz) + 0.4f * o2.next(Wave::Sine, n.hz * 2.7)) *
                     static_cast<float>(std::exp(-t / 0.025)) * n.velocity;
        }
        fadeEdges(out, rate, 0.0003, 0.01);
        return out;
    };
}

Instrument tick()
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.06, rate));
        Noise noise(n.seed);
        Biquad bp;
        bp.bandpass(n.hz, 6.0, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The narrow band-pass lets through little of the noise, and the factor 4 brings the
            // level back up.
            out[i] = bp.process(noise.white()) * static_cast<float>(std::exp(-t / 0.006)) * n.velocity * 4.0f;
        }
        fadeEdges(out, rate, 0.0002, 0.005);
        return out;
    };
}

Instrument tabla()
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.5, rate));
        Oscillator o(rate), o2(rate);
        // Notes under 150 Hz play the low drum and the rest the high one, 150 itself included. A
        // 100 Hz note starts at 150 Hz and falls to 100; a high note holds its pitch and dies away
        // about twice as fast.
        const bool low = n.hz < 150;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The bayan's pitch falls as the palm presses; the dayan rings with a bright overtone.
            const double hz = low ? n.hz * (1 + 0.5 * std::exp(-t / 0.08)) : n.hz;
            const float ring = o.next(Wave::Sine, hz) + (low ? 0.0f : 0.5f * o2.next(Wave::Sine, hz * 2.01));
            out[i] = ring * static_cast<float>(std::exp(-t / (low ? 0.2 : 0.09))) * n.velocity;
        }
        fadeEdges(out, rate, 0.0005, 0.02);
        return out;
    };
}

Instrument tambourine()
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.25, rate));
        Noise noise(n.seed);
        Biquad bp1, bp2;
        bp1.bandpass(7500, 4, rate);
        // Both bands must lie below half the sample rate. At 22050 Hz that limit is 11025, so this
        // one just fits.
        bp2.bandpass(10500, 4, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Drawn once and fed to both filters, so the two bands ring from the same noise.
            const float w = noise.white();
            out[i] = (bp1.process(w) + bp2.process(w)) * static_cast<float>(std::exp(-t / 0.06)) *
                     n.velocity * 2.0f;
        }
        fadeEdges(out, rate, 0.0005, 0.02);
        return out;
    };
}

Instrument shaker()
{
    return [=](const NoteSpec& n, int rate) {
        Buffer out(samplesFor(0.12, rate));
        Noise noise(n.seed);
        Biquad hp;
        hp.highpass(5000, 0.7, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // A 20 ms linear rise from 0 gives the shaker its soft start; it meets the decay at
            // exactly 1, so the envelope has no jump.
            const double env = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.025);
            out[i] = hp.process(noise.white()) * static_cast<float>(env) * n.velocity * 0.5f;
        }
        return out;
    };
}

} // namespace assetgen::synth::drum

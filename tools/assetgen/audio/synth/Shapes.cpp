/*
 * Builds one-shot sounds as mono buffers and reshapes finished ones in place. The tone and noise
 * generators share one per-sample loop: time gives a pitch or cutoff on an exponential ramp, an
 * oscillator or filtered noise gives the sample, and a common envelope scales it. Note runs
 * instead mix whole instrument notes into a growing buffer. Tremolo keeps the length of its
 * buffer, while the room effect lengthens it, so edge fades or a final level belong after it.
 */
#include "tools/assetgen/audio/synth/Shapes.h"

#include "tools/assetgen/audio/synth/Envelope.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Noise.h"

#include <cmath>

namespace assetgen::synth {

namespace {

// Attack takes 3 ms or a tenth of the sound, the closing fade 20 ms or a fifth, whichever is
// shorter, so the two never overlap. A 0.05 s sound rises for 3 ms and fades over its last 10 ms.
float shapeEnv(double t, double seconds, double tau)
{
    const double attack = std::min(0.003, seconds * 0.1);
    double env = t < attack ? t / attack : 1.0;
    if (tau > 0) env *= std::exp(-(t - attack) / tau);
    const double fadeOut = std::min(0.02, seconds * 0.2);
    if (t > seconds - fadeOut) env *= std::max(0.0, (seconds - t) / fadeOut);
    return static_cast<float>(env);
}

} // namespace

Buffer glide(Wave wave, double hz0, double hz1, double seconds, double tau, int rate)
{
    Buffer out(samplesFor(seconds, rate));
    Oscillator osc(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = osc.next(wave, expRamp(t, 0, seconds, hz0, hz1)) * shapeEnv(t, seconds, tau);
    }
    return out;
}

Buffer noiseSweep(NoiseShape shape, double hz0, double hz1, double q, double seconds, double tau, int rate,
                  std::uint32_t seed)
{
    Buffer out(samplesFor(seconds, rate));
    Noise noise(seed);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const Svf::Out o = filter.process(noise.white(), expRamp(t, 0, seconds, hz0, hz1), q, rate);
        const float v = shape == NoiseShape::Low ? o.low : shape == NoiseShape::Band ? o.band : o.high;
        out[i] = v * shapeEnv(t, seconds, tau);
    }
    return out;
}

Buffer run(const Instrument& instrument, const std::vector<int>& midi, double stepSeconds, double hold,
           int rate, float velocity)
{
    Buffer out;
    // Each sounding note gets its own seed, 108, 209 and so on, so repeats differ yet every run
    // renders the same.
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < midi.size(); ++i) {
        // Rests take no seed but keep their time, because the offset below comes from the index.
        if (midi[i] < 0) continue; // a rest
        NoteSpec n;
        n.hz = midiToHz(midi[i]);
        n.hold = hold;
        n.velocity = velocity;
        n.seed = seed += 101;
        mixInto(out, instrument(n, rate), samplesFor(i * stepSeconds, rate));
    }
    return out;
}

void tremolo(Buffer& b, double hz, double depth, int rate, bool square)
{
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double s = std::sin(2 * M_PI * hz * i / rate);
        const double m = square ? (s >= 0 ? 1.0 : -1.0) : s;
        // The gain swings between 1 and 1 - depth, so a depth within 0..1 never boosts the signal.
        b[i] *= static_cast<float>(1.0 - depth * 0.5 * (1.0 + m));
    }
}

void room(Buffer& b, int rate, double size, float wet)
{
    const double taps[] = {0.0297, 0.0371, 0.0411, 0.0437};
    const std::size_t tail = samplesFor(size * 0.8, rate);
    b.resize(b.size() + tail, 0.0f);
    // The combs run side by side from this copy; reading `b` would feed one comb's echoes into the
    // next.
    const Buffer dry = b;
    for (double d : taps) {
        const std::size_t delay = samplesFor(d * size / 0.1, rate);
        if (delay == 0) continue;
        // Feedback comb: each tap rings down in about `size` seconds.
        const float g = static_cast<float>(std::pow(0.001, (d * size / 0.1) / (size * 0.8)));
        Buffer comb(b.size(), 0.0f);
        for (std::size_t i = 0; i < b.size(); ++i)
            comb[i] = dry[i] + (i >= delay ? g * comb[i - delay] : 0.0f);
        // Subtracting the dry signal adds echoes alone, so the direct sound keeps its level.
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] += wet * 0.25f * (comb[i] - dry[i]);
    }
}

} // namespace assetgen::synth

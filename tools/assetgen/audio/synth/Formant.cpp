/*
 * Renders a phrase of syllables into one buffer, sample by sample. For each syllable speak() looks
 * up the onset length and the vowel resonances, builds a pitched buzz or noise as the source,
 * passes it through three state-variable filters and adds the enveloped result at the running
 * position. Oscillators, filters, noise and the last mouth shape live across syllables, so phase,
 * ringing and formant glides carry over from one to the next.
 */
#include "tools/assetgen/audio/synth/Formant.h"

#include "tools/assetgen/audio/synth/Envelope.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Oscillator.h"

#include <array>
#include <cmath>

namespace assetgen::synth {

namespace {

struct Formants {
    double f1, f2, f3;
};

Formants vowelFormants(char v)
{
    switch (v) {
    case 'a': return {730, 1090, 2440};
    case 'e': return {530, 1840, 2480};
    case 'i': return {270, 2290, 3010};
    case 'o': return {570, 840, 2410};
    case 'u': return {300, 870, 2240};
    case 'A': return {660, 1720, 2410};
    default: return {500, 1500, 2500};
    }
}

Formants mix(const Formants& a, const Formants& b, double t)
{
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

// Characters without a case, 0 among them, take no onset time, so their syllable starts directly
// in the vowel.
double onsetSeconds(char c)
{
    switch (c) {
    case 'h': return 0.06;
    case 's':
    case 'S': return 0.09;
    case 'k':
    case 't':
    case 'p':
    case 'g': return 0.035;
    case 'm':
    case 'n': return 0.07;
    case 'w':
    case 'y': return 0.05;
    case 'r': return 0.08;
    default: return 0.0;
    }
}

} // namespace

Buffer speak(const VoiceParams& voice, const std::vector<Syllable>& phrase, int rate, std::uint32_t seed)
{
    // The spare 50 ms covers the 10 ms lead-in before the first syllable and leaves about 40 ms
    // after the last.
    double total = 0.05;
    for (const Syllable& s : phrase)
        total += onsetSeconds(s.onset) + s.seconds + s.gapAfter;
    Buffer out(samplesFor(total, rate), 0.0f);

    Oscillator glottis(rate), vibrato(rate);
    Noise noise(seed);
    std::array<Svf, 3> res;
    Svf nasal, hiss;
    OnePole tilt, jitterSmooth;
    // An empty phrase has no front(), so it falls back to the neutral shape and the result is a
    // short silence.
    Formants current = vowelFormants(phrase.empty() ? '@' : phrase.front().vowel);

    std::size_t pos = samplesFor(0.01, rate);
    for (const Syllable& s : phrase) {
        const double onset = onsetSeconds(s.onset);
        const double length = onset + s.seconds;
        const std::size_t n = samplesFor(length, rate);
        const Formants target = vowelFormants(s.vowel);
        const Formants end = s.toVowel ? vowelFormants(s.toVowel) : target;
        // Other onsets start from the shape the previous syllable ended in, which joins
        // neighbouring vowels by a glide.
        const Formants startShape = s.onset == 'w'   ? vowelFormants('u')
                                    : s.onset == 'y' ? vowelFormants('i')
                                                     : current;
        for (std::size_t i = 0; i < n && pos + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Negative during the onset; the formants then stay at startShape and the pitch at
            // pitchFrom until the vowel begins. With a 0.2 s vowel, the first glide ends at 0.05
            // and the second is halfway at 0.125.
            const double inVowel = t - onset;
            // Formants glide into the vowel, then towards the second vowel of a diphthong.
            Formants f = inVowel < 0.05
                             ? mix(startShape, target, std::max(0.0, inVowel) / 0.05)
                             : mix(target, end,
                                   std::clamp((inVowel - 0.05) / std::max(s.seconds - 0.05, 0.01), 0.0, 1.0));
            f = {f.f1 * voice.formantScale, f.f2 * voice.formantScale, f.f3 * voice.formantScale};

            // The 40 Hz smoothing turns white noise into a slow wander and takes away most of its
            // level, which the factor 6 partly restores.
            const double semis = ramp(inVowel, 0, s.seconds, s.pitchFrom, s.pitchTo) +
                                 voice.vibratoDepth * vibrato.next(Wave::Sine, voice.vibratoHz) +
                                 voice.roughness * jitterSmooth.process(noise.white() * 6.0f, 40, rate);
            const double hz = voice.baseHz * std::pow(2.0, semis / 12.0);
            float buzz = tilt.process(glottis.next(Wave::Saw, hz), 2500, rate) +
                         static_cast<float>(voice.breathiness) * noise.white();

            float voiced = 0.0f;
            float unvoiced = 0.0f;
            if (inVowel < 0) {
                switch (s.onset) {
                case 'h': unvoiced = 0.6f * noise.white(); break;
                case 's': unvoiced = 0.5f * hiss.process(noise.white(), 6500, 2.0, rate).high; break;
                case 'S': unvoiced = 0.6f * hiss.process(noise.white(), 3000, 1.5, rate).band; break;
                // The burst lasts 12 ms of the 35 ms onset; the silence that follows is the gap
                // before the vowel. Every white() call advances the shared generator, so an added
                // or removed draw changes the later noise for the same seed.
                case 'k':
                case 't':
                case 'p': unvoiced = t < 0.012 ? noise.white() * (s.onset == 'p' ? 0.5f : 0.8f) : 0.0f; break;
                case 'g':
                    voiced = t < 0.015 ? 0.6f * buzz : 0.0f;
                    unvoiced = t < 0.015 ? 0.3f * noise.white() : 0.0f;
                    break;
                case 'm':
                case 'n':
                    voiced = 0.9f * nasal.process(buzz, s.onset == 'm' ? 280 : 330, 3.0, rate).band;
                    break;
                case 'r':
                    voiced = buzz * static_cast<float>(0.55 + 0.45 * std::sin(2 * M_PI * 28 * t));
                    break;
                default: voiced = buzz; break;
                }
            } else {
                voiced = buzz;
            }
            // Vowel resonances shape the buzz and the breath alike.
            const float src = voiced + unvoiced * (s.onset == 'h' ? 1.0f : 0.0f);
            // Dividing the centre by a fixed width gives a q with roughly that bandwidth in Hz:
            // 730 / 80 is a q of about 9. The band output peaks at q, hence the falling weights
            // for the higher formants.
            float shaped = res[0].process(src, f.f1, f.f1 / 80.0, rate).band +
                           0.55f * res[1].process(src, f.f2, f.f2 / 100.0, rate).band +
                           0.3f * res[2].process(src, f.f3, f.f3 / 140.0, rate).band;
            // Nasals and trills replace the resonator output, but the resonators have already run
            // on the same source, so they are ringing when the vowel takes over.
            if (inVowel < 0 && s.onset != 'h')
                shaped = s.onset == 'm' || s.onset == 'n' || s.onset == 'r' ? voiced
                                                                            : shaped * 0.3f + voiced * 0.2f;
            // Breath for 'h' has already been through the resonators; other noise joins here
            // unshaped.
            const float sample = shaped + (s.onset != 'h' ? unvoiced : 0.0f);

            // Rises over 15 ms and falls over the last 40 ms. A syllable of 50 ms in total peaks
            // near 0.91, because the two slopes cross before reaching 1.
            const double env = std::min({1.0, t / 0.015, (length - t) / 0.04});
            out[pos + i] += sample * static_cast<float>(std::max(0.0, env)) * s.loudness;
        }
        current = end;
        pos += n + samplesFor(s.gapAfter, rate);
    }
    fadeEdges(out, rate, 0.002, 0.02);
    return out;
}

} // namespace assetgen::synth

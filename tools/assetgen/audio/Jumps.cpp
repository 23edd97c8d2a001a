// Jump sounds, one set per kind of fish: a cute hop, a record scratch, a cartoon spring, a ghostly
// swoop, a bubbly blub and a golden sparkle. Variants differ in pitch and detail.
#include "tools/assetgen/audio/SoundJob.h"

#include "tools/assetgen/audio/synth/Drum.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Shapes.h"

#include <cmath>
#include <cstdio>

namespace assetgen::audio {

using namespace synth;

namespace {

// The recipes and oneShot share this rate, so every sample count and oscillator step below assumes
// it.
constexpr int R = kEffectRate;

Buffer hop(int v)
{
    // Scales both ends of the glide, so each variant keeps the same interval at a new pitch: v = 1
    // gives k = 1.12, about 291 to 806 Hz.
    const double k = 1.0 + 0.12 * v;
    Buffer b = glide(Wave::Sine, 260 * k, 720 * k, 0.14, 0.08, R);
    mixInto(b, noiseSweep(NoiseShape::Band, 600, 2500, 1.2, 0.12, 0.05, R, 200 + v), 0, 0.25f);
    return b;
}

Buffer scratch(int v)
{
    // A record pushed forward and pulled back: band noise and a tone following the hand.
    const double len = 0.22 + 0.03 * v;
    Buffer b(samplesFor(len, R));
    Noise noise(300 + v);
    Svf f;
    Oscillator o(R);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // Odd variants make three strokes and even ones two. The sine is zero at the start and at
        // len, and because |hand| also sets the loudness, the scratch fades in and out without a
        // click. At rest hz is 500, at full speed 1900, with the saw two octaves lower.
        const double hand = std::sin(M_PI * (v % 2 ? 3.0 : 2.0) * t / len);
        const double hz = 500 + 1400 * std::fabs(hand);
        b[i] = (f.process(noise.white(), hz, 3.0, R).band + 0.3f * o.next(Wave::Saw, hz * 0.25)) *
               static_cast<float>(std::fabs(hand));
    }
    mixInto(b, run(drum::kick(0.8), {40}, 0, 0.1, R, 0.6f), 0);
    // Variants 2 to 4 add this hit halfway through. With two strokes that is the moment the hand
    // reverses, with three it is the peak of the middle stroke.
    if (v >= 2) mixInto(b, run(drum::snare(), {60}, 0, 0.1, R, 0.4f), samplesFor(len * 0.5, R));
    return b;
}

Buffer spring(int v)
{
    const double len = 0.35;
    const double base = 180 + 40 * v;
    Buffer b(samplesFor(len, R));
    Oscillator o(R);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The wobble starts at up to 35 percent either way and dies with a 0.15 s time constant.
        // It runs at 16 Hz for v = 1 and 22 Hz for v = 4, over a base pitch that climbs to 2.5
        // times its start.
        const double wobble = 1.0 + 0.35 * std::sin(2 * M_PI * (14 + 2 * v) * t) * std::exp(-t / 0.15);
        b[i] = o.next(Wave::Triangle, base * wobble * (1 + 1.5 * t / len)) *
               static_cast<float>(std::exp(-t / 0.18));
    }
    if (v == 3) mixInto(b, glide(Wave::Sine, 600, 1800, 0.25, 0, R), 0, 0.35f); // slide whistle
    return b;
}

Buffer ghost(int v)
{
    const double len = 0.5;
    Buffer b(samplesFor(len, R));
    Oscillator o(R), lfo(R);
    Noise noise(400 + v);
    Svf air;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The first power rises by a constant ratio, so v = 1 goes from 460 to 828 Hz. The second
        // adds a 7 Hz vibrato of 0.4 semitone, divided by 12 to turn semitones into octaves.
        const double hz =
            (400 + 60 * v) * std::pow(1.8, t / len) * std::pow(2.0, 0.4 * lfo.next(Wave::Sine, 7) / 12);
        const double env = std::sin(M_PI * t / len);
        b[i] = static_cast<float>(env) *
               (o.next(Wave::Sine, hz) + 0.3f * air.process(noise.white(), hz * 2, 2.0, R).band);
    }
    return b;
}

Buffer blub(int v)
{
    Buffer b;
    Noise rnd(500 + v);
    for (int i = 0; i < 3 + v; ++i) {
        // Both draws come from one generator, so swapping them or adding another changes every
        // later bubble. Starts are 45 ms apart and lengths 40 to 70 ms, so neighbours may overlap.
        const double hz = rnd.range(300, 700) * (1 + 0.1 * v);
        const double len = rnd.range(0.04, 0.07);
        mixInto(b, glide(Wave::Sine, hz, hz * 2.2, len, len * 0.6, R), samplesFor(i * 0.045, R), 0.8f);
    }
    mixInto(b, glide(Wave::Sine, 120, 240, 0.2, 0.08, R), 0, 0.5f);
    return b;
}

Buffer sparkle(int v)
{
    // The index is v - 1, so v must stay within 1 to 3; more variants in jumpJobs need more rows
    // here. Each row climbs to the octave of its first note, as 84 to 96.
    const std::vector<int> notes[3] = {{84, 88, 91, 96}, {86, 89, 93, 98}, {88, 91, 95, 100}};
    Buffer b = run(instrument::bell(3.0, 1.4, 0.15), notes[v - 1], 0.035, 0.05, R, 0.6f);
    mixInto(b, noiseSweep(NoiseShape::Band, 1500, 8000, 2.0, 0.2, 0.08, R, 600 + v), 0, 0.2f);
    mixInto(b, glide(Wave::Sine, 500, 1000, 0.12, 0.06, R), 0, 0.4f);
    return b;
}

} // namespace

std::vector<SoundJob> jumpJobs()
{
    struct Set {
        const char* name;
        int variants;
        Buffer (*make)(int);
    };
    const Set sets[] = {{"default", 3, hop}, {"hiphop", 4, scratch}, {"slapstick", 4, spring},
                        {"ghost", 3, ghost}, {"deepsea", 3, blub},   {"goldenfish", 3, sparkle}};
    std::vector<SoundJob> jobs;
    for (const Set& s : sets) {
        for (int v = 1; v <= s.variants; ++v) {
            char path[80];
            std::snprintf(path, sizeof path, "soundsAndroid/jump/jump_%s_%02d.ogg", s.name, v);
            // The job runs after this loop has moved on, so the lambda holds its own copies of the
            // function pointer and v, not a reference into the local table.
            auto make = s.make;
            jobs.push_back({path, false, [make, v] { return oneShot(make(v), R, 0.8f); }});
        }
    }
    return jobs;
}

} // namespace assetgen::audio

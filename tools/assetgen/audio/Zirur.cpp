// Zirur's sounds: a four-second loop per set that the background character plays while he
// chases, turned up as he comes closer. A monster's presence in the set's costume: breathing,
// war drums, hooves, a ship, sirens, snores...
#include "tools/assetgen/audio/SoundJob.h"

#include "tools/assetgen/audio/synth/Drum.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Formant.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Sequencer.h"
#include "tools/assetgen/audio/synth/Shapes.h"

#include <cmath>

namespace assetgen::audio {

using namespace synth;
namespace ins = synth::instrument;

namespace {

constexpr int R = kEffectRate;
constexpr double kLoopSeconds = 4.0; // 2 bars at 120 bpm
constexpr double kBpm = 120;
// Eight beats at 120 bpm last 8 * 60 / 120 = 4 seconds. This has to agree with kLoopSeconds and
// kBpm, or the sequenced parts and the beds would differ in length.
constexpr int kBeats = 8;

// 4 s at 22050 Hz is 88200 samples.
std::size_t loopLength()
{
    return samplesFor(kLoopSeconds, R);
}

// Renders `voice(t)` a little past the loop and joins the ends. Anything periodic inside should
// use whole cycles per loop (multiples of 0.25 Hz).
template <class F> Buffer bed(F voice, bool equalPower = false)
{
    // The extra 0.3 s is 6615 samples, so t runs up to about 4.3 and a voice must give sensible
    // values past the loop's end.
    const std::size_t overlap = samplesFor(0.3, R);
    Buffer b(loopLength() + overlap);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = voice(static_cast<double>(i) / R);
    crossfadeLoop(b, loopLength(), overlap, equalPower);
    return b;
}

// Plays the parts together over the same eight beats that a bed covers, so the results can be
// mixed from sample 0.
Buffer beat(const std::vector<Sequencer::Part>& parts)
{
    Sequencer seq(R, kBpm, kBeats);
    for (const Sequencer::Part& p : parts)
        seq.add(p);
    return seq.render();
}

// A low rough growl; `breath` 0..1 opens it.
struct Growl {
    // Oscillators, filter and noise all carry state from one sample to the next, so a Growl must
    // be stepped once per sample and in order. The fixed seed makes each new Growl repeat the same
    // noise.
    Oscillator a{R}, b{R, 0.4};
    Svf filter;
    Noise noise{0x6E0A1};
    OnePole jitter;
    float next(double hz, double breath)
    {
        // Smoothed noise makes the pitch waver at random. The factor 8 makes up for level lost in
        // the smoothing, and both saws share the one wobble, so they stay a fifth apart (1 to
        // 1.5).
        const double j = 1.0 + 0.04 * jitter.process(noise.white() * 8.0f, 30, R);
        const float raw =
            a.next(Wave::Saw, hz * j) + 0.6f * b.next(Wave::Saw, hz * 1.5 * j) + 0.3f * noise.white();
        // Breath moves the cutoff from 150 to 1050 Hz and the gain from 0.25 to 1, so the growl
        // gets brighter as it gets louder and does not vanish at 0. Half a breath gives 600 Hz and
        // 0.625.
        return filter.process(raw, 150 + 900 * breath, 2.0, R).low * static_cast<float>(0.25 + 0.75 * breath);
    }
};

// A smooth swell from 0 to 1 and back, perLoop times a loop. With 2 it is 0 at t = 0, 1 at t = 1
// and 0 again at t = 2. Only a whole perLoop brings it back to 0 at the join.
double breathing(double t, double perLoop)
{
    return 0.5 - 0.5 * std::cos(2 * M_PI * perLoop * t / kLoopSeconds);
}

Buffer defaultSet()
{
    Growl g;
    Noise n(11);
    Svf air;
    // Capturing by reference is fine here because bed calls the voice to the end before it
    // returns.
    return bed([&](double t) {
        const double br = breathing(t, 2);
        return g.next(55, br) + 0.3f * air.process(n.white(), 900, 1.0, R).band * static_cast<float>(br);
    });
}

Buffer hiphop()
{
    Buffer b = beat({
        {drum::kick(1.0), "X . . X . . X . X . . . . X . .", 0.5, 0.9f},
        {drum::snare(1.0), ". . X . . . X .", 0.5, 0.6f},
        {drum::hat(0.1), "x o x o", 0.5, 0.3f},
        {ins::bass(0.6), "A1 - - . A1 . C2 . | A1 - - . G1 . E1 .", 0.5, 0.7f},
    });
    Growl g;
    Oscillator lfo(R);
    // The 2 Hz sine pulses once per beat at 120 bpm and fits eight whole cycles into the loop. It
    // counts time by being stepped, which is why t goes unused.
    mixInto(b, bed([&](double) { return g.next(55, 0.5 + 0.5 * lfo.next(Wave::Sine, 2.0)); }), 0, 0.3f);
    return b;
}

Buffer war()
{
    Buffer b = beat({
        {drum::tom(), "X . x . X x x . | X . x . X . X X", 0.5, 0.9f, 85},
        {drum::tom(), ". . . x . . . x", 0.5, 0.5f, 140},
        {ins::brass(0.4, 0.1), "D3 - - - . . . . | A2 - - - . . . .", 0.5, 0.35f},
    });
    Growl g;
    // One breath per loop puts the growl's peak at 2 s and its quietest point at the join.
    mixInto(b, bed([&](double t) { return g.next(50, breathing(t, 1)); }), 0, 0.4f);
    return b;
}

Buffer horse()
{
    // Tom and woodblock share one rhythm, so each hoofbeat has both a thud and a click.
    Buffer b = beat({
        {drum::tom(), "x x X . . . . .", 0.25, 0.8f, 180},
        {drum::woodblock(), "x x X . . . . .", 0.25, 0.3f, 420},
    });
    Growl g;
    // Breath stops at 0.3, which holds the cutoff at or below 420 Hz and keeps the growl dull
    // under the hooves.
    mixInto(b, bed([&](double t) { return g.next(65, 0.3 * breathing(t, 4)); }), 0, 0.25f);
    return b;
}

Buffer pirate()
{
    Noise n(31);
    Svf sea, creak;
    Oscillator wood(R);
    Growl g;
    return bed([&](double t) {
        // One swell drives both the cutoff (300 to 800 Hz) and the level (0.4 to 1), so the sea
        // brightens as it rises.
        const double swell = breathing(t, 1);
        const float waves =
            sea.process(n.white(), 300 + 500 * swell, 0.7, R).low * static_cast<float>(0.4 + 0.6 * swell);
        // The hull creaks twice a loop as the ship rolls.
        const double roll = std::sin(2 * M_PI * 2 * t / kLoopSeconds);
        // Cutting off the negative half of the roll leaves creaks in seconds 0 to 1 and 2 to 3,
        // with the pitch between 95 and 115 Hz while they sound.
        const float c = creak.process(wood.next(Wave::Saw, 95 + 20 * roll), 900, 8.0, R).band *
                        static_cast<float>(std::max(0.0, roll));
        // The growl is heard from 2.5 to 3.3 s, under a half sine that is 0 at both ends and peaks
        // at 2.9 s, so it enters and leaves without a click. The 28 Hz tremolo gives it a rolled
        // sound. It is stepped outside that window too, at zero gain.
        const float arr = g.next(60, 0.6) * static_cast<float>(0.55 + 0.45 * std::sin(2 * M_PI * 28 * t)) *
                          static_cast<float>(t > 2.5 && t < 3.3 ? std::sin(M_PI * (t - 2.5) / 0.8) : 0.0);
        return 0.7f * waves + 0.5f * c + 0.6f * arr;
    });
}

Buffer slapstick()
{
    Buffer b = beat({
        {drum::woodblock(), "x . . x . x . .", 0.5, 0.5f, 700},
        {ins::pluck(0.3, 0.3), "C3 . G2 . C3 . G2 . | F2 . C3 . G2 . B2 .", 0.5, 0.6f},
    });
    Oscillator whistle(R);
    mixInto(b, bed([&](double t) {
                // The exponent swings between -1 and 1, so the whistle slides between 400 and 1600
                // Hz, an octave either side of 800, twice a loop.
                const double hz = 800 * std::pow(2.0, std::sin(2 * M_PI * 2 * t / kLoopSeconds));
                return 0.35f * whistle.next(Wave::Sine, hz);
            }),
            0);
    return b;
}

Buffer sleep()
{
    Noise n(61);
    Svf rasp, mouth, whistleBand;
    Oscillator buzz(R), whistle(R);
    return bed([&](double t) {
        const double phase = std::fmod(t, 2.0); // two snores a loop
        float s = 0.0f;
        // Each 2 s snore has a rasp until 1.1 s, a short silence, a whistling breath from 1.2 to
        // 1.9 s and silence again. Each part's envelope is 0 at its edges, so oscillators and
        // filters that stand still in between cause no jump.
        if (phase < 1.1) {
            const double env = std::sin(M_PI * phase / 1.1);
            const float trill = static_cast<float>(0.5 + 0.5 * std::sin(2 * M_PI * 30 * t));
            const float raw = buzz.next(Wave::Saw, 70) * trill + 0.5f * n.white();
            s = mouth.process(rasp.process(raw, 1200, 0.7, R).low, 600, 3.0, R).band *
                static_cast<float>(env) * 2.0f;
        } else if (phase > 1.2 && phase < 1.9) {
            const double env = std::sin(M_PI * (phase - 1.2) / 0.7);
            // The whistle sinks from 1200 to 1060 Hz over its 0.7 s.
            s = static_cast<float>(env) * (0.4f * whistleBand.process(n.white(), 2500, 2.0, R).band +
                                           0.15f * whistle.next(Wave::Sine, 1200 - 200 * (phase - 1.2)));
        }
        return s;
    });
}

Buffer ghost()
{
    Oscillator wail(R), vib(R);
    Noise n(71);
    Svf air;
    Buffer b = bed([&](double t) {
        // The wail swings half an octave each way, about 311 to 622 Hz, once per loop. The vibrato
        // adds 0.3 of a semitone at 6 Hz, which is 24 whole cycles.
        const double hz = 440 * std::pow(2.0, 0.5 * std::sin(2 * M_PI * t / kLoopSeconds)) *
                          std::pow(2.0, 0.3 * vib.next(Wave::Sine, 6.0) / 12);
        const double swell = 0.6 + 0.4 * std::sin(2 * M_PI * 2 * t / kLoopSeconds);
        return static_cast<float>(swell) *
               (0.5f * wail.next(Wave::Sine, hz) + 0.2f * air.process(n.white(), hz * 2, 3.0, R).band);
    });
    mixInto(b, beat({{ins::bell(3.5, 1.0, 0.6), "E6 . . . . . . . | B5 . . . . . . .", 0.5, 0.2f}}), 0);
    return b;
}

Buffer elvis()
{
    Buffer b = beat({
        {ins::pluck(0.5, 0.3), "C2 E2 G2 A2 Bb2 A2 G2 E2", 0.5, 0.8f},
        {drum::snare(0.8), ". X . X", 1.0, 0.5f},
        {drum::kick(0.7), "X . X .", 1.0, 0.6f},
    });
    Buffer uh = speak({100, 1.0, 0.1, 0.2}, {{0, '@', 0, 0.15, 0, -1}, {'h', '@', 0, 0.25, 2, -1}}, R, 81);
    // The voice comes in at 2 s, halfway through the loop.
    mixInto(b, uh, samplesFor(2.0, R), 0.8f);
    foldLoop(b, loopLength());
    return b;
}

Buffer siren999()
{
    Oscillator o(R), vib(R);
    Svf tone;
    return bed([&](double t) {
        // Two tones, swapping every half second, with a quick slur between them.
        const double half = std::fmod(t, 1.0);
        const double hi = 930, lo = 730;
        // The high tone fills the first half of each second. Each slur starts from the tone before
        // it, so at half = 0.01 the pitch is 830 Hz, midway. The loop ends on the low tone and
        // starts by sliding up from it, so the join follows the same pattern.
        double hz = half < 0.5 ? hi : lo;
        if (half < 0.02)
            hz = lo + (hi - lo) * half / 0.02;
        else if (half >= 0.5 && half < 0.52)
            hz = hi + (lo - hi) * (half - 0.5) / 0.02;
        hz *= std::pow(2.0, 0.1 * vib.next(Wave::Sine, 6.0) / 12);
        return 0.5f * tone.process(o.next(Wave::Square, hz), 2500, 0.7, R).low;
    });
}

Buffer deepsea()
{
    Noise n(91);
    Svf rumble;
    // The bed is noise, whose two ends are unrelated at the join; a plain linear crossfade would
    // dip in level there, hence the equal-power one.
    Buffer b = bed(
        [&](double t) {
            return rumble.process(n.white(), 120, 0.8, R).low *
                   static_cast<float>(1.5 + 0.5 * std::sin(2 * M_PI * t / kLoopSeconds));
        },
        true);
    for (double at : {0.0, 2.0}) {
        mixInto(b, glide(Wave::Sine, 1100, 1080, 1.2, 0.35, R), samplesFor(at, R), 0.5f);
        mixInto(b, glide(Wave::Sine, 1100, 1080, 0.8, 0.25, R), samplesFor(at + 0.4, R), 0.18f); // the echo
    }
    Noise rnd(92);
    for (int i = 0; i < 6; ++i) {
        // The pitch is drawn in its own statement, ahead of the start time. Drawing both among one
        // call's arguments would leave their order to the compiler.
        const double hz = rnd.range(250, 600);
        mixInto(b, glide(Wave::Sine, hz, hz * 2, 0.06, 0.03, R), samplesFor(rnd.range(0, kLoopSeconds), R),
                0.2f);
    }
    // A blip may start right up to 4 s and so ring past the end of the loop, which is why the
    // buffer is folded to the loop's length.
    foldLoop(b, loopLength());
    return b;
}

Buffer killer()
{
    Oscillator a(R), b2(R, 0.3), c(R, 0.6), trem(R);
    Biquad lp;
    lp.lowpass(1800, 0.7, R);
    Buffer b = bed([&](double) {
        // Notes 52 and 53 are a semitone apart and beat harshly against each other, with 58 a
        // tritone above the lowest. These pitches do not make whole cycles per loop, so the
        // crossfade in bed has to hide the join.
        const float strings = (a.next(Wave::Saw, midiToHz(52)) + b2.next(Wave::Saw, midiToHz(53)) +
                               c.next(Wave::Saw, midiToHz(58))) /
                              3.0f;
        return lp.process(strings) * static_cast<float>(0.6 + 0.4 * trem.next(Wave::Sine, 8.0)) * 0.6f;
    });
    mixInto(b, beat({{drum::kick(0.4), "X x . . . . . .", 0.25, 0.9f}}), 0);
    return b;
}

Buffer ninja()
{
    Buffer b = beat({
        {ins::flute(0.5), "D5 - - - F5 - G5 - | A5 - - - G5 F5 D5 -", 0.5, 0.5f},
        {drum::tom(), "X . . . . . . . | . . . . X . x .", 0.5, 0.8f, 80},
    });
    // The start time also picks the seed, 101 and 103, so the two sweeps use different noise.
    for (double at : {1.5, 3.5})
        mixInto(b, noiseSweep(NoiseShape::Band, 600, 4000, 3.0, 0.25, 0, R, 100 + static_cast<int>(at)),
                samplesFor(at, R), 0.4f);
    foldLoop(b, loopLength());
    return b;
}

Buffer middleAge()
{
    Buffer b = beat({
        {ins::drone(0.8), "G2+D3 - - - - - - -", 1.0, 0.4f, 440, 0, 1.0},
        {ins::bell(2.4, 3.0, 0.08), "C6 . G5 . C6 . G5 .", 1.0, 0.15f},
    });
    Growl g;
    mixInto(b, bed([&](double t) { return g.next(50, breathing(t, 2)); }), 0, 0.3f);
    return b;
}

// Nothing is rendered here: the job keeps the function pointer and calls it when make runs. The
// name "war" gives soundsAndroid/zirur/zirur_war.ogg, marked as a loop.
SoundJob set(const char* name, Buffer (*recipe)())
{
    return {std::string("soundsAndroid/zirur/zirur_") + name + ".ogg", true,
            [recipe] { return loopSound(recipe(), R, 0.8f); }};
}

} // namespace

std::vector<SoundJob> zirurJobs()
{
    // The strings become file names and need not match the functions, as with "999" and siren999.
    // Each recipe creates its own oscillators and noise, so the jobs share no state.
    return {
        set("default", defaultSet), set("hiphop", hiphop),       set("war", war),
        set("horse", horse),        set("pirate", pirate),       set("slapstick", slapstick),
        set("sleep", sleep),        set("ghost", ghost),         set("elvis", elvis),
        set("999", siren999),       set("deepsea", deepsea),     set("killer", killer),
        set("ninja", ninja),        set("middleage", middleAge),
    };
}

} // namespace assetgen::audio

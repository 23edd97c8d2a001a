// The fixed sound effects: interface clicks, run events, draw machine, gifts and jingles.
#include "tools/assetgen/audio/SoundJob.h"

#include "tools/assetgen/audio/synth/Drum.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Shapes.h"

#include <cmath>

namespace assetgen::audio {

using namespace synth;

namespace {

// All recipes here render at this one rate. Mixing in a buffer made at another rate would change
// its pitch and length.
constexpr int R = kEffectRate;

// Serves both as a buffer length and as the start offset for mixInto, which counts in samples.
std::size_t at(double seconds)
{
    return samplesFor(seconds, R);
}

// A Mario-like coin: a short note, then a higher one held and ringing.
Buffer coinPing(int midi, float level = 1.0f)
{
    // The second note is five semitones up, and the bell at +17 lies an octave above that. For 83
    // the notes are 83, 88 and 100.
    Buffer b = run(instrument::chip(false, 0.0), {midi}, 0.0, 0.06, R, 0.6f * level);
    mixInto(b, run(instrument::chip(false, 0.0), {midi + 5}, 0.0, 0.22, R, 0.6f * level), at(0.06));
    mixInto(b, run(instrument::bell(2.0, 1.2, 0.12), {midi + 17}, 0.0, 0.1, R, 0.35f * level), at(0.06));
    return b;
}

Buffer coinRain(double seconds, double perSecond, std::uint32_t seed)
{
    // The fixed seed makes each run render the same rain. Adding or reordering draws from rnd
    // changes every coin after that point.
    Noise rnd(seed);
    // The extra 0.4 seconds leave room for the last coins to ring out.
    Buffer b(at(seconds + 0.4), 0.0f);
    // Rounds down: 0.8 seconds at 22 coins per second gives 17.
    const int count = static_cast<int>(seconds * perSecond);
    for (int i = 0; i < count; ++i) {
        // Coins are not placed in time order. The same t drives the fade, a factor of 1.0 at the
        // start, 0.7 halfway and 0.4 at the end.
        const double t = rnd.range(0, seconds);
        const int midi = 83 + static_cast<int>(rnd.range(0, 10));
        // Thinner towards the end, as the last coins land.
        const float level =
            static_cast<float>(0.4 + 0.6 * rnd.uniform()) * static_cast<float>(1.0 - 0.6 * t / seconds);
        mixInto(b, run(instrument::bell(3.0 + rnd.range(0, 0.5), 1.5, 0.09), {midi}, 0, 0.05, R, level),
                at(t));
    }
    // A faint hiss under the coins, with its own seed so that it does not repeat the random
    // sequence that placed them.
    mixInto(b, noiseSweep(NoiseShape::High, 6000, 6000, 0.7, seconds, seconds * 0.5, R, seed + 1), 0, 0.05f);
    return b;
}

Buffer thump(double hz, double tau, double splash, std::uint32_t seed)
{
    // The pitch drops from 2.2 times hz, for example from 165 to 75 Hz, which gives the hit its
    // knock.
    Buffer b = glide(Wave::Sine, hz * 2.2, hz, 0.25, tau, R);
    mixInto(b, noiseSweep(NoiseShape::Low, 2500, 500, 0.8, 0.15, 0.04, R, seed), 0,
            static_cast<float>(splash));
    return b;
}

Buffer metalSmash(double hz, std::uint32_t seed)
{
    // Converts hz to the nearest MIDI note, so hz must be positive: 440 gives 69, 392 gives 67 and
    // 494 gives 71. The second bell uses the same formula from 76, seven semitones higher.
    Buffer b = run(instrument::bell(1.41, 6.0, 0.12),
                   {static_cast<int>(std::lround(69 + 12 * std::log2(hz / 440)))}, 0, 0.1, R);
    mixInto(b, run(instrument::bell(2.76, 3.0, 0.08),
                   {static_cast<int>(std::lround(76 + 12 * std::log2(hz / 440)))}, 0, 0.1, R, 0.6f));
    mixInto(b, noiseSweep(NoiseShape::High, 3000, 1500, 0.7, 0.25, 0.05, R, seed), 0, 0.7f);
    mixInto(b, glide(Wave::Sine, 160, 60, 0.2, 0.05, R), 0, 0.6f);
    return b;
}

Buffer water()
{
    // Sets the loop length and the swell's period together; the swell makes one and three cycles
    // in this time.
    const double seconds = 8.0;
    const std::size_t loop = at(seconds);
    const std::size_t overlap = at(0.5);
    Noise noise(0xC0FFEE);
    Svf low, mid;
    // Rendered half a second longer than the loop, so that crossfadeLoop has material to blend
    // across the join.
    Buffer bed(loop + overlap);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // Swells with whole cycles per loop, so the bed's motion joins too.
        const double swell =
            0.6 + 0.25 * std::sin(2 * M_PI * t / seconds) + 0.15 * std::sin(2 * M_PI * 3 * t / seconds + 1.0);
        // One noise sample feeds both filters. The swell runs from 0.2 to 1.0 and moves loudness
        // and cutoffs together, the low one between 380 and 500 Hz.
        const float w = noise.white();
        bed[i] = static_cast<float>(swell) * (low.process(w, 350 + 150 * swell, 0.7, R).low * 1.5f +
                                              0.25f * mid.process(w, 1200 + 600 * swell, 1.5, R).band);
    }
    crossfadeLoop(bed, loop, overlap);

    Buffer bubbles(loop, 0.0f);
    Noise rnd(0xB0BB1E);
    for (int i = 0; i < 26; ++i) {
        const double t = rnd.range(0, seconds);
        const double hz = rnd.range(350, 1100);
        const double len = rnd.range(0.03, 0.08);
        mixInto(bubbles, glide(Wave::Sine, hz, hz * 1.8, len, len * 0.5, R), at(t),
                static_cast<float>(rnd.range(0.05, 0.18)));
    }
    // A bubble that starts just before 8 seconds overhangs the loop point, so this layer is folded
    // to the loop length before it joins the bed.
    foldLoop(bubbles, loop);
    mixInto(bed, bubbles, 0);
    return bed;
}

Buffer gameStart()
{
    Buffer b = run(instrument::chip(false), {72, 76, 79, 84}, 0.09, 0.08, R, 0.5f);
    // 0.27 is three steps of 0.09, so the bells enter with the top note of the run.
    mixInto(b, run(instrument::bell(2.0, 1.5, 0.3), {84, 88, 91}, 0.0, 0.2, R, 0.3f), at(0.27));
    mixInto(b, noiseSweep(NoiseShape::Band, 400, 5000, 1.5, 0.5, 0, R, 11), 0, 0.25f);
    return b;
}

Buffer zovuvu()
{
    // Three upward glides, each entering before the previous one ends and quieter than it, so they
    // merge into one rising chirp.
    Buffer b = glide(Wave::Sine, 280, 900, 0.12, 0.08, R);
    mixInto(b, glide(Wave::Sine, 500, 1400, 0.1, 0.06, R), at(0.1), 0.7f);
    mixInto(b, glide(Wave::Triangle, 900, 1200, 0.15, 0.06, R), at(0.18), 0.4f);
    return b;
}

Buffer crash()
{
    Buffer b = glide(Wave::Sine, 140, 40, 0.4, 0.1, R);
    // Louder than the body at 1.2; the sum may pass full scale here because oneShot normalises the
    // finished buffer.
    mixInto(b, noiseSweep(NoiseShape::Low, 3500, 300, 0.9, 0.4, 0.08, R, 21), 0, 1.2f);
    mixInto(b, noiseSweep(NoiseShape::Band, 1800, 900, 3.0, 0.2, 0.04, R, 22), at(0.01), 0.8f);
    return b;
}

Buffer capsule()
{
    Buffer b = glide(Wave::Sine, 600, 1800, 0.1, 0.06, R);
    // Note 91 is about 1568 Hz, close to where the glide is heading, and it enters while the glide
    // is still rising.
    mixInto(b, run(instrument::bell(2.0, 2.0, 0.18), {91}, 0, 0.1, R, 0.6f), at(0.04));
    mixInto(b, noiseSweep(NoiseShape::High, 5000, 8000, 0.7, 0.05, 0.01, R, 31), 0, 0.4f);
    return b;
}

Buffer gone()
{
    Buffer b(at(0.9));
    Oscillator o(R);
    Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // Falls by equal musical steps in equal times, from 500 to 120 Hz, passing about 245 Hz
        // halfway.
        const double hz = 500 * std::pow(120.0 / 500.0, t / 0.9);
        // The cutoff swings between 600 and 1100 Hz five times a second. The envelope below holds
        // full level until 0.7 seconds, where the gulp comes in.
        const double wah = 600 + 500 * (0.5 + 0.5 * std::sin(2 * M_PI * 5 * t));
        b[i] = f.process(o.next(Wave::Saw, hz), wah, 3.0, R).low *
               static_cast<float>(std::min(1.0, (0.9 - t) / 0.2));
    }
    mixInto(b, glide(Wave::Sine, 300, 90, 0.12, 0.05, R), at(0.7), 0.8f); // the gulp
    return b;
}

Buffer gameOver()
{
    Buffer b = run(instrument::brass(0.6, 0.02), {67, 66, 65}, 0.28, 0.24, R, 0.7f);
    // Kept in its own buffer so that the tremolo wobbles this note and not the three before it. It
    // starts at 0.84, three steps of 0.28.
    Buffer last = run(instrument::brass(0.5, 0.02), {64}, 0, 0.8, R, 0.7f);
    tremolo(last, 6, 0.4, R);
    mixInto(b, last, at(0.84));
    // Four notes, two octaves below the brass on the same step, so the fourth lands with the long
    // last note.
    mixInto(b, run(instrument::bass(0.3), {43, 42, 41, 40}, 0.28, 0.24, R, 0.5f));
    return b;
}

Buffer button()
{
    Buffer b = noiseSweep(NoiseShape::Band, 3200, 2500, 2.0, 0.03, 0.006, R, 41);
    mixInto(b, glide(Wave::Sine, 1900, 1500, 0.04, 0.008, R), 0, 0.7f);
    return b;
}

Buffer buttonNotWork()
{
    Buffer b = run(instrument::chip(false, 0.0), {47, -1, 46}, 0.1, 0.08, R);
    // The filter carries state from sample to sample: set it up first, then feed it the samples in
    // order.
    Biquad lp;
    lp.lowpass(1200, 0.7, R);
    for (float& s : b)
        s = lp.process(s);
    return b;
}

Buffer drawStart()
{
    // Starts empty and relies on mixInto to lengthen it as the knocks are added.
    Buffer b;
    double t = 0;
    for (int i = 0; i < 9; ++i) {
        mixInto(b, run(drum::woodblock(), {84 - (i % 2) * 5}, 0, 0.02, R, 0.6f), at(t));
        // The gaps shrink from 0.13 to 0.06 seconds, so the knocks speed up and the ninth falls at
        // 0.76. More than 13 knocks would need another formula, as the gap would turn negative.
        t += 0.13 - i * 0.01;
    }
    Buffer motor(at(1.3));
    Oscillator o(R);
    Svf f;
    for (std::size_t i = 0; i < motor.size(); ++i) {
        const double tt = static_cast<double>(i) / R;
        // The smallest of the three terms wins: a rise over 0.3 seconds, full level, then a fall
        // over the last 0.2. Meanwhile the pitch climbs from 70 to 200 Hz.
        motor[i] = f.process(o.next(Wave::Saw, 70 + 130 * tt / 1.3), 600, 1.0, R).low *
                   static_cast<float>(std::min({1.0, tt / 0.3, (1.3 - tt) / 0.2}));
    }
    mixInto(b, motor, 0, 0.5f);
    return b;
}

Buffer drawZoomIn()
{
    Buffer b = noiseSweep(NoiseShape::Band, 300, 4500, 2.0, 0.7, 0, R, 51);
    // A straight ramp from silence to full level. The glide is mixed in afterwards, so it is not
    // ramped.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= static_cast<float>(static_cast<double>(i) / b.size());
    mixInto(b, glide(Wave::Triangle, 200, 1600, 0.7, 0, R), 0, 0.25f);
    return b;
}

Buffer drawBallOpen()
{
    Buffer b = noiseSweep(NoiseShape::Band, 1500, 600, 1.2, 0.08, 0.02, R, 61);
    mixInto(b, glide(Wave::Sine, 500, 120, 0.1, 0.03, R), 0, 0.8f);
    // Ten random high notes 0.05 seconds apart, from 0.06 to 0.51, follow the pop.
    Noise rnd(62);
    for (int i = 0; i < 10; ++i)
        mixInto(b,
                run(instrument::bell(3.0, 1.0, 0.12), {88 + static_cast<int>(rnd.range(0, 12))}, 0, 0.05, R,
                    0.35f),
                at(0.06 + i * 0.05));
    return b;
}

Buffer scroll()
{
    return run(drum::woodblock(), {91}, 0, 0.02, R, 0.5f);
}

Buffer fanfareNew()
{
    const Instrument horn = instrument::brass(0.8, 0.02);
    Buffer b = run(horn, {67, 67, 67, 72}, 0.12, 0.1, R, 0.7f);
    // 0.48 is four steps of 0.12, so the chord follows the pickup notes. The top note, hat and
    // kick use the same offset and must move with it.
    mixInto(b, run(horn, {72, 76, 79}, 0.0, 1.1, R, 0.55f), at(0.48));
    mixInto(b, run(horn, {84}, 0.0, 1.1, R, 0.5f), at(0.48));
    Buffer roll;
    // Twelve hits 0.04 seconds apart growing from 0.25 to 0.58; the last comes at 0.44, just ahead
    // of the chord.
    for (int i = 0; i < 12; ++i)
        mixInto(roll, run(drum::snare(0.6), {60}, 0, 0.05, R, 0.25f + 0.03f * i), at(i * 0.04));
    mixInto(b, roll, 0);
    mixInto(b, run(drum::hat(1.0), {60}, 0, 0.1, R, 0.8f), at(0.48));
    mixInto(b, run(drum::kick(), {60}, 0, 0.1, R, 0.8f), at(0.48));
    mixInto(b, run(instrument::bell(2.0, 1.5, 0.4), {96, 100, 103}, 0.05, 0.2, R, 0.25f), at(0.5));
    return b;
}

Buffer fanfareNormal()
{
    const Instrument horn = instrument::brass(0.6, 0.02);
    Buffer b = run(horn, {67, 72}, 0.12, 0.1, R, 0.6f);
    // Two pickup steps of 0.12 lead to this chord, which is half as long as the one in fanfareNew.
    mixInto(b, run(horn, {72, 76, 79}, 0.0, 0.55, R, 0.45f), at(0.24));
    return b;
}

// Variant indexes the table and must be 0, 1 or 2; it also raises the pitches.
Buffer giftIdle(int variant)
{
    Buffer b;
    const double gaps[3][4] = {{0, 0.08, 0.16, -1}, {0, 0.1, -1, -1}, {0, 0.06, 0.12, 0.18}};
    // A negative time ends a row early. The last row has no such mark, so i must be tested before
    // the table is read.
    for (int i = 0; i < 4 && gaps[variant][i] >= 0; ++i) {
        mixInto(b, run(drum::woodblock(), {62 + variant * 2 + (i % 2) * 3}, 0, 0.02, R, 0.6f),
                at(gaps[variant][i]));
        mixInto(b, run(drum::tambourine(), {60}, 0, 0.02, R, 0.3f), at(gaps[variant][i] + 0.01));
    }
    mixInto(b, run(instrument::bell(3.5, 1.0, 0.15), {93 + variant * 2}, 0, 0.05, R, 0.25f), at(0.05));
    return b;
}

Buffer giftTap()
{
    Buffer b = run(drum::tom(), {57}, 0, 0.05, R, 0.8f);
    mixInto(b, run(drum::woodblock(), {72}, 0, 0.02, R, 0.5f));
    return b;
}

Buffer giftOpen()
{
    Buffer b = noiseSweep(NoiseShape::Band, 1200, 400, 1.0, 0.1, 0.025, R, 71);
    mixInto(b, glide(Wave::Sine, 400, 100, 0.1, 0.03, R), 0, 0.8f);
    mixInto(b, noiseSweep(NoiseShape::Band, 800, 7000, 2.0, 0.6, 0.3, R, 72), at(0.05), 0.35f);
    // Starts at 0.1, once the pop is over; the fifth note begins at 0.34.
    mixInto(b, run(instrument::bell(2.0, 1.5, 0.35), {72, 76, 79, 84, 88}, 0.06, 0.3, R, 0.4f), at(0.1));
    return b;
}

Buffer boostFever()
{
    Buffer b = noiseSweep(NoiseShape::Band, 300, 3000, 1.0, 0.9, 0.6, R, 81);
    Buffer riser = glide(Wave::Saw, 110, 880, 0.7, 0, R);
    // Tremolo and filter act on the riser before it is mixed, so the noise underneath keeps its
    // full treble.
    tremolo(riser, 18, 0.5, R);
    Biquad lp;
    lp.lowpass(3000, 0.7, R);
    for (float& s : riser)
        s = lp.process(s);
    mixInto(b, riser, 0, 0.5f);
    mixInto(b, run(instrument::chip(false), {81, 88}, 0.08, 0.15, R, 0.35f), at(0.6));
    return b;
}

Buffer boostCoin()
{
    Buffer b;
    const int notes[] = {83, 86, 88, 91, 95, 98, 100, 103};
    // The 0.06 spacing equals the delay inside coinPing, so each coin's second note sounds
    // together with the next coin's first.
    for (int i = 0; i < 8; ++i)
        mixInto(b, coinPing(notes[i], 0.6f), at(i * 0.06));
    return b;
}

Buffer boostSlow()
{
    Buffer b(at(1.1));
    // Each oscillator keeps its own phase, so the two pitches need one each.
    Oscillator o(R), o2(R);
    Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The exponent 0.6 makes most of the drop come early: halfway through the pitch is already
        // near 164 Hz, where an even glide would be at 230.
        const double hz = 660 * std::pow(80.0 / 660.0, std::pow(t / 1.1, 0.6)); // a tape winding down
        b[i] = f.process(0.6f * o.next(Wave::Square, hz) + 0.4f * o2.next(Wave::Saw, hz * 0.5),
                         1800 - 1300 * t / 1.1, 1.0, R)
                   .low *
               static_cast<float>(std::min(1.0, (1.1 - t) / 0.3));
    }
    return b;
}

Buffer boostScore()
{
    Buffer b = run(instrument::chip(true), {72, 76, 79, 84, 88, 91}, 0.06, 0.05, R, 0.5f);
    // Enters at 0.36, six steps of 0.06, right after the run.
    mixInto(b, run(instrument::bell(2.0, 2.5, 0.4), {96}, 0, 0.2, R, 0.5f), at(0.36));
    return b;
}

Buffer boostShield()
{
    Buffer b = glide(Wave::Saw, 150, 300, 0.8, 0.5, R);
    Biquad lp;
    lp.lowpass(1500, 0.9, R);
    for (float& s : b)
        s = lp.process(s);
    // Added after the filter, so it stays unfiltered. It ends at 603 Hz, not twice the saw's 300,
    // which leaves a slow beat against the saw's second harmonic.
    mixInto(b, glide(Wave::Sine, 300, 603, 0.8, 0.5, R), 0, 0.6f);
    mixInto(b, run(instrument::bell(1.0, 0.8, 0.4), {88, 95}, 0.08, 0.3, R, 0.4f), at(0.15));
    // Applied last so that all layers pulse together.
    tremolo(b, 9, 0.25, R);
    return b;
}

Buffer glassShatter()
{
    Buffer b = noiseSweep(NoiseShape::High, 4000, 7000, 0.8, 0.4, 0.1, R, 91);
    Noise rnd(92);
    // Sixteen shards scattered over the first 0.35 seconds, each with its own tone, pitch and
    // loudness.
    for (int i = 0; i < 16; ++i)
        mixInto(b,
                run(instrument::bell(rnd.range(1.3, 3.3), 2.0, 0.1),
                    {86 + static_cast<int>(rnd.range(0, 16))}, 0, 0.05, R,
                    static_cast<float>(rnd.range(0.2, 0.5))),
                at(rnd.range(0, 0.35)));
    mixInto(b, glide(Wave::Sine, 220, 90, 0.15, 0.05, R), 0, 0.5f);
    return b;
}

Buffer scoreReset()
{
    Buffer b = glide(Wave::Square, 420, 210, 0.22, 0, R);
    // The second, lower fall begins as the first ends at 0.22; one filter pass then covers both.
    mixInto(b, glide(Wave::Square, 300, 140, 0.35, 0, R), at(0.22));
    Biquad lp;
    lp.lowpass(1400, 0.7, R);
    for (float& s : b)
        s = lp.process(s);
    return b;
}

Buffer hatLeather()
{
    Buffer b = noiseSweep(NoiseShape::Low, 900, 200, 0.7, 0.25, 0.05, R, 101);
    mixInto(b, glide(Wave::Sine, 160, 90, 0.15, 0.04, R), 0, 0.7f);
    mixInto(b, noiseSweep(NoiseShape::Low, 700, 200, 0.7, 0.15, 0.03, R, 102), at(0.11),
            0.5f); // a little bounce
    return b;
}

Buffer hatIron()
{
    Buffer b = run(instrument::bell(2.4, 5.0, 0.35), {62}, 0, 0.2, R, 0.8f);
    mixInto(b, run(instrument::bell(3.1, 2.0, 0.25), {69}, 0, 0.2, R, 0.4f));
    mixInto(b, glide(Wave::Sine, 180, 70, 0.2, 0.05, R), 0, 0.6f);
    // The same note 62 again, softer and shorter, so the rebound sounds like the same object.
    mixInto(b, run(instrument::bell(2.4, 3.0, 0.15), {62}, 0, 0.2, R, 0.35f), at(0.28)); // the bounce
    return b;
}

Buffer bestScore()
{
    Buffer b = run(instrument::chip(false), {72, 76, 79, 84, 79, 84}, 0.1, 0.09, R, 0.5f);
    // Six steps of 0.1 put this chord right after the run, together with the bells.
    mixInto(b, run(instrument::brass(0.7, 0.02), {72, 76, 79, 84}, 0.0, 0.7, R, 0.35f), at(0.6));
    mixInto(b, run(instrument::bell(2.0, 1.5, 0.4), {96, 100, 103, 108}, 0.07, 0.2, R, 0.25f), at(0.6));
    return b;
}

Buffer buttonAppear()
{
    Buffer b = glide(Wave::Sine, 300, 750, 0.16, 0.06, R);
    mixInto(b, noiseSweep(NoiseShape::Band, 800, 3000, 1.5, 0.16, 0.05, R, 111), 0, 0.3f);
    return b;
}

Buffer goldenCoin()
{
    // Starts from the ordinary coin at 88, then adds sparkles and a long bell to set it apart.
    Buffer b = coinPing(88);
    Noise rnd(121);
    for (int i = 0; i < 8; ++i)
        mixInto(b,
                run(instrument::bell(3.0, 1.0, 0.15), {96 + static_cast<int>(rnd.range(0, 12))}, 0, 0.05, R,
                    0.3f),
                at(0.08 + i * 0.04));
    mixInto(b, run(instrument::bell(2.0, 2.0, 0.5), {100}, 0, 0.3, R, 0.4f), at(0.1));
    return b;
}

// Wraps a recipe without running it: generateAudio calls make later, on one of several threads, so
// recipes must not share changing state. Layer levels set the balance within a sound, since
// oneShot then sets the overall loudness.
SoundJob shot(const char* path, std::function<Buffer()> recipe)
{
    return {path, false, [recipe] { return oneShot(recipe()); }};
}

} // namespace

// Paths must be unique across all job lists, or generateAudio stops before rendering. The path
// also seeds the file's serial number, so renaming a sound changes its bytes.
std::vector<SoundJob> effectJobs()
{
    std::vector<SoundJob> jobs;
    // Uses loopSound because oneShot fades the edges, which would leave a dip at each repeat.
    jobs.push_back({"soundsAndroid/Background_water.ogg", true, [] { return loopSound(water(), R, 0.5f); }});
    jobs.push_back(shot("soundsAndroid/gameStart.ogg", gameStart));
    jobs.push_back(shot("soundsAndroid/zovuvu.ogg", zovuvu));
    jobs.push_back(shot("soundsAndroid/landing1.ogg", [] { return thump(75, 0.05, 0.5, 1); }));
    jobs.push_back(shot("soundsAndroid/landing2.ogg", [] { return thump(65, 0.06, 0.7, 2); }));
    jobs.push_back(shot("soundsAndroid/landing3.ogg", [] { return thump(88, 0.04, 0.4, 3); }));
    jobs.push_back(shot("soundsAndroid/crash.ogg", crash));
    jobs.push_back(shot("soundsAndroid/capsule.ogg", capsule));
    jobs.push_back(shot("soundsAndroid/gone.ogg", gone));
    jobs.push_back(shot("soundsAndroid/gameOver.ogg", gameOver));
    jobs.push_back(shot("soundsAndroid/button.ogg", button));
    jobs.push_back(shot("soundsAndroid/button_notwork.ogg", buttonNotWork));
    jobs.push_back(shot("soundsAndroid/draw_start.ogg", drawStart));
    jobs.push_back(shot("soundsAndroid/draw_zoomin.ogg", drawZoomIn));
    jobs.push_back(shot("soundsAndroid/draw_ballopen.ogg", drawBallOpen));
    jobs.push_back(shot("soundsAndroid/scroll.ogg", scroll));
    jobs.push_back(shot("soundsAndroid/Fanfare_new.ogg", fanfareNew));
    jobs.push_back(shot("soundsAndroid/Fanfare_normal.ogg", fanfareNormal));
    jobs.push_back(shot("soundsAndroid/gift_idle_01.ogg", [] { return giftIdle(0); }));
    jobs.push_back(shot("soundsAndroid/gift_idle_02.ogg", [] { return giftIdle(1); }));
    jobs.push_back(shot("soundsAndroid/gift_idle_03.ogg", [] { return giftIdle(2); }));
    jobs.push_back(shot("soundsAndroid/gift_tap.ogg", giftTap));
    jobs.push_back(shot("soundsAndroid/gift_open.ogg", giftOpen));
    // Longer rains are also denser: 17, 41 and 90 coins.
    jobs.push_back(shot("soundsAndroid/coin_raining_short.ogg", [] { return coinRain(0.8, 22, 131); }));
    jobs.push_back(shot("soundsAndroid/coin_raining_normal.ogg", [] { return coinRain(1.6, 26, 132); }));
    jobs.push_back(shot("soundsAndroid/coin_raining.ogg", [] { return coinRain(3.0, 30, 133); }));
    jobs.push_back(shot("soundsAndroid/eat_boost_fever.ogg", boostFever));
    jobs.push_back(shot("soundsAndroid/eat_boost_coin.ogg", boostCoin));
    jobs.push_back(shot("soundsAndroid/eat_boost_slow.ogg", boostSlow));
    jobs.push_back(shot("soundsAndroid/eat_boost_score.ogg", boostScore));
    jobs.push_back(shot("soundsAndroid/eat_boost_shiled.ogg", boostShield));
    jobs.push_back(shot("soundsAndroid/spike_crash_01.ogg", [] { return metalSmash(440, 141); }));
    jobs.push_back(shot("soundsAndroid/spike_crash_02.ogg", [] { return metalSmash(392, 142); }));
    jobs.push_back(shot("soundsAndroid/spike_crash_03.ogg", [] { return metalSmash(494, 143); }));
    jobs.push_back(shot("soundsAndroid/get_coin_01.ogg", [] { return coinPing(83); }));
    jobs.push_back(shot("soundsAndroid/get_coin_02.ogg", [] { return coinPing(85); }));
    jobs.push_back(shot("soundsAndroid/get_coin_03.ogg", [] { return coinPing(87); }));
    jobs.push_back(shot("soundsAndroid/get_coin_04.ogg", [] { return coinPing(90); }));
    jobs.push_back(shot("soundsAndroid/shiled_crash.ogg", glassShatter));
    jobs.push_back(shot("soundsAndroid/score_reset.ogg", scoreReset));
    jobs.push_back(shot("soundsAndroid/death_hat_leather.ogg", hatLeather));
    jobs.push_back(shot("soundsAndroid/death_hat_iron.ogg", hatIron));
    jobs.push_back(shot("soundsAndroid/best_score.ogg", bestScore));
    jobs.push_back(shot("soundsAndroid/button_appear.ogg", buttonAppear));
    jobs.push_back(shot("sounds/goldenfish_getcoin.ogg", goldenCoin));
    return jobs;
}

} // namespace assetgen::audio

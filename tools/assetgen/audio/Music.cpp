// The run's music: one seamless loop per track name, each with its own character. Loops last a
// whole number of bars; the sequencer folds ringing notes over the loop point.
#include "tools/assetgen/audio/SoundJob.h"

#include "tools/assetgen/audio/synth/Drum.h"
#include "tools/assetgen/audio/synth/Filter.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Sequencer.h"

#include <cmath>
#include <cstdio>

namespace assetgen::audio {

using namespace synth;
namespace ins = synth::instrument;

namespace {

// Rendering, echo delays, wind and loopSound all use this rate; mixing rates would shift pitch and
// tempo.
constexpr int R = kMusicRate;

using Parts = std::vector<Sequencer::Part>;

// Renders the parts into one loop of the given beats: 32 beats at 120 bpm last 16 s. If the
// sequencer refuses a part, the whole track comes back empty instead of playing with a voice
// missing, so callers that do more work on the result must allow for an empty buffer.
Buffer sequence(double bpm, int beats, const Parts& parts)
{
    Sequencer seq(R, bpm, beats);
    for (const Sequencer::Part& p : parts) {
        if (!seq.add(p)) return {};
    }
    return seq.render();
}

// A dotted-eighth echo, the usual way to give a small band some room.
void echo(Buffer& b, double bpm, float feedback = 0.3f)
{
    // Three quarters of a beat, in samples: 0.375 s at 120 bpm, 0.5 s at 90. The bpm passed here
    // has to repeat the one given to sequence, or the repeats drift off the beat.
    circularEcho(b, samplesFor(0.75 * 60.0 / bpm, R), feedback, 3);
}

Buffer clock()
{
    // In each part the number after the pattern is the step length in beats, so steps times length
    // must fit the 32 beats. The bass has 32 steps of 1.0, the mallet 64 of 0.5 and the organ 8
    // chords of 4.0. The two tick parts fill each other's rests, giving an alternating tick and
    // tock.
    Buffer b =
        sequence(120, 32,
                 {
                     {drum::tick(), "x . x .", 1.0, 0.5f, 3200},
                     {drum::tick(), ". x . x", 1.0, 0.4f, 2100},
                     {ins::pluck(0.35, 0.45),
                      "C3 G2 C3 G2 | F2 C3 F2 C3 | G2 D3 G2 D3 | C3 G2 E2 G2 | A2 E3 A2 E3 | F2 C3 F2 C3 | "
                      "D3 A2 G2 B2 | C3 G2 C3 .",
                      1.0, 0.9f},
                     {ins::mallet(0.5),
                      "E5 . G5 . C6 . G5 . | A5 . F5 . C5 - . . | B4 . D5 . G5 . F5 . | E5 - C5 . G4 - . . | "
                      "A4 . C5 . E5 . A5 . | G5 . F5 . E5 . D5 . | D5 . E5 . F5 . D5 . | C5 - - . . . G4 .",
                      0.5, 0.7f},
                     {ins::organ(), "C4+E4+G4 F3+A3+C4 G3+B3+D4 C4+E4+G4 A3+C4+E4 F3+A3+C4 G3+B3+D4 C4+E4+G4",
                      4.0, 0.12f},
                     {drum::shaker(), "o x o x", 0.5, 0.35f},
                 });
    echo(b, 120, 0.2f);
    return b;
}

Buffer clockwiseMarch()
{
    // Brass and bell both read this string, so an edit keeps them together. It holds 8 bars of 8
    // half-beat steps, exactly the 32 beats of the loop.
    const char* tune =
        "F4 . Bb4 . D5 . Bb4 . | C5 . Eb5 . G5 - F5 . | Eb5 . D5 . C5 . A4 . | Bb4 - - . F4 . F4 . | "
        "G4 . A4 . Bb4 . C5 . | D5 . Eb5 . F5 - D5 . | C5 . A4 . F4 . A4 . | Bb4 - - . . . F4 .";
    // The kick lands on the first and third beats and the chordal brass on the second and fourth,
    // which makes the oom-pah. Bass and chords span four bars, half the length of the tune, so a
    // chord change has to suit both halves of the melody.
    Buffer b = sequence(
        120, 32,
        {
            {drum::snare(0.8), "X . x x X . x .", 0.5, 0.45f},
            {drum::kick(0.6), "X . . . x . . .", 0.5, 0.7f},
            {ins::bass(0.35),
             "Bb2 . F2 . Bb2 . F2 . | Eb2 . Bb2 . Eb2 . Bb2 . | F2 . C3 . F2 . C3 . | Bb2 . F2 . Bb2 . . .",
             0.5, 0.9f},
            {ins::brass(0.7, 0.03), tune, 0.5, 0.55f},
            {ins::bell(3.5, 1.2, 0.25), tune, 0.5, 0.18f, 440, 0, 0.9, 12},
            {ins::brass(0.4, 0.02),
             ". Bb3+D4 . Bb3+D4 | . Bb3+Eb4 . Bb3+Eb4 | . A3+C4 . A3+Eb4 | . Bb3+D4 . Bb3+D4", 1.0, 0.25f},
        });
    return b;
}

Buffer eighties()
{
    // Bass and pad each cover 16 beats with the same roots, A, F, C and G, while the lead covers
    // 32. Changing a chord means editing both parts. Kick on beats one and three and snare on two
    // and four form the backbeat.
    Buffer b =
        sequence(120, 32,
                 {
                     {ins::bass(0.8),
                      "A1 A2 A1 A2 A1 A2 A1 A2 | F1 F2 F1 F2 F1 F2 F1 F2 | C2 C3 C2 C3 C2 C3 C2 C3 | G1 G2 "
                      "G1 G2 G1 G2 G1 G2",
                      0.5, 0.7f},
                     {drum::kick(1.0), "X . . . X . . .", 0.5, 0.8f},
                     {drum::snare(1.2), ". . X . . . X .", 0.5, 0.55f},
                     {drum::hat(0.1), "x o x o x o x o", 0.5, 0.35f},
                     {ins::chip(true, 0.2),
                      "E5 - - . C5 . D5 . | E5 . F5 . E5 . C5 . | G5 - - . E5 . C5 . | D5 - - . . . B4 . | "
                      "C5 - - . A4 . B4 . | C5 . D5 . E5 . C5 . | B4 . G4 . D5 - C5 . | B4 - - . . . . .",
                      0.5, 0.35f},
                     {ins::pad(1800), "A3+C4+E4 F3+A3+C4 C4+E4+G4 G3+B3+D4", 4.0, 0.3f, 440, 0, 1.0},
                 });
    echo(b, 120, 0.3f);
    return b;
}

// Renders filtered noise for a loop given in samples, plus half a second beyond it for
// crossfadeLoop to blend across the seam, since raw noise would not join up with its own start.
Buffer wind(std::size_t loop, std::uint32_t seed)
{
    const std::size_t overlap = samplesFor(0.5, R);
    Noise noise(seed);
    Svf f;
    Buffer w(loop + overlap);
    // Measured over the loop alone, not the longer buffer. The gust curve therefore repeats in the
    // extra tail exactly as it began, and the two ends being blended have matching loudness and
    // filter pitch.
    const double seconds = static_cast<double>(loop) / R;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // Gusts: whole cycles per loop.
        const double gust = 0.5 + 0.3 * std::sin(2 * M_PI * 2 * t / seconds) +
                            0.2 * std::sin(2 * M_PI * 5 * t / seconds + 2.0);
        // The gust stays between 0 and 1, because 0.3 and 0.2 together cannot exceed the 0.5
        // offset. It drives the centre frequency from 400 up to 1300 Hz and the level as well, so
        // stronger gusts sound both brighter and louder.
        w[i] = f.process(noise.white(), 400 + 900 * gust, 4.0, R).band * static_cast<float>(gust);
    }
    crossfadeLoop(w, loop, overlap);
    return w;
}

Buffer banjoWind()
{
    Buffer b =
        sequence(140, 32,
                 {
                     {ins::pluck(0.85, 0.6),
                      "G3 B3 D4 G4 D4 B3 G4 D4 | C4 E4 G4 C5 G4 E4 C5 G4 | D4 F#4 A4 D5 A4 F#4 D5 A4 | G3 B3 "
                      "D4 G4 B4 G4 D4 B3",
                      0.5, 0.55f},
                     {ins::bass(0.2), "G2 D2 G2 D2 | C3 G2 C3 G2 | D3 A2 D3 A2 | G2 D2 G2 B2", 1.0, 0.8f},
                     {ins::flute(0.25),
                      "B4 - D5 - | E5 - G5 E5 | F#5 - D5 - | G5 - - - | D5 - B4 - | C5 - E5 C5 | A4 - F#4 A4 "
                      "| G4 - - -",
                      1.0, 0.35f},
                     {drum::shaker(), "o . x . o . x .", 0.5, 0.5f},
                 });
    // Without this return, a refused part would leave a loop length of zero, wind would divide by
    // zero seconds, and the failed track would no longer be empty.
    if (b.empty()) return b;
    // The wind takes its length from the rendered band, so both loop at the same point.
    mixInto(b, wind(b.size(), 0x77E0), 0, 0.35f);
    return b;
}

Buffer middleAge()
{
    // Bars have three beats, written as six half-beat steps; eight of them make the 24 beats. The
    // drone is one chord followed by seven ties of 3 beats each, so it is held through the whole
    // loop.
    Buffer b =
        sequence(150, 24,
                 {
                     {ins::drone(0.3), "D3+A3 - - - - - - -", 3.0, 0.25f, 440, 0, 1.0},
                     {ins::flute(0.15),
                      "D5 - E5 F5 - E5 | D5 - C5 A4 - - | C5 - D5 E5 - F5 | G5 - F5 E5 - - | F5 - E5 D5 - C5 "
                      "| A4 - G4 A4 - - | C5 - A4 G4 - E4 | D4 - - - - -",
                      0.5, 0.5f},
                     {ins::pluck(0.5, 0.5),
                      "D3 A3 D4 A3 F3 A3 | D3 A3 D4 A3 F3 A3 | C3 G3 C4 G3 E3 G3 | C3 G3 C4 G3 E3 G3 | D3 A3 "
                      "D4 A3 F3 A3 | F3 C4 F4 C4 A3 C4 | C3 G3 C4 G3 E3 G3 | D3 A3 D4 A3 F3 A3",
                      0.5, 0.45f},
                     {drum::tambourine(), "X . x x . x", 0.5, 0.3f},
                     {drum::tom(), "X . . x . .", 0.5, 0.5f, 110},
                 });
    return b;
}

Buffer questionMark()
{
    // Only 16 beats, or 9.6 s. The pad roots E, A, D and B match the first bass note of each bar.
    // The woodblock is written out over all four bars because its taps differ from bar to bar,
    // with none in the second.
    Buffer b = sequence(
        100, 16,
        {
            {ins::pluck(0.4, 0.25), "E2 G2 B2 Bb2 | A2 C3 E3 Eb3 | D2 F#2 A2 C3 | B1 D#2 F#2 B2", 1.0, 0.9f},
            {ins::bell(4.0, 1.0, 0.5),
             "B5 . G5 . E5 . F#5 G5 | A5 . - . E5 . . . | F#5 . A5 . C6 . B5 A5 | G5 . F#5 . D#5 . . .", 0.5,
             0.35f},
            {ins::pad(1200), "E3+G3+B3 A3+C4+E4 D3+F#3+A3 B2+D#3+F#3", 4.0, 0.3f, 440, 0, 1.0},
            {drum::shaker(), "o . x .", 0.5, 0.3f},
            {drum::woodblock(), ". . . . . . x . | . . . . . . . . | . . . . . . x . | . . . . x . x .", 0.5,
             0.25f, 1400},
        });
    echo(b, 100, 0.35f);
    return b;
}

Buffer goldenFish()
{
    // The seventh bar changes chord halfway, from G to A, in both the arpeggio and the bass. Keep
    // the two in step when editing, as each other bar stays on one chord.
    Buffer b = sequence(
        132, 32,
        {
            {ins::pluck(0.7, 0.8),
             "D4 F#4 A4 D5 A4 F#4 D4 A3 | B3 D4 F#4 B4 F#4 D4 B3 F#3 | G3 B3 D4 G4 D4 B3 G3 D4 | A3 C#4 E4 "
             "A4 E4 C#4 A3 E4 | "
             "D4 F#4 A4 D5 A4 F#4 D4 A3 | B3 D4 F#4 B4 F#4 D4 B3 F#3 | G3 B3 D4 G4 A3 C#4 E4 A4 | D4 F#4 A4 "
             "D5 F#5 D5 A4 F#4",
             0.5, 0.4f},
            {ins::bell(3.5, 1.5, 0.4),
             "F#5 . A5 . D6 . A5 . | B5 . F#5 . D5 . F#5 . | G5 . B5 . D6 . B5 . | A5 - - . C#6 . E6 . | "
             "F#6 . E6 . D6 . A5 . | B5 . A5 . F#5 . D5 . | G5 . B5 . A5 . C#6 . | D6 - - . . . . .",
             0.5, 0.35f},
            {ins::bass(0.2),
             "D2 . . . D3 . . . | B1 . . . B2 . . . | G1 . . . G2 . . . | A1 . . . A2 . . . | "
             "D2 . . . D3 . . . | B1 . . . B2 . . . | G1 . . . A1 . . . | D2 . . . D3 . . .",
             0.5, 0.8f},
            {drum::kick(0.5), "X . . . x . . .", 0.5, 0.45f},
            {drum::clap(), ". . x . . . x .", 0.5, 0.25f},
            {drum::shaker(), "o x o x", 0.5, 0.3f},
        });
    echo(b, 132, 0.25f);
    return b;
}

Buffer indian()
{
    // The tabla parts use quarter-beat steps, so 16 of them fill four beats. Every stroke of the
    // second part falls together with one of the first, which thickens those accents instead of
    // adding new rhythm.
    Buffer b = sequence(
        90, 16,
        {
            {ins::drone(0.6), "A2+E3 - - -", 4.0, 0.25f, 440, 0, 1.0},
            {ins::pluck(0.6, 1.2, 0.8), "E3 A3 A3 A2", 1.0, 0.3f},
            {ins::pluck(0.8, 1.0, 0.8),
             "A4 . Bb4 . C#5 . D5 . | E5 - F5 E5 D5 . C#5 . | Bb4 . A4 . G#4 . A4 . | E4 - - . . . . .", 0.5,
             0.55f},
            {drum::tabla(), "X . x o x . x . X . x o x . x .", 0.25, 0.45f, 420},
            {drum::tabla(), "X . . . . . x . X . . . . . x .", 0.25, 0.6f, 90},
        });
    echo(b, 90, 0.2f);
    return b;
}

Buffer korean()
{
    // Like the other 24-beat track, this counts six half-beat steps to the bar. Each flute note
    // lasts 3 beats, so it gets one note per bar under the plucked tune.
    Buffer b = sequence(120, 24,
                        {
                            {ins::pluck(0.6, 0.9),
                             "D5 - E5 D5 - C5 | A4 - - G4 - A4 | C5 - D5 E5 - G5 | E5 - - D5 - - | E5 - G5 "
                             "A5 - G5 | E5 - D5 C5 - A4 | C5 - A4 G4 - E4 | G4 - - - - -",
                             0.5, 0.55f},
                            {ins::flute(0.3), "G4 E4 A4 G4 C5 A4 E4 D4", 3.0, 0.2f},
                            {ins::pluck(0.4, 0.7), "G2 . . D3 . .", 0.5, 0.6f},
                            {drum::tom(), "X . . x . .", 0.5, 0.6f, 110},
                            {drum::snare(0.3), ". . X . x .", 0.5, 0.25f},
                        });
    return b;
}

Buffer nonLa()
{
    // The woodblock groups its eight steps as 3 + 3 + 2 across a four-beat bar. Melody, flute and
    // bass are each written out for the full 16 beats, 10 s at this tempo.
    Buffer b = sequence(
        96, 16,
        {
            {ins::pluck(0.75, 0.7),
             "F4 G4 C5 D5 C5 G4 F4 C4 | D4 F4 G4 A4 G4 F4 D4 C4 | F4 G4 A4 C5 D5 C5 A4 G4 | F4 - C4 - F4 - . "
             ".",
             0.5, 0.45f},
            {ins::flute(0.05),
             "C5 - - - A4 - G4 - | F4 - - - D4 - - - | F4 - G4 - A4 - C5 - | D5 - - - C5 - - -", 0.5, 0.45f},
            {drum::woodblock(), "x . . x . . x .", 0.5, 0.35f, 900},
            {ins::bass(0.1), "F2 . . . C3 . . . | D2 . . . A2 . . . | F2 . . . C3 . . . | F2 . . . . . . .",
             0.5, 0.8f},
        });
    echo(b, 96, 0.25f);
    return b;
}

// Nothing is synthesised here: the lambda keeps the function pointer and runs the recipe when the
// job is called. The name goes into the path unchanged, including its upper and lower case.
SoundJob track(const char* name, Buffer (*recipe)())
{
    return {std::string("soundsAndroid/music/music_") + name + ".ogg", true,
            [recipe] { return loopSound(recipe(), R, 0.8f); }};
}

} // namespace

std::vector<SoundJob> musicJobs()
{
    // The strings decide the output file names and need not match the functions, as with "80s" and
    // "indian_01". Renaming a function is harmless, while changing a string changes the file
    // written.
    return {
        track("clock", clock),           track("clockwisemarch", clockwiseMarch),
        track("80s", eighties),          track("BanjoWind", banjoWind),
        track("MiddleAge", middleAge),   track("QuestionMark", questionMark),
        track("goldenfish", goldenFish), track("indian_01", indian),
        track("korean", korean),         track("nonla", nonLa),
    };
}

} // namespace assetgen::audio

// The fish's voices: short formant phrases per character (exclamations, laughs, calls). Boost
// voices are the excited ones; voice sets are what a skin says now and then while it jumps.
#include "tools/assetgen/audio/SoundJob.h"

#include "tools/assetgen/audio/synth/Formant.h"
#include "tools/assetgen/audio/synth/Noise.h"
#include "tools/assetgen/audio/synth/Shapes.h"

#include <cstdio>

namespace assetgen::audio {

using namespace synth;

namespace {

constexpr int R = kEffectRate;

// One utterance of a character. The variant number ends up in the file name, so it must be unique
// within the character, or two jobs would write the same path.
struct Phrase {
    int variant;
    std::vector<Syllable> syllables;
};

// One row of the voice table. The name becomes part of each file's path, and the path also seeds
// the noise, so renaming a character changes how it sounds as well as where it is stored.
struct Character {
    const char* name;
    VoiceParams voice;
    std::vector<Phrase> phrases;
    // A plain function pointer, so a hook cannot capture anything; what it needs has to come from
    // its arguments or from constants. Rows that leave it out get null, which voiceJobs tests
    // before calling.
    void (*post)(Buffer&, int variant) = nullptr; // a character's extra touch, if any
};

// Syllable fields: onset, vowel, second vowel, seconds, pitch from, pitch to (semitones),
// loudness, gap after.
std::vector<Character> characters()
{
    // Rows are filled by position, so the order of the fields in Character, Phrase and Syllable
    // matters here. A syllable may stop early, and the fields it leaves out take their defaults.
    std::vector<Character> c;
    // Phrase 1 rises from 2 to 5 semitones over 0.25 s, then jumps to 7 and falls to 4 over 0.35
    // s.
    c.push_back({"man",
                 {120, 1.0, 0.08},
                 {
                     {1, {{'y', 'e', 'a', 0.25, 2, 5}, {'h', 'u', 0, 0.35, 7, 4}}},
                     {2, {{'h', '@', 0, 0.12, 0, 1}}},
                     {3, {{'h', 'e', 'i', 0.22, 2, 0}}},
                     {4, {{'w', 'o', 'a', 0.4, 4, -2}}},
                     {5, {{'h', 'a', 0, 0.12, 3, 2, 0.9f, 0.06}, {'h', 'a', 0, 0.16, 2, 0}}},
                     {6, {{'y', 'a', 0, 0.2, 3, 1}}},
                     {7, {{0, 'o', 0, 0.15, 0, 2}, {'h', 'o', 0, 0.25, 4, 1}}},
                 }});
    // Phrases 1 and 4 end on a rising pitch, while the other three fall at the end.
    c.push_back({"woman",
                 {230, 1.17, 0.15},
                 {
                     {1, {{'y', 'e', 'i', 0.3, 2, 6}}},
                     {2, {{'w', 'a', 'u', 0.35, 3, -1}}},
                     {3, {{'h', 'a', 'i', 0.15, 2, 4}, {'y', 'a', 0, 0.2, 5, 2}}},
                     {4, {{0, 'u', 0, 0.3, 4, 7}}},
                     {5, {{'w', 'u', 0, 0.22, 2, 5}, {'h', 'u', 0, 0.35, 7, 3}}},
                 }});
    // Phrase 4 climbs in steps, its syllables starting at 2, 4 and 6 semitones, and the last one
    // is twice as long as the others.
    c.push_back({"pirate",
                 {105, 0.95, 0.12, 0, 5.5, 0.6},
                 {
                     {1, {{'r', 'a', 0, 0.45, 1, -2}}},
                     {2, {{'y', 'o', 0, 0.2, 0, 2}, {'h', 'o', 0, 0.3, 4, 1}}},
                     {3, {{0, 'a', 0, 0.12, 0, 1}, {'h', 'o', 'i', 0.3, 3, 0}}},
                     {4, {{'y', 'o', 0, 0.15, 2, 3}, {'h', 'o', 0, 0.15, 4, 4}, {'h', 'o', 0, 0.3, 6, 3}}},
                     {5, {{'h', 'a', 0, 0.18, 3, 1}, {'h', 'a', 0, 0.25, 3, 0}}},
                     {6, {{'S', 'i', 0, 0.12, 2, 2}, {'w', '@', 0, 0.2, 1, -2}}},
                 }});
    c.push_back({"albert",
                 {115, 0.98, 0.2, 0.3, 6.0, 0.3},
                 {
                     {1, {{'m', '@', 0, 0.35, 0, 3}}},
                     {2, {{'y', 'a', 0, 0.15, 1, 0}, {'y', 'a', 0, 0.2, 1, -1}}},
                     {3, {{0, 'o', 'i', 0.15, 1, 2}, {'r', 'e', 0, 0.12, 3, 3}, {'k', 'a', 0, 0.25, 5, 2}}},
                     {4, {{0, 'a', 0, 0.18, 1, 0}, {'s', 'o', 0, 0.3, 0, -2}}},
                     {5, {{'w', 'u', 0, 0.12, 2, 3}, {'n', '@', 0, 0.1, 3, 3}, {'g', 'a', 0, 0.3, 5, 2}}},
                 }});
    // In phrase 1 each syllable starts at the pitch where the one before it stopped (2 to 1, 1 to
    // 0, 0 to -2), so the three make one unbroken fall of four semitones.
    c.push_back({"koreancrown",
                 {95, 0.92, 0.1, 0.15},
                 {
                     {1, {{'h', '@', 0, 0.15, 2, 1}, {'h', '@', 0, 0.15, 1, 0}, {'h', '@', 0, 0.25, 0, -2}}},
                     {2, {{0, '@', 0, 0.15, 0, 1}, {'h', '@', 0, 0.1, 1, 1}, {'m', 'u', 0, 0.3, 1, -1}}},
                     {3, {{'y', '@', 0, 0.15, 2, 2}, {'w', 'a', 0, 0.15, 3, 3}, {'r', 'a', 0, 0.3, 4, 1}}},
                     {4, {{'t', 'o', 0, 0.15, 2, 2}, {'k', 'u', 0, 0.12, 2, 1}, {'n', 'a', 0, 0.3, 1, -1}}},
                     {5, {{'n', 'a', 0, 0.12, 2, 3}, {'g', 'a', 0, 0.12, 4, 4}, {'t', 'a', 0, 0.35, 6, 3}}},
                 }});
    // Phrase 3 spells out a loudness of 1.0 just to reach the gap field behind it; the gap of 0
    // runs its two syllables together.
    c.push_back({"ninja",
                 {150, 1.03, 0.2},
                 {
                     {1, {{'h', 'a', 'i', 0.18, 3, 1}}},
                     {2, {{'h', 'i', 'a', 0.2, 4, 2}}},
                     {3, {{0, 'i', 0, 0.1, 4, 5, 1.0f, 0.0}, {'y', 'a', 0, 0.4, 7, 4}}},
                 }});
    // Cheerful Hindi-flavoured exclamations: "acha!", "arre!", "wah wah!", and "chalo!" (let's go).
    c.push_back({"indian",
                 {140, 1.05, 0.1, 0.2},
                 {
                     {1, {{0, 'a', 0, 0.1, 2, 2, 1.0f, 0.0}, {'S', 'a', 0, 0.25, 4, 1}}},
                     {2, {{0, 'a', 0, 0.12, 2, 3, 1.0f, 0.0}, {'r', 'e', 0, 0.25, 4, 2}}},
                     {3, {{'w', 'a', 0, 0.18, 3, 4, 1.0f, 0.05}, {'w', 'a', 0, 0.25, 4, 1}}},
                     {4, {{'S', 'a', 0, 0.12, 4, 5, 1.0f, 0.0}, {'y', 'o', 0, 0.35, 7, 4}}},
                 }});
    c.push_back({"lumberjack",
                 {100, 0.97, 0.1, 0, 5.5, 0.2},
                 {
                     {1, {{'h', 'e', 'i', 0.2, 2, 2}, {'h', 'o', 0, 0.3, 4, 1}}},
                     {2, {{'t', 'i', 0, 0.2, 4, 4}, {'m', '@', 0, 0.3, 3, -1}}},
                     {3, {{'h', '@', 0, 0.1, 1, 1, 1.0f, 0.08}, {'h', '@', 0, 0.12, 2, 1}}},
                 }});
    // Phrase 2 is a quick patter: four syllables of 0.08 s with gaps of 0.01 s take 0.36 s, and
    // the last one is held for 0.22 s.
    c.push_back(
        {"magic",
         {130, 1.0, 0.1, 0.2},
         {
             {1, {{'t', 'a', 0, 0.12, 2, 2}, {'t', 'a', 0, 0.3, 7, 6}}},
             {2,
              {{0, 'a', 0, 0.08, 2, 2, 1.0f, 0.01},
               {'p', 'a', 0, 0.08, 3, 3, 1.0f, 0.01},
               {'k', 'a', 0, 0.08, 2, 2, 1.0f, 0.01},
               {'t', 'a', 0, 0.08, 3, 3, 1.0f, 0.01},
               {'p', 'a', 0, 0.22, 5, 3}}},
             {3, {{'w', 'a', 0, 0.12, 2, 3}, {'y', 'a', 0, 0.3, 5, 3}}},
         },
         [](Buffer& b, int variant) {
             Buffer sparkle = run(instrument::bell(3.0, 1.2, 0.2), {88, 91, 95, 100}, 0.05, 0.1, R, 0.12f);
             // The bells enter later for higher variants: at 0.15 s for phrase 1, 0.2 s for phrase
             // 2 and 0.25 s for phrase 3. A new phrase with a large number would push them towards
             // or past the end of its speech.
             mixInto(b, sparkle, samplesFor(0.1 + 0.05 * variant, R));
         }});
    c.push_back({"pig",
                 {85, 1.25, 0.3, 0, 5.5, 1.2},
                 {
                     {1, {{'n', 'o', 'i', 0.18, 6, 3}}},
                     {2, {{'n', 'o', 'i', 0.12, 6, 4, 1.0f, 0.06}, {'n', 'o', 'i', 0.15, 5, 2}}},
                     {3, {{'h', 'u', 0, 0.12, 0, 0}, {'n', '@', 0, 0.15, -2, -3}}},
                 }});
    // Phrase 3 uses a very short first syllable with no gap as a run-up to the long falling one,
    // 0.53 s in all.
    c.push_back({"seonbi",
                 {125, 1.0, 0.1, 0.1},
                 {
                     {1, {{0, 'e', 0, 0.15, 1, 1}, {'h', 'e', 0, 0.1, 1, 1}, {'m', '@', 0, 0.3, 0, -1}}},
                     {2, {{'h', '@', 0, 0.14, 1, 1}, {'h', '@', 0, 0.2, 0, -1}}},
                     {3, {{'h', '@', 0, 0.08, 0, 0, 1.0f, 0.0}, {'m', 'u', 0, 0.45, 0, -2}}},
                     {4, {{0, 'o', 0, 0.15, 2, 1}, {'g', '@', 0, 0.12, 2, 2}, {'n', 'i', 0, 0.3, 3, 0}}},
                 }});
    // Phrase 1 is a single syllable that slides down eight semitones in 0.9 s. In phrase 2 the
    // second syllable has half loudness, so it sits behind the first.
    c.push_back({"sleep",
                 {110, 1.0, 0.6},
                 {
                     {1, {{'h', 'a', 'u', 0.9, 4, -4}}},
                     {2, {{'r', '@', 0, 0.5, -5, -6, 0.8f, 0.15}, {'h', 'u', 0, 0.4, 2, 0, 0.5f}}},
                 }});
    c.push_back({"war",
                 {165, 1.02, 0.15, 0, 5.5, 0.3},
                 {
                     {1, {{'S', 'a', 0, 0.4, 3, 5}}},
                     {2, {{0, 'u', 0, 0.12, 2, 3}, {'r', 'a', 0, 0.45, 5, 4}}},
                     {3, {{'h', 'o', 0, 0.15, 2, 3}, {'g', 'o', 0, 0.12, 4, 4}, {'r', 'i', 0, 0.3, 6, 4}}},
                 }});
    // Phrase 1 falls a whole octave, from 6 to -6 semitones. Phrase 3 sits one octave down and
    // then two, far below the other phrases.
    c.push_back({"horse",
                 {520, 1.4, 0.25, 1.5, 11.0, 0.5},
                 {
                     {1, {{'h', 'i', 'a', 0.8, 6, -6}}},
                     {2, {{'h', 'e', 'a', 0.5, 4, -5}}},
                     {3, {{'h', 'u', 0, 0.2, -12, -12, 0.7f, 0.05}, {'r', '@', 0, 0.3, -24, -26}}},
                 }});
    return c;
}

} // namespace

std::vector<SoundJob> voiceJobs()
{
    std::vector<SoundJob> jobs;
    // The table is a temporary that lives until this loop ends, while the recipes run later.
    // Whatever a recipe needs is therefore copied into locals and captured by value; capturing ch
    // or p by reference would dangle.
    for (const Character& ch : characters()) {
        for (const Phrase& p : ch.phrases) {
            char path[96];
            // The number is padded to two digits, so the man's first phrase becomes
            // voice_man_01.ogg.
            std::snprintf(path, sizeof path, "soundsAndroid/voice/voice_%s_%02d.ogg", ch.name, p.variant);
            const VoiceParams voice = ch.voice;
            const std::vector<Syllable> syl = p.syllables;
            const auto post = ch.post;
            const int variant = p.variant;
            const std::string name = path;
            jobs.push_back({name, false, [voice, syl, post, variant, name] {
                                // The seed depends on the path alone, so a phrase renders the same
                                // whatever thread or order the jobs run in.
                                Buffer b = speak(voice, syl, R, seedFromName(name));
                                // The extra touch goes in before oneShot, so that the peak is set
                                // for the voice and its addition together.
                                if (post) post(b, variant);
                                return oneShot(std::move(b), R, 0.85f);
                            }});
        }
    }
    return jobs;
}

} // namespace assetgen::audio

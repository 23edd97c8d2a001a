// Formant speech: a glottal buzz shaped by three vowel resonances, with breath, hiss, bursts,
// nasals and trills for consonants. Enough for exclamations, laughs, grunts and animal calls that
// read as voices without being words.
#pragma once

#include "tools/assetgen/audio/synth/Sound.h"

#include <cstdint>
#include <vector>

namespace assetgen::synth {

struct Syllable {
    // Onset: 0 none, 'h' breath, 's' hiss, 'S' "sh", 'k'/'t'/'p' burst, 'm'/'n' nasal,
    // 'r' trilled start, 'w'/'y' glide from "u"/"i", 'g' a voiced burst.
    char onset = 0;
    // Vowels: 'a' 'e' 'i' 'o' 'u' '@' (schwa) 'A' (as in "cat"); `toVowel` 0 keeps it.
    char vowel = 'a';
    char toVowel = 0;
    double seconds = 0.2; // the vowel's length, after the onset
    double pitchFrom = 0; // semitones relative to the voice's base pitch
    double pitchTo = 0;
    float loudness = 1.0f;
    double gapAfter = 0.03; // silence before the next syllable
};

struct VoiceParams {
    double baseHz = 120;       // speaking pitch
    double formantScale = 1.0; // 1 adult man, ~1.17 woman, > 1.3 child or animal
    double breathiness = 0.1;  // noise mixed into the buzz
    double vibratoDepth = 0;   // semitones
    double vibratoHz = 5.5;
    double roughness = 0; // random pitch jitter, semitones (growls, old voices)
};

Buffer speak(const VoiceParams& voice, const std::vector<Syllable>& phrase, int rate, std::uint32_t seed);

} // namespace assetgen::synth

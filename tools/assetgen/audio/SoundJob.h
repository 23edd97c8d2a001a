// One sound file to make: where it goes and the recipe that renders it. Recipes are pure (their
// noise is seeded from constants), so jobs can run on any thread in any order.
#pragma once

#include "tools/assetgen/audio/synth/Sound.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::audio {

constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

struct SoundJob {
    std::string path;  // relative to the asset root
    bool loop = false; // played looping: must join without a click
    std::function<synth::Sound()> make;
};

// Normalises a one-shot to `peak` and fades its edges.
synth::Sound oneShot(synth::Buffer b, int rate = kEffectRate, float peak = 0.85f);
// Normalises a loop; its edges are left alone, they are joined already.
synth::Sound loopSound(synth::Buffer b, int rate, float peak = 0.8f);

std::vector<SoundJob> effectJobs(); // the fixed sound effects
std::vector<SoundJob> musicJobs();  // the run's music tracks
std::vector<SoundJob> voiceJobs();  // boost voices and voice sets
std::vector<SoundJob> jumpJobs();   // jump sets
std::vector<SoundJob> zirurJobs();  // Zirur's looping sounds

} // namespace assetgen::audio

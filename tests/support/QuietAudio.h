// An audio back end that plays nothing and keeps nothing, only counts: the allocation tests install
// it because the recording back end copies the path of every sound it plays. It tells a file's
// first play from the others (the audio engine looks a file up on its first play, which allocates)
// by a fixed table of path hashes, so counting allocates nothing either.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace testing_support {

class QuietAudio final : public engine::AudioBackend {
public:
    int play(const std::string& path, bool, float) override
    {
        const std::size_t hash = std::hash<std::string>{}(path);
        bool seen = false;
        for (std::size_t i = 0; i < knownFiles; ++i)
            seen = seen || fileHashes[i] == hash;
        if (!seen) {
            ++firstPlays;
            if (knownFiles < fileHashes.size()) fileHashes[knownFiles++] = hash;
        }
        return ++plays;
    }
    engine::AudioState getState(int) override { return engine::AudioState::Playing; }
    void setVolume(int, float volume) override
    {
        lastVolume = volume;
        ++volumeCalls;
    }
    float getVolume(int) override { return lastVolume; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void stopAll() override {}

    int plays = 0;
    int firstPlays = 0; // plays of a file not played before
    int volumeCalls = 0;
    float lastVolume = 1;

private:
    std::array<std::size_t, 256> fileHashes{};
    std::size_t knownFiles = 0;
};

} // namespace testing_support

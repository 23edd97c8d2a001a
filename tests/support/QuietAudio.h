// An audio back end that plays nothing and keeps nothing, only counts: the allocation tests install
// it because the recording back end copies the path of every sound it plays.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>

namespace testing_support {

class QuietAudio final : public engine::AudioBackend {
public:
    int play(const std::string&, bool, float) override { return ++plays; }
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
    int volumeCalls = 0;
    float lastVolume = 1;
};

} // namespace testing_support

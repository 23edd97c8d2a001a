// An audio back end that plays nothing and remembers everything it was asked, for tests and
// headless runs. Sounds never finish by themselves; a test can end one with finish(id).
#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Sound {
        int id;
        std::string path;
        bool loop;
        float volume;
        AudioState state;
    };
    struct Call {
        std::string what; // "play", "stop", "pause", "resume", "pauseAll", "resumeAll", "stopAll", "volume"
        int id;
    };

    int play(const std::string& path, bool loop, float volume) override;
    AudioState getState(int id) override;
    void setVolume(int id, float volume) override;
    float getVolume(int id) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    void finish(int id);
    const std::vector<Sound>& sounds() const { return sounds_; }
    const std::vector<Call>& calls() const { return calls_; }
    void clear();

private:
    Sound* find(int id);
    std::vector<Sound> sounds_;
    std::vector<Call> calls_;
    int nextId_ = 0;
};

} // namespace engine

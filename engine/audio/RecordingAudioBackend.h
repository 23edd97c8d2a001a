// An audio back end that plays nothing and remembers what it was asked, for tests and headless
// runs. Sounds never finish by themselves; a test can end one with finish(id).
//
// What it remembers is bounded, so that a long headless session (which sets a volume every frame)
// stays flat: every looping sound still playing or paused, the newest kKeptSounds others (an older
// one-shot reads as finished, as it would on a device by then), at least the last kKeptCalls calls,
// and a count of every call by kind since the last clear(). Its room is made when it is made:
// remembering a sound reuses the text of a forgotten one, so plays allocate nothing (for paths of
// up to kPathRoom characters).
#pragma once

#include "engine/audio/AudioEngine.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kKeptSounds = 256;
    static constexpr std::size_t kKeptCalls = 1024;
    static constexpr std::size_t kPathRoom = 96;

    RecordingAudioBackend();

    struct Sound {
        int id;
        std::string path;
        bool loop;
        float volume;
        AudioState state;
    };
    struct Call {
        // "play", "stop", "pause", "resume", "pauseAll", "resumeAll", "stopAll" or "volume"
        std::string_view what;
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
    // Oldest first.
    const std::vector<Sound>& sounds() const { return sounds_; }
    // The recent calls, oldest first.
    const std::vector<Call>& calls() const { return calls_; }
    // Every call of that kind since the last clear(), also those no longer in calls().
    std::size_t callCount(std::string_view what) const;
    void clear();

private:
    enum Kind { Play, Stop, Pause, Resume, PauseAll, ResumeAll, StopAll, Volume, KindCount };

    Sound* find(int id);
    void record(Kind kind, int id);
    void forgetOldSounds();

    std::vector<Sound> sounds_;
    std::vector<std::string> spare_; // forgotten sounds' paths, their buffers kept
    std::vector<Call> calls_;
    std::array<std::size_t, KindCount> callCounts_{};
    std::size_t forgetAt_ = 2 * kKeptSounds;
    int nextId_ = 0;
};

} // namespace engine

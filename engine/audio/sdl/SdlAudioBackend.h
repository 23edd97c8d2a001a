// Plays sound files through SDL2_mixer: each sound is a decoded chunk (cached by path; Ogg files
// decoded by VorbisDecoder.h, no further than the budget) on a mixer channel of its own. Decoded music is large (a minute of stereo is about 10 MB), so the cache keeps
// to a budget: past it, the chunks least recently played that no channel is playing are freed. Ids
// grow for the life of the back end and are never reused, so an old id can not take over the state
// of a newer sound that happens to play on the same channel.
//
// Only one back end may exist at a time (SDL_mixer is process-wide). The mixer tells of finished
// channels on its audio thread; the back end only counts them there and reads the counts on the
// main thread.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device (SDL_AUDIODRIVER picks the driver); null when no device
    // can be opened or another back end is alive.
    static constexpr std::size_t kDefaultCacheBudget = 64u << 20;
    static std::unique_ptr<SdlAudioBackend> create(std::size_t cacheBudgetBytes = kDefaultCacheBudget);
    ~SdlAudioBackend() override;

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
    void update() override;

    // Mixer channels allocated so far (they grow with the number of sounds playing at once).
    int channelCount() const { return static_cast<int>(slots_.size()); }
    // Files decoded and kept, and their decoded size.
    std::size_t cachedChunkCount() const { return chunks_.size(); }
    std::size_t cachedBytes() const { return cachedBytes_; }

private:
    struct Slot {
        int id = -1;                   // the sound on this channel, -1 when none
        std::uint32_t startSerial = 0; // the channel's finish count when it started
        float volume = 1;
    };

    struct CachedChunk {
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastUse = 0;
    };

    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    // Frees idle chunks, oldest first, until the cache fits its budget (or only busy ones and
    // `keep`, the one about to play, are left).
    void trimCache(const Mix_Chunk* keep);
    bool isPlaying(const Mix_Chunk* chunk) const;
    int freeChannel();
    // The channel playing `id`, or -1 (retiring the id when its sound has ended).
    int liveChannel(int id);
    bool hasFinished(int channel) const;
    void retire(int channel);

    std::vector<Slot> slots_;
    std::unordered_map<std::string, CachedChunk> chunks_;
    std::size_t cacheBudget_ = kDefaultCacheBudget;
    std::size_t cachedBytes_ = 0;
    std::uint64_t useCounter_ = 0;
    int nextId_ = 0;
};

} // namespace engine

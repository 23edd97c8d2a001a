// Plays sound files through OpenAL (in the browser, emscripten's OpenAL on Web Audio). Ogg files
// are decoded whole (VorbisDecoder.h, no further than the cache's budget) into one buffer each,
// cached by path; the cache keeps to a
// budget, freeing the buffers least recently played that no source is playing. Each sound plays on
// a source of its own; ids grow for the life of the back end and are never reused.
//
// Browsers start audio only after a gesture of the person: until startOutput() is called from
// inside one, sounds are accepted and keep their states but are not heard.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kDefaultCacheBudget = 64u << 20;
    // Null when no audio device or context can be opened.
    static std::unique_ptr<OpenAlAudioBackend> create(std::size_t cacheBudgetBytes = kDefaultCacheBudget);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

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

    // Lets the output be heard; in the browser it must run inside a person's gesture.
    void startOutput();
    // Stops the output as a whole (the browser's audio context, while the page is hidden), until
    // startOutput(); where the platform has no such switch, nothing.
    void suspendOutput();
    // Whether the output is running (heard), as far as the platform tells.
    bool outputRunning() const;

    int playingCount();
    std::size_t cachedBufferCount() const { return buffers_.size(); }
    std::size_t cachedBytes() const { return cachedBytes_; }

private:
    struct Voice {
        unsigned source = 0;
        int id = -1; // the sound on this source, -1 when none
        float volume = 1;
    };
    struct CachedBuffer {
        unsigned buffer = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    struct Device;

    OpenAlAudioBackend();
    unsigned bufferFor(const std::string& path);
    void trimCache(unsigned keep); // frees idle buffers oldest first, never keep
    bool isInUse(unsigned buffer);
    Voice* freeVoice();
    // The voice playing `id`, or null (retiring the id when its sound has ended).
    Voice* liveVoice(int id);
    static bool hasEnded(const Voice& voice);
    static void retire(Voice& voice);

    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, CachedBuffer> buffers_;
    std::size_t cacheBudget_ = kDefaultCacheBudget;
    std::size_t cachedBytes_ = 0;
    std::uint64_t useCounter_ = 0;
    int nextId_ = 0;
};

} // namespace engine

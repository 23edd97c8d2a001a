/*
 * A play request goes from path to buffer (bufferFor) to source (freeVoice), and the id it returns
 * is kept in the voice, where later calls find it through liveVoice. No callback reports the end
 * of a sound: the methods ask the source for its state and retire the id once it reads stopped.
 * Retired voices keep their sources for the next sound. The al calls act on the current context,
 * so create() has to succeed before any of them.
 */
#include "engine/audio/openal/OpenAlAudioBackend.h"

#include "engine/audio/VorbisDecoder.h"
#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Emscripten's OpenAL keeps its Web Audio context in AL.currentCtx.
// clang-format off
EM_JS(void, gillwick_resume_web_audio, (), {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
        AL.currentCtx.audioCtx.state === 'suspended')
        AL.currentCtx.audioCtx.resume();
});
// Suspending halts the context's clock, so sounds hold their positions until the context is
// resumed.
EM_JS(void, gillwick_suspend_web_audio, (), {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
        AL.currentCtx.audioCtx.state === 'running')
        AL.currentCtx.audioCtx.suspend();
});
EM_JS(int, gillwick_web_audio_running, (), {
    return (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
            AL.currentCtx.audioCtx.state === 'running') ? 1 : 0;
});
// clang-format on
#endif

namespace engine {

namespace {

// Sources are made as sounds need them, up to this many playing at once.
constexpr std::size_t kMaxVoices = 64;

// Brings a gain into 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float volume)
{
    return std::clamp(volume, 0.f, 1.f);
}

ALint sourceState(unsigned source)
{
    // Preset so that a query that fails and writes nothing reads as an ended sound.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

// Defined here so that the header needs no OpenAL types; the destructor sits in this file because
// deleting a Device needs the full type.
struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

OpenAlAudioBackend::OpenAlAudioBackend() : device_(std::make_unique<Device>()) {}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::create(std::size_t cacheBudgetBytes)
{
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend());
    Device& d = *backend->device_;
    d.device = alcOpenDevice(nullptr);
    if (!d.device) return nullptr;
    d.context = alcCreateContext(d.device, nullptr);
    // If only the context exists, the destructor's loops find no voices or buffers and make no al
    // calls.
    if (!d.context || !alcMakeContextCurrent(d.context)) return nullptr; // the destructor closes
    backend->cacheBudget_ = cacheBudgetBytes;
    // Room for every voice up front: push_back never moves them, so Voice pointers stay valid.
    backend->voices_.reserve(kMaxVoices);
    return backend;
}

OpenAlAudioBackend::~OpenAlAudioBackend()
{
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. The context is then released before it is destroyed, and the device closes last.
    Device& d = *device_;
    if (d.context) {
        for (Voice& voice : voices_) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
        for (auto& [path, cached] : buffers_)
            alDeleteBuffers(1, &cached.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
    }
    if (d.device) alcCloseDevice(d.device);
}

void OpenAlAudioBackend::startOutput()
{
#ifdef __EMSCRIPTEN__
    gillwick_resume_web_audio();
#endif
}

void OpenAlAudioBackend::suspendOutput()
{
#ifdef __EMSCRIPTEN__
    gillwick_suspend_web_audio();
#endif
}

bool OpenAlAudioBackend::outputRunning() const
{
#ifdef __EMSCRIPTEN__
    return gillwick_web_audio_running() != 0;
#else
    // True for any back end that create() returned.
    return device_->context != nullptr;
#endif
}

// Returns the cached buffer for the path or loads it, and returns 0, which is no buffer's name, on
// failure. Both ways stamp lastUse from a growing counter, which gives trimCache its order.
unsigned OpenAlAudioBackend::bufferFor(const std::string& path)
{
    auto it = buffers_.find(path);
    if (it != buffers_.end()) {
        it->second.lastUse = ++useCounter_;
        return it->second.buffer;
    }
    // A failure is not cached: the file may appear later.
    std::vector<std::uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path, kMaxSoundBytes);
    DecodedSound sound;
    std::string why;
    if (!decodeVorbis(bytes, sound, kMaxSoundBytes, &why)) {
        AssetReport::failed(path, bytes.empty() ? "it cannot be read" : why);
        return 0;
    }
    std::size_t size = sound.samples.size() * sizeof(std::int16_t);
    // alBufferData takes its size as a signed int.
    if (size > static_cast<std::size_t>(INT_MAX)) return 0;
    ALuint buffer = 0;
    // Clears an older error, so that the check below sees only this call's.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                 static_cast<ALsizei>(size), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Counted before trimming, so the cache ends within its budget; the new sound is about to play
    // and is never the one freed.
    cachedBytes_ += size;
    trimCache(buffer);
    buffers_.emplace(path, CachedBuffer{buffer, size, ++useCounter_});
    return buffer;
}

// A paused sound counts as in use too, since only a stopped source has ended.
bool OpenAlAudioBackend::isInUse(unsigned buffer)
{
    for (Voice& voice : voices_) {
        if (voice.id < 0) continue;
        ALint attached = 0;
        alGetSourcei(voice.source, AL_BUFFER, &attached);
        if (static_cast<unsigned>(attached) == buffer && !hasEnded(voice)) return true;
    }
    return false;
}

// With a budget of 64 MB, 60 cached and 10 new, the count is 70; freeing an idle 8 MB buffer gives
// 62 and the loop ends. When every other buffer is in use it returns still over budget.
void OpenAlAudioBackend::trimCache(unsigned keep)
{
    while (cachedBytes_ > cacheBudget_) {
        auto oldest = buffers_.end();
        for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
            if (it->second.buffer == keep || isInUse(it->second.buffer)) continue;
            if (oldest == buffers_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == buffers_.end()) return;
        // A stopped source may still name the buffer, which OpenAL then refuses to delete.
        for (Voice& voice : voices_) {
            ALint attached = 0;
            alGetSourcei(voice.source, AL_BUFFER, &attached);
            if (static_cast<unsigned>(attached) == oldest->second.buffer) {
                alSourceStop(voice.source);
                // Buffer 0 detaches whatever the source held.
                alSourcei(voice.source, AL_BUFFER, 0);
                retire(voice);
            }
        }
        cachedBytes_ -= oldest->second.bytes;
        alDeleteBuffers(1, &oldest->second.buffer);
        buffers_.erase(oldest);
    }
}

bool OpenAlAudioBackend::hasEnded(const Voice& voice)
{
    return sourceState(voice.source) == AL_STOPPED;
}

void OpenAlAudioBackend::retire(Voice& voice)
{
    voice.id = -1;
}

// Reuses the first voice that is retired or has ended, and makes a new source only when there is
// none. Paused voices are not taken. Null at the voice limit or when OpenAL gives no more sources.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::freeVoice()
{
    for (Voice& voice : voices_) {
        if (voice.id < 0 || hasEnded(voice)) {
            retire(voice);
            return &voice;
        }
    }
    if (voices_.size() >= kMaxVoices) return nullptr;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    voices_.push_back(Voice{source, -1, 1});
    return &voices_.back();
}

int OpenAlAudioBackend::play(const std::string& path, bool loop, float volume)
{
    // The buffer comes first, so a file that fails to load takes no voice.
    unsigned buffer = bufferFor(path);
    if (!buffer) return -1;
    Voice* voice = freeVoice();
    if (!voice) return -1;
    alGetError();
    // OpenAL rejects a change of buffer on a source that is playing or paused.
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->source, AL_GAIN, clampVolume(volume));
    alSourcePlay(voice->source);
    if (alGetError() != AL_NO_ERROR) return -1;
    // The id is set only once the source has started; after an error the voice still has -1 and
    // stays free.
    voice->id = nextId_;
    voice->volume = clampVolume(volume);
    // Wraps only after two billion sounds; -1 stays the invalid id.
    nextId_ = nextId_ == INT_MAX ? 0 : nextId_ + 1;
    return voice->id;
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::liveVoice(int id)
{
    // Retired voices hold -1, so a negative id must not reach the comparison.
    if (id < 0) return nullptr;
    for (Voice& voice : voices_) {
        if (voice.id != id) continue;
        if (hasEnded(voice)) {
            retire(voice);
            return nullptr;
        }
        return &voice;
    }
    return nullptr;
}

AudioState OpenAlAudioBackend::getState(int id)
{
    Voice* voice = liveVoice(id);
    // An ended, stopped or unknown id reads as Error.
    if (!voice) return AudioState::Error;
    return sourceState(voice->source) == AL_PAUSED ? AudioState::Paused : AudioState::Playing;
}

void OpenAlAudioBackend::setVolume(int id, float volume)
{
    Voice* voice = liveVoice(id);
    if (!voice) return;
    voice->volume = clampVolume(volume);
    alSourcef(voice->source, AL_GAIN, voice->volume);
}

float OpenAlAudioBackend::getVolume(int id)
{
    Voice* voice = liveVoice(id);
    return voice ? voice->volume : 0.f;
}

void OpenAlAudioBackend::stop(int id)
{
    Voice* voice = liveVoice(id);
    if (!voice) return;
    alSourceStop(voice->source);
    retire(*voice);
}

void OpenAlAudioBackend::pause(int id)
{
    if (Voice* voice = liveVoice(id)) alSourcePause(voice->source);
}

void OpenAlAudioBackend::resume(int id)
{
    Voice* voice = liveVoice(id);
    // Playing a source that already plays would restart it from the beginning, hence the check for
    // paused.
    if (voice && sourceState(voice->source) == AL_PAUSED) alSourcePlay(voice->source);
}

void OpenAlAudioBackend::pauseAll()
{
    for (Voice& voice : voices_) {
        if (voice.id >= 0 && sourceState(voice.source) == AL_PLAYING) alSourcePause(voice.source);
    }
}

// Nothing records how a voice came to be paused, so this also resumes those paused singly.
void OpenAlAudioBackend::resumeAll()
{
    for (Voice& voice : voices_) {
        if (voice.id >= 0 && sourceState(voice.source) == AL_PAUSED) alSourcePlay(voice.source);
    }
}

void OpenAlAudioBackend::stopAll()
{
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        retire(voice);
    }
}

// The other methods check for ended sounds themselves, so their answers do not depend on how often
// this runs.
void OpenAlAudioBackend::update()
{
    for (Voice& voice : voices_) {
        if (voice.id >= 0 && hasEnded(voice)) retire(voice);
    }
}

int OpenAlAudioBackend::playingCount()
{
    int playing = 0;
    for (Voice& voice : voices_) {
        // Paused voices are not counted.
        if (voice.id >= 0 && sourceState(voice.source) == AL_PLAYING) ++playing;
    }
    return playing;
}

} // namespace engine

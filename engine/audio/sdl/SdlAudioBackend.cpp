#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/VorbisDecoder.h"
#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

// Finish counts per channel. Mix_ChannelFinished runs on the audio thread (and inside Mix_Halt*
// on ours); it touches nothing but these.
std::atomic<std::uint32_t> finishedCount[kMaxChannels];
std::atomic<bool> backendAlive{false};

void onChannelFinished(int channel)
{
    if (channel >= 0 && channel < kMaxChannels)
        finishedCount[channel].fetch_add(1, std::memory_order_release);
}

int mixVolume(float volume)
{
    // Scales 0..1 to the mixer's 0..128 range, rounding to nearest: 0.3 gives 38.4 and so 38.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The decoded sound as a WAV file in memory, which SDL_mixer converts to the device's format.
std::vector<std::uint8_t> wavOf(const DecodedSound& sound)
{
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put32(out, 1 | (channels << 16));                   // PCM, channels
    put32(out, rate);
    put32(out, rate * channels * 2);                    // bytes a second
    put32(out, (channels * 2) | (16u << 16));           // frame size, bits
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    const auto* pcm = reinterpret_cast<const std::uint8_t*>(sound.samples.data());
    out.insert(out.end(), pcm, pcm + dataBytes);
    return out;
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(std::size_t cacheBudgetBytes)
{
    if (backendAlive.exchange(true)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        backendAlive = false;
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        backendAlive = false;
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
    backend->cacheBudget_ = cacheBudgetBytes;
    int channels = Mix_AllocateChannels(kInitialChannels);
    backend->slots_.resize(static_cast<std::size_t>(std::clamp(channels, 0, kMaxChannels)));
    Mix_ChannelFinished(&onChannelFinished);
    // SDL_mixer marks a paused channel with SDL_GetTicks(); in SDL's first millisecond that mark is 0,
    // which reads as "not paused", and the pause is lost.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Order matters: halting first leaves no channel reading a chunk when it is freed, and the
    // chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    for (auto& [path, cached] : chunks_)
        Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // When nothing else of SDL is in use, shut it down whole: that also frees its globals.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    backendAlive = false;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path)
{
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        it->second.lastUse = ++useCounter_;
        return it->second.chunk;
    }
    // A failure is not cached: the file may appear later.
    std::vector<std::uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path, kMaxSoundBytes);
    if (bytes.empty()) {
        AssetReport::failed(path, "it cannot be read");
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (isOgg(bytes.data(), bytes.size())) {
        // Ogg goes through our own decoder, bounded, and reaches SDL_mixer as PCM: its own decoder
        // would take the whole file however long it plays.
        DecodedSound sound;
        std::string why;
        if (!decodeVorbis(bytes, sound, kMaxSoundBytes, &why)) {
            AssetReport::failed(path, why);
            return nullptr;
        }
        const double growth = static_cast<double>(kFrequency) / sound.sampleRate * (2.0 / sound.channels);
        if (static_cast<double>(sound.samples.size()) * 2 * growth > static_cast<double>(kMaxSoundBytes)) {
            AssetReport::failed(path, "it decodes past the bytes a sound may take");
            return nullptr;
        }
        bytes = wavOf(sound);
    }
    // The stream is closed here: SDL_mixer leaks the stream it was handed when it cannot tell the
    // file's format.
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (file) {
        chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!chunk) {
        AssetReport::failed(path, std::string("it is not a sound SDL_mixer can play: ") + Mix_GetError());
        return nullptr;
    }
    // Counted before trimming, so the cache ends within its budget with the new sound in it.
    cachedBytes_ += chunk->alen;
    trimCache(chunk);
    chunks_.emplace(path, CachedChunk{chunk, ++useCounter_});
    return chunk;
}

bool SdlAudioBackend::isPlaying(const Mix_Chunk* chunk) const
{
    for (int c = 0; c < channelCount(); ++c) {
        // Mix_Playing also counts paused channels, so a paused sound keeps its chunk. It is needed
        // beside the pointer test because Mix_GetChunk still reports the last chunk of a channel
        // that has stopped.
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    }
    return false;
}

void SdlAudioBackend::trimCache(const Mix_Chunk* keep)
{
    while (cachedBytes_ > cacheBudget_) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (it->second.chunk == keep || isPlaying(it->second.chunk)) continue;
            if (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == chunks_.end()) return;
        cachedBytes_ -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

bool SdlAudioBackend::hasFinished(int channel) const
{
    // Testing for a difference rather than for "greater" still works when the 32-bit count wraps
    // to 0.
    return finishedCount[channel].load(std::memory_order_acquire) !=
           slots_[static_cast<std::size_t>(channel)].startSerial;
}

void SdlAudioBackend::retire(int channel)
{
    slots_[static_cast<std::size_t>(channel)].id = -1;
}

int SdlAudioBackend::freeChannel()
{
    for (int c = 0; c < channelCount(); ++c) {
        const Slot& slot = slots_[static_cast<std::size_t>(c)];
        // A channel is ours to reuse only once its last sound's finish has been counted: then no
        // finish of that sound is still on its way to the counter.
        bool idle = slot.id < 0 || hasFinished(c);
        if (idle && Mix_Playing(c) == 0) return c;
    }
    int have = channelCount();
    if (have >= kMaxChannels) return -1;
    // Doubles the channels, 32 to 64 to 128 to 256, after which play() fails until one is free.
    // The first new channel has the old count as its index: growing from 32 returns 32.
    int want = std::min(kMaxChannels, std::max(kInitialChannels, have * 2));
    int got = std::min(Mix_AllocateChannels(want), kMaxChannels);
    if (got <= have) return -1;
    slots_.resize(static_cast<std::size_t>(got));
    return have;
}

int SdlAudioBackend::play(const std::string& path, bool loop, float volume)
{
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return -1;
    int channel = freeChannel();
    if (channel < 0) return -1;
    // Read before the sound starts: a very short one could finish before the slot is filled in,
    // and a later read would take that finish as the starting count. With 4 saved here, the finish
    // makes it 5 and the sound counts as ended.
    std::uint32_t serial = finishedCount[channel].load(std::memory_order_acquire);
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return -1;
    Slot& slot = slots_[static_cast<std::size_t>(channel)];
    slot.id = nextId_;
    slot.startSerial = serial;
    slot.volume = std::clamp(volume, 0.f, 1.f);
    // Wraps only after two billion sounds; -1 stays the invalid id.
    nextId_ = nextId_ == INT32_MAX ? 0 : nextId_ + 1;
    return slot.id;
}

int SdlAudioBackend::liveChannel(int id)
{
    if (id < 0) return -1;
    for (int c = 0; c < channelCount(); ++c) {
        if (slots_[static_cast<std::size_t>(c)].id != id) continue;
        // Ended sounds are noticed here as well, so a state query is right even between two calls
        // of update().
        if (hasFinished(c)) {
            retire(c);
            return -1;
        }
        return c;
    }
    return -1;
}

AudioState SdlAudioBackend::getState(int id)
{
    int c = liveChannel(id);
    if (c < 0) return AudioState::Error;
    return Mix_Paused(c) ? AudioState::Paused : AudioState::Playing;
}

void SdlAudioBackend::setVolume(int id, float volume)
{
    int c = liveChannel(id);
    if (c < 0) return;
    // Kept as a float because the mixer's whole steps lose precision: 0.3 would come back as
    // 38/128, about 0.297.
    slots_[static_cast<std::size_t>(c)].volume = std::clamp(volume, 0.f, 1.f);
    Mix_Volume(c, mixVolume(volume));
}

float SdlAudioBackend::getVolume(int id)
{
    int c = liveChannel(id);
    return c < 0 ? 0.f : slots_[static_cast<std::size_t>(c)].volume;
}

void SdlAudioBackend::stop(int id)
{
    int c = liveChannel(id);
    if (c < 0) return;
    Mix_HaltChannel(c);
    retire(c);
}

void SdlAudioBackend::pause(int id)
{
    int c = liveChannel(id);
    if (c >= 0) Mix_Pause(c);
}

void SdlAudioBackend::resume(int id)
{
    int c = liveChannel(id);
    if (c >= 0) Mix_Resume(c);
}

void SdlAudioBackend::pauseAll()
{
    Mix_Pause(-1);
}
void SdlAudioBackend::resumeAll()
{
    // Also resumes sounds that were paused one by one through pause(id).
    Mix_Resume(-1);
}

void SdlAudioBackend::stopAll()
{
    Mix_HaltChannel(-1);
    for (int c = 0; c < channelCount(); ++c)
        retire(c);
}

void SdlAudioBackend::update()
{
    for (int c = 0; c < channelCount(); ++c) {
        if (slots_[static_cast<std::size_t>(c)].id >= 0 && hasFinished(c)) retire(c);
    }
}

} // namespace engine

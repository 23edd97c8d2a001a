/*
 * Acts as a sound device that plays nothing and keeps sounds and calls in memory. play() adds a
 * sound in the state Playing, other calls change its state or volume, and Error marks a stopped or
 * finished one. Old entries are dropped in batches, and their path strings go to spare_, from
 * where play() takes them again to avoid allocating.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

namespace {

// Indexed by Kind, so the order must match that enum; callCount() also searches it up to
// KindCount.
constexpr std::string_view kCallNames[] = {"play",     "stop",      "pause",   "resume",
                                           "pauseAll", "resumeAll", "stopAll", "volume"};

// A looping sound lasts until it is stopped; anything else would have ended on a device.
bool lasts(const RecordingAudioBackend::Sound& s)
{
    return s.loop && s.state != AudioState::Error;
}

} // namespace

RecordingAudioBackend::RecordingAudioBackend()
{
    // Sounds are forgotten once twice kKeptSounds are remembered; looping ones stay beside them.
    sounds_.reserve(3 * kKeptSounds);
    spare_.resize(3 * kKeptSounds);
    for (std::string& path : spare_)
        path.reserve(kPathRoom);
    calls_.reserve(2 * kKeptCalls);
}

RecordingAudioBackend::Sound* RecordingAudioBackend::find(int id)
{
    for (auto& s : sounds_) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

void RecordingAudioBackend::record(Kind kind, int id)
{
    // Counts go on rising when old entries leave calls_; only clear() resets them.
    ++callCounts_[kind];
    // Dropping the older half at once keeps the cost per call constant and the buffer's capacity
    // fixed once warm.
    if (calls_.size() >= 2 * kKeptCalls) {
        // Leaves room for the new call: kKeptCalls entries remain after the push.
        calls_.erase(calls_.begin(), calls_.end() - static_cast<std::ptrdiff_t>(kKeptCalls - 1));
    }
    calls_.push_back({kCallNames[kind], id});
}

void RecordingAudioBackend::forgetOldSounds()
{
    std::size_t others = 0;
    for (const auto& s : sounds_)
        others += lasts(s) ? 0 : 1;
    std::size_t drop = others > kKeptSounds ? others - kKeptSounds : 0;
    std::size_t kept = 0;
    // Compacts in place and in play order, so the oldest go first: with kKeptSounds + 3 sounds
    // that do not last, the first 3 of them are dropped.
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        if (drop > 0 && !lasts(sounds_[i])) {
            --drop;
            spare_.push_back(std::move(sounds_[i].path));
            continue;
        }
        if (kept != i) sounds_[kept] = std::move(sounds_[i]);
        ++kept;
    }
    sounds_.resize(kept);
    // Lasting sounds are counted in, so that many loops do not trigger this on every play.
    forgetAt_ = sounds_.size() + kKeptSounds;
}

int RecordingAudioBackend::play(const std::string& path, bool loop, float volume)
{
    if (sounds_.size() >= forgetAt_) forgetOldSounds();
    int id = nextId_++;
    std::string kept;
    if (!spare_.empty()) {
        kept = std::move(spare_.back());
        spare_.pop_back();
    }
    // Copies into the room a spare string already has.
    kept.assign(path);
    sounds_.push_back({id, std::move(kept), loop, volume, AudioState::Playing});
    record(Play, id);
    return id;
}

AudioState RecordingAudioBackend::getState(int id)
{
    Sound* s = find(id);
    return s ? s->state : AudioState::Error;
}

void RecordingAudioBackend::setVolume(int id, float volume)
{
    if (Sound* s = find(id)) s->volume = volume;
    record(Volume, id);
}

float RecordingAudioBackend::getVolume(int id)
{
    Sound* s = find(id);
    return s ? s->volume : 0.f;
}

void RecordingAudioBackend::stop(int id)
{
    if (Sound* s = find(id)) s->state = AudioState::Error;
    record(Stop, id);
}

void RecordingAudioBackend::pause(int id)
{
    // Only a playing sound is paused, so resume() cannot bring a stopped one back.
    if (Sound* s = find(id); s && s->state == AudioState::Playing) s->state = AudioState::Paused;
    record(Pause, id);
}

void RecordingAudioBackend::resume(int id)
{
    if (Sound* s = find(id); s && s->state == AudioState::Paused) s->state = AudioState::Playing;
    record(Resume, id);
}

void RecordingAudioBackend::pauseAll()
{
    for (auto& s : sounds_) {
        if (s.state == AudioState::Playing) s.state = AudioState::Paused;
    }
    record(PauseAll, -1);
}

void RecordingAudioBackend::resumeAll()
{
    for (auto& s : sounds_) {
        if (s.state == AudioState::Paused) s.state = AudioState::Playing;
    }
    record(ResumeAll, -1);
}

void RecordingAudioBackend::stopAll()
{
    for (auto& s : sounds_) s.state = AudioState::Error;
    record(StopAll, -1);
}

void RecordingAudioBackend::finish(int id)
{
    // Ends a sound as if it had played out: unlike stop(), it records no call.
    if (Sound* s = find(id)) s->state = AudioState::Error;
}

std::size_t RecordingAudioBackend::callCount(std::string_view what) const
{
    for (std::size_t kind = 0; kind < KindCount; ++kind) {
        if (kCallNames[kind] == what) return callCounts_[kind];
    }
    return 0;
}

// nextId_ goes on from where it was, so an id from before the clear matches no later sound.
void RecordingAudioBackend::clear()
{
    for (Sound& sound : sounds_)
        spare_.push_back(std::move(sound.path));
    sounds_.clear();
    calls_.clear();
    callCounts_ = {};
    forgetAt_ = 2 * kKeptSounds;
}

} // namespace engine

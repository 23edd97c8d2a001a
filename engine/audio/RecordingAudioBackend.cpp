/*
 * Imitates a mixer with two lists: one holds each sound and its state, the other logs the calls in
 * order. Playing adds to both, and later calls look the sound up by id and change its state in
 * place. Ended sounds stay listed in the Error state until clear().
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

RecordingAudioBackend::Sound* RecordingAudioBackend::find(int id)
{
    for (auto& s : sounds_) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

int RecordingAudioBackend::play(const std::string& path, bool loop, float volume)
{
    int id = nextId_++;
    sounds_.push_back({id, path, loop, volume, AudioState::Playing});
    calls_.push_back({"play", id});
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
    // Logged even when no sound has this id, so the log shows what was asked, not what took
    // effect.
    calls_.push_back({"volume", id});
}

float RecordingAudioBackend::getVolume(int id)
{
    Sound* s = find(id);
    return s ? s->volume : 0.f;
}

void RecordingAudioBackend::stop(int id)
{
    if (Sound* s = find(id)) s->state = AudioState::Error;
    calls_.push_back({"stop", id});
}

void RecordingAudioBackend::pause(int id)
{
    // Only a playing sound can be paused, so an ended one stays in Error and cannot come back
    // through pause and resume.
    if (Sound* s = find(id); s && s->state == AudioState::Playing) s->state = AudioState::Paused;
    calls_.push_back({"pause", id});
}

void RecordingAudioBackend::resume(int id)
{
    if (Sound* s = find(id); s && s->state == AudioState::Paused) s->state = AudioState::Playing;
    calls_.push_back({"resume", id});
}

void RecordingAudioBackend::pauseAll()
{
    for (auto& s : sounds_) {
        if (s.state == AudioState::Playing) s.state = AudioState::Paused;
    }
    calls_.push_back({"pauseAll", -1});
}

void RecordingAudioBackend::resumeAll()
{
    for (auto& s : sounds_) {
        if (s.state == AudioState::Paused) s.state = AudioState::Playing;
    }
    calls_.push_back({"resumeAll", -1});
}

void RecordingAudioBackend::stopAll()
{
    for (auto& s : sounds_) s.state = AudioState::Error;
    calls_.push_back({"stopAll", -1});
}

void RecordingAudioBackend::finish(int id)
{
    // Ends the sound as stop() does but logs no call, since nobody asked for a stop.
    if (Sound* s = find(id)) s->state = AudioState::Error;
}

void RecordingAudioBackend::clear()
{
    // nextId_ keeps counting, so an id from before the clear never matches a later sound.
    sounds_.clear();
    calls_.clear();
}

} // namespace engine

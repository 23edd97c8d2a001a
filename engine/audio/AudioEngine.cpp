/*
 * Forwards static audio calls to one process-wide back end, and ignores or fails them while none
 * is set. A play first resolves the file name to a full path, then returns the back end's id,
 * which the per-sound calls take. Volumes are clamped to 0..1 on the way through.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/io/FileUtils.h"

#include <algorithm>

namespace engine {

namespace {
AudioBackend* backend = nullptr;
}

void AudioEngine::setBackend(AudioBackend* b) { backend = b; }
AudioBackend* AudioEngine::getBackend() { return backend; }

int AudioEngine::play2d(const std::string& fileName, bool loop, float volume)
{
    if (!backend) return kInvalidAudioId;
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) return kInvalidAudioId;
    return backend->play(path, loop, std::clamp(volume, 0.f, 1.f));
}

// The id test lets callers pass on the -1 of a failed play2d: it yields Error here without
// reaching the back end.
AudioState AudioEngine::getState(int id) { return backend && id >= 0 ? backend->getState(id) : AudioState::Error; }
void AudioEngine::setVolume(int id, float volume)
{
    if (backend && id >= 0) backend->setVolume(id, std::clamp(volume, 0.f, 1.f));
}
float AudioEngine::getVolume(int id) { return backend && id >= 0 ? backend->getVolume(id) : 0.f; }
void AudioEngine::stop(int id)
{
    if (backend && id >= 0) backend->stop(id);
}
void AudioEngine::pause(int id)
{
    if (backend && id >= 0) backend->pause(id);
}
void AudioEngine::resume(int id)
{
    if (backend && id >= 0) backend->resume(id);
}
void AudioEngine::pauseAll()
{
    if (backend) backend->pauseAll();
}
void AudioEngine::resumeAll()
{
    if (backend) backend->resumeAll();
}
void AudioEngine::stopAll()
{
    if (backend) backend->stopAll();
}

} // namespace engine

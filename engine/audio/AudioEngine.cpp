/*
 * Forwards static play and control calls to one installed back end, after turning a file name into
 * a full path and clamping volumes to 0..1. Without a back end, or with a negative id, control
 * calls do nothing and queries return Error or a volume of 0, so a caller may pass on the id of a
 * failed play unchecked.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/io/FileUtils.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
AudioBackend* backend = nullptr;
}

void AudioEngine::setBackend(AudioBackend* b) { backend = b; }
AudioBackend* AudioEngine::getBackend() { return backend; }

namespace {

// The full paths of the files played, by name. Files not found are asked for again each time.
struct FoundPaths {
    std::unordered_map<std::string, std::string> paths;
    std::uint64_t generation = 0;
};

const std::string* fullPathOf(const std::string& fileName)
{
    static FoundPaths found;
    const FileUtils& files = FileUtils::getInstance();
    // A changed generation means a name may now lead to another file, so the paths are dropped
    // together.
    if (found.generation != files.getSearchGeneration()) {
        found.paths.clear();
        found.generation = files.getSearchGeneration();
    }
    if (auto it = found.paths.find(fileName); it != found.paths.end()) return &it->second;
    std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) return nullptr;
    // The pointer stays good when the map grows, as unordered_map does not move its elements; the
    // next clear ends it.
    return &found.paths.emplace(fileName, std::move(path)).first->second;
}

} // namespace

int AudioEngine::play2d(const std::string& fileName, bool loop, float volume)
{
    if (!backend) return kInvalidAudioId;
    const std::string* path = fullPathOf(fileName);
    if (!path) return kInvalidAudioId;
    return backend->play(*path, loop, std::clamp(volume, 0.f, 1.f));
}

void AudioEngine::preload(const std::string& fileName)
{
    // Works without a back end too; only the path is kept, no sound is loaded.
    fullPathOf(fileName);
}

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

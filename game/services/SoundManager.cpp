#include "game/services/SoundManager.h"

#include "engine/audio/AudioEngine.h"

namespace gillwick {

SoundManager* SoundManager::getInstance()
{
    static SoundManager instance;
    return &instance;
}

void SoundManager::pauseAllSoundEffect() { engine::AudioEngine::pauseAll(); }

void SoundManager::resumeAllSoundEffect() { engine::AudioEngine::resumeAll(); }

void SoundManager::setMuteFromFile() {}

} // namespace gillwick

/*
 * Forwards pausing and resuming to the audio engine for all sounds at once, and sets the mute flag
 * when the record's soundMuted is nonzero.
 */
#include "game/services/SoundManager.h"

#include "game/data/UserInfo.h"

#include "engine/audio/AudioEngine.h"

namespace gillwick {

SoundManager* SoundManager::getInstance()
{
    static SoundManager instance;
    return &instance;
}

void SoundManager::pauseAllSoundEffect() { engine::AudioEngine::pauseAll(); }

void SoundManager::resumeAllSoundEffect() { engine::AudioEngine::resumeAll(); }

void SoundManager::setMuteFromFile() { muted_ = UserInfo::getInstance()->soundMuted != 0; }

} // namespace gillwick

// The game's sounds: effects by number, the skin's music, voices. Only what the application shell
// needs is here so far: pausing and resuming effects, and taking the mute switch from the record.
#pragma once

namespace gillwick {

class SoundManager {
public:
    static SoundManager* getInstance();

    void pauseAllSoundEffect();
    void resumeAllSoundEffect();
    // Applies the record's `soundMuted` after the record is read.
    void setMuteFromFile();
    bool isMuted() const { return muted_; }

private:
    SoundManager() = default;
    bool muted_ = false;
};

} // namespace gillwick

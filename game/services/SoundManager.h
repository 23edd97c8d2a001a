// Every sound of the game goes through here: the fixed effects by number, the run's music, the
// looping water ambience, the fish's jump sounds and voices, and Zirur's sound, all on the engine's
// audio engine. The player's sound switch turns volumes to 0 (sounds still start and hand back their
// ids); ordinary effects vary their volume slightly with a draw from the game's generator.
//
// Ids are the audio engine's; -1 means that nothing plays, and a stored -1 (music, ambience) means
// the next start call tries again. Every sound played is also a "sound" event of the trace: the
// effect's number, or the file for music, jump, voice and Zirur sounds; stopping the music or the
// ambience is one too ("stop": "music" or "ambience").
//
// A process-wide singleton (getInstance); main thread only. Tests may make their own.
#pragma once

#include "game/data/SharedTables.h"

#include <string>

namespace gillwick {

// Zirur's sound sets: "soundsAndroid/zirur/zirur_<name>.ogg".
inline constexpr int kZirurSoundSetCount = 14;
inline constexpr int kNoZirurSoundSet = -1;

class SoundManager {
public:
    // Created on first use, asking whether another application holds the audio.
    static SoundManager* getInstance();

    SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Asks the platform whether another application holds the audio output.
    void checkAudioInUse();
    // Looks up every effect's file, so that a run's first coin, crash or booster allocates nothing.
    void preloadEffects();
    // How to ask it (the app hands in the platform bridge's answer at start-up); without a query
    // the audio counts as free.
    using AudioInUseQuery = bool (*)();
    static void setAudioInUseQuery(AudioInUseQuery query);

    // An effect at a random volume between 0.9 and 1.0 (0 when muted; the draw is made either way).
    // -1 when the audio engine cannot play it.
    int playSoundEffect(SoundEffect e, bool loop = false);
    // An effect at `volume` (0 when muted); the id as the audio engine gives it.
    int playSoundEffect(SoundEffect e, float volume, bool loop);
    // The same by number, as screens name them; a number outside 0..44 plays nothing (-1).
    int playSoundEffect(int e, bool loop = false);
    int playSoundEffect(int e, float volume, bool loop);

    // The skin's music, looping at 1 (0 when muted); -1 when it cannot play.
    int playBackgroundMusic(int skin);
    // Starts the run's music at full volume the first time, re-levels it to `volume` after; nothing
    // while another application holds the audio.
    void startBackgroundMusic(int skin, float volume);
    void stopBackgroundMusic();
    // The water ambience, looping at 0.8, unless it plays already or the audio is held elsewhere.
    void startAmbienceSound();
    void stopAmbienceSound();
    void pauseAmbienceSound();

    // One random variant of the skin's jump set, boost voice or voice set, at the random effect
    // volume; -1 when the skin has no such set or the sound cannot play.
    int playZovuvuJumpSoundEffect(int skin, bool loop = false);
    int playZovuvuBoostSoundEffect(int skin, bool loop = false);
    int playZovuvuVoiceSoundEffect(int skin, bool loop = false);
    // The skin's Zirur sound at `volume` (0 when muted); -1 and no sound for a skin without one.
    int playZirurSoundEffect(int skin, float volume, bool loop);

    void stopSoundEffect(int id);
    void pauseSoundEffect(int id);
    void pauseAllSoundEffect();
    // Resumes every paused sound, only while the sound is switched on.
    void resumeAllSoundEffect();
    // A volume outside 0..1 is ignored, not clamped; muted sets 0.
    void setSoundVolume(int id, float volume);

    // The player's sound switch: kept in the record too, and it stops or starts the ambience.
    // Sounds already playing keep their volume until it is next set.
    void setMute(bool m);
    // The stored switch, while the record is read: the record's field and this one, nothing else.
    void setMuteFromFile(bool m);
    // On return to the foreground: asks the platform again, then stops or restores music and ambience.
    void checkAudioInUseAndSetBackgroundMusic();

    int getMusicId() const { return musicId; }
    int getAmbienceId() const { return ambienceId; }
    bool isMuted() const { return muted; }
    bool isAudioInUse() const { return audioInUse; }

    // The Zirur sound set a skin's background uses, kNoZirurSoundSet for none (and for any index
    // without a skin); its name ("default", "hiphop", ...), "" outside 0..13.
    static int zirurSoundSetOfSkin(int skin);
    static const char* zirurSoundSetName(int set);

private:
    float effectVolume();
    int playChecked(const std::string& fileName, bool loop, float volume);

    int musicId = -1;
    int ambienceId = -1;
    bool muted = false;
    bool audioInUse = false;
};

} // namespace gillwick

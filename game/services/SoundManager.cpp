/*
 * Turns requests for sounds into calls of the audio engine, settling file, volume and trace event
 * on the way. A request by skin leads through a table to a set and its file name; one by number
 * leads straight to the file. Music and ambience are kept by id, where -1 lets the start methods
 * play and makes the stop methods return at once. The muted flag is read when a sound starts or
 * gets a new volume, while audioInUse holds back startBackgroundMusic and startAmbienceSound. The
 * audio query belongs before the first getInstance(), whose constructor already asks it.
 */
#include "game/services/SoundManager.h"

#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random48.h"
#include "engine/core/Trace.h"

#include <array>
#include <map>
#include <string>
#include <utility>

namespace gillwick {

namespace {

using engine::AudioEngine;

// Base and spread add up to 1, the top of the range that setSoundVolume accepts.
constexpr double kEffectVolumeBase = 0.9;
constexpr double kEffectVolumeSpread = 0.1;
// Brings a draw below 2147483648 into the range 0 to 1. Exactly 1 can come out, since a float
// rounds the largest draws up.
constexpr float kTwoToMinus31 = 1.0f / 2147483648.0f;
constexpr float kAmbienceVolume = 0.8f;
constexpr float kFullVolume = 1.0f;

// The position here is the set number used in the skin table below: skin 14 has 2 there and so
// plays "war". Reordering the names changes what the skins play.
constexpr std::array<const char*, kZirurSoundSetCount> kZirurSoundSetNames = {
    "default", "hiphop", "war", "horse",   "pirate", "slapstick", "sleep",
    "ghost",   "elvis",  "999", "deepsea", "killer", "ninja",     "middleage",
};

// The Zirur sound set of each skin of the catalogue.
constexpr std::array<int, kSkinTableSize> kZirurSoundSetOfSkin = {
    0, 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  -1, 0, 0, 2, 0, -1, 0,  0,  0,  0,
    0, 3,  0,  -1, 4,  -1, -1, -1, 5,  5,  5,  5,  5, 6, 5, 5, 0,  10, 0,  11, 5,
    7, -1, 13, 12, -1, -1, -1, -1, -1, -1, -1, 0,  0, 8, 9, 0, 10, 10, -1, -1,
};

// Built once, so that playing an effect builds no string of its own.
const std::array<std::string, kSoundEffectCount>& effectFiles()
{
    // Filled on the first call only; later calls return the same array, so references to its
    // strings stay valid.
    static const auto files = [] {
        std::array<std::string, kSoundEffectCount> names;
        for (int i = 0; i < kSoundEffectCount; ++i)
            names[i] = kSoundEffectFiles[i];
        return names;
    }();
    return files;
}

// A set's files by variant, each built the first time it plays: a frame that starts a jump or a
// voice then builds no string.
using SoundFileBuilder = std::string (*)(const SoundSet&, int);
// The key holds the set's address, not its contents, so a set must stay where it is for as long as
// the cache lives. Adding to a std::map does not move its other entries, which keeps references
// returned earlier valid.
const std::string& cachedSoundFile(const SoundSet& set, int variant, SoundFileBuilder build)
{
    static std::map<std::pair<const SoundSet*, int>, std::string> files;
    const auto key = std::make_pair(&set, variant);
    auto it = files.find(key);
    if (it == files.end()) it = files.emplace(key, build(set, variant)).first;
    return it->second;
}

bool isSoundEffect(int e)
{
    return e >= 0 && e < kSoundEffectCount;
}

void traceEffect(int e)
{
    if (engine::Trace::isOn()) engine::Trace::emit("sound", {{"effect", e}});
}

void traceFile(const std::string& file)
{
    if (engine::Trace::isOn()) engine::Trace::emit("sound", {{"file", file}});
}

void traceStop(const char* what)
{
    if (engine::Trace::isOn()) engine::Trace::emit("sound", {{"stop", what}});
}

// One variant of a set, drawn from the game's generator.
int drawVariant(const SoundSet& set)
{
    // An empty set gives variant 0 without asking the generator, so it leaves the random sequence
    // alone.
    if (set.variants.empty()) return 0;
    return set.variants[engine::Random48::getInstance().nextBelow(static_cast<int>(set.variants.size()))];
}

const SoundSet* setAt(std::span<const SoundSet> sets, int index)
{
    // Null covers a negative index and one past the end alike. The pointer is to the table's own
    // element, not to a copy, as cachedSoundFile needs for its key.
    return (index >= 0 && static_cast<std::size_t>(index) < sets.size()) ? &sets[index] : nullptr;
}

// Kept outside the instance because it has to be set before the instance exists.
SoundManager::AudioInUseQuery audioInUseQuery = nullptr;

} // namespace

SoundManager* SoundManager::getInstance()
{
    static SoundManager instance;
    return &instance;
}

SoundManager::SoundManager()
{
    checkAudioInUse();
}

void SoundManager::setAudioInUseQuery(AudioInUseQuery query)
{
    audioInUseQuery = query;
}

void SoundManager::checkAudioInUse()
{
    audioInUse = audioInUseQuery && audioInUseQuery();
}

float SoundManager::effectVolume()
{
    // Drawn whether muted or not, so that the sound switch does not change the game's random numbers.
    const long r = engine::Random48::getInstance().next();
    if (muted) return 0.0f;
    // A draw of 1073741824 gives 0.5 here and so a volume of 0.95.
    const float unit = static_cast<float>(r) * kTwoToMinus31;
    return static_cast<float>(kEffectVolumeBase + static_cast<double>(unit) * kEffectVolumeSpread);
}

void SoundManager::preloadEffects()
{
    for (const std::string& file : effectFiles())
        AudioEngine::preload(file);
}

int SoundManager::playChecked(const std::string& fileName, bool loop, float volume)
{
    // Failure is read from the state of the new id, hence the query right after starting. Turning
    // it into -1 lets a stored music id count as not playing.
    const int id = AudioEngine::play2d(fileName, loop, volume);
    return AudioEngine::getState(id) == engine::AudioState::Error ? AudioEngine::kInvalidAudioId : id;
}

int SoundManager::playSoundEffect(SoundEffect e, bool loop)
{
    if (!isSoundEffect(e)) return AudioEngine::kInvalidAudioId;
    const float volume = effectVolume();
    traceEffect(e);
    return playChecked(effectFiles()[e], loop, volume);
}

// Takes no random draw, so calls through here leave the generator's sequence alone. Unlike the
// overload above, it does not check the state of the new sound.
int SoundManager::playSoundEffect(SoundEffect e, float volume, bool loop)
{
    if (!isSoundEffect(e)) return AudioEngine::kInvalidAudioId;
    traceEffect(e);
    return AudioEngine::play2d(effectFiles()[e], loop, muted ? 0.0f : volume);
}

int SoundManager::playSoundEffect(int e, bool loop)
{
    return playSoundEffect(static_cast<SoundEffect>(e), loop);
}

int SoundManager::playSoundEffect(int e, float volume, bool loop)
{
    return playSoundEffect(static_cast<SoundEffect>(e), volume, loop);
}

int SoundManager::playBackgroundMusic(int skin)
{
    const std::string file = musicFileOfSkin(skin);
    traceFile(file);
    return playChecked(file, true, muted ? 0.0f : kFullVolume);
}

void SoundManager::startBackgroundMusic(int skin, float volume)
{
    if (audioInUse) return;
    // A failed start leaves -1 in musicId, so the next call starts the music again instead of
    // setting a volume. The `volume` argument is not used on this path.
    if (musicId == AudioEngine::kInvalidAudioId) {
        musicId = playBackgroundMusic(skin);
        return;
    }
    setSoundVolume(musicId, volume);
}

void SoundManager::stopBackgroundMusic()
{
    if (musicId == AudioEngine::kInvalidAudioId) return;
    AudioEngine::stop(musicId);
    musicId = AudioEngine::kInvalidAudioId;
    // Reached only when there was an id to stop, so repeated calls add no further events.
    traceStop("music");
}

void SoundManager::startAmbienceSound()
{
    if (audioInUse || ambienceId != AudioEngine::kInvalidAudioId) return;
    ambienceId = playSoundEffect(kSoundBackgroundWater, kAmbienceVolume, true);
}

void SoundManager::stopAmbienceSound()
{
    if (ambienceId == AudioEngine::kInvalidAudioId) return;
    AudioEngine::stop(ambienceId);
    ambienceId = AudioEngine::kInvalidAudioId;
    traceStop("ambience");
}

void SoundManager::pauseAmbienceSound()
{
    // The id is kept, so a paused ambience still counts as started: startAmbienceSound does
    // nothing for it, and resumeAllSoundEffect is what sets it going again.
    if (ambienceId != AudioEngine::kInvalidAudioId) AudioEngine::pause(ambienceId);
}

// The skin's record gives an index, the index a set, and the set a random variant. A skin with no
// record or no set returns before either draw and so leaves the generator as it was. The boost and
// voice methods below take the same steps with their own tables.
int SoundManager::playZovuvuJumpSoundEffect(int skin, bool loop)
{
    const SkinInfo* info = skinInfo(skin);
    const SoundSet* set = info ? setAt(jumpSets(), info->jumpSet) : nullptr;
    if (!set) return AudioEngine::kInvalidAudioId;
    // The volume is drawn before the variant. Swapping the two would hand each the other's random
    // number and change what a given random sequence plays.
    const float volume = effectVolume();
    const std::string& file = cachedSoundFile(*set, drawVariant(*set), jumpSoundFile);
    traceFile(file);
    return playChecked(file, loop, volume);
}

int SoundManager::playZovuvuBoostSoundEffect(int skin, bool loop)
{
    const SkinInfo* info = skinInfo(skin);
    const SoundSet* set = info ? setAt(boostVoices(), info->boostVoice) : nullptr;
    if (!set) return AudioEngine::kInvalidAudioId;
    const float volume = effectVolume();
    const std::string& file = cachedSoundFile(*set, drawVariant(*set), voiceSoundFile);
    traceFile(file);
    return playChecked(file, loop, volume);
}

int SoundManager::playZovuvuVoiceSoundEffect(int skin, bool loop)
{
    const SkinInfo* info = skinInfo(skin);
    const SoundSet* set = info ? setAt(voiceSets(), info->voiceSet) : nullptr;
    if (!set) return AudioEngine::kInvalidAudioId;
    const float volume = effectVolume();
    const std::string& file = cachedSoundFile(*set, drawVariant(*set), voiceSoundFile);
    traceFile(file);
    return playChecked(file, loop, volume);
}

int SoundManager::playZirurSoundEffect(int skin, float volume, bool loop)
{
    // Past the test below, the set lies in 0 to 13, as indexing `files` needs, because the skin
    // table holds no other values but -1. Skin 1 has set 1 and plays
    // "soundsAndroid/zirur/zirur_hiphop.ogg".
    const int set = zirurSoundSetOfSkin(skin);
    if (set == kNoZirurSoundSet) return AudioEngine::kInvalidAudioId;
    static const auto files = [] {
        std::array<std::string, kZirurSoundSetCount> names;
        for (int i = 0; i < kZirurSoundSetCount; ++i)
            names[i] = std::string("soundsAndroid/zirur/zirur_") + zirurSoundSetName(i) + ".ogg";
        return names;
    }();
    const std::string& file = files[static_cast<std::size_t>(set)];
    traceFile(file);
    return AudioEngine::play2d(file, loop, muted ? 0.0f : volume);
}

void SoundManager::stopSoundEffect(int id)
{
    AudioEngine::stop(id);
}

void SoundManager::pauseSoundEffect(int id)
{
    AudioEngine::pause(id);
}

void SoundManager::pauseAllSoundEffect()
{
    AudioEngine::pauseAll();
}

void SoundManager::resumeAllSoundEffect()
{
    // While muted, paused sounds stay paused. Switching the sound on does not resume them by
    // itself; that takes another call of this method.
    if (!muted) AudioEngine::resumeAll();
}

void SoundManager::setSoundVolume(int id, float volume)
{
    // Written as a negated range so that a NaN, for which both comparisons are false, is turned
    // away too.
    if (!(volume >= 0.0f && volume <= 1.0f)) return;
    AudioEngine::setVolume(id, muted ? 0.0f : volume);
}

void SoundManager::setMute(bool m)
{
    // Set before the ambience starts, because that start reads the flag: the other way round,
    // unmuting would begin the ambience at volume 0.
    muted = m;
    UserInfo::getInstance()->soundMuted = m ? 1 : 0;
    if (m) {
        stopAmbienceSound();
    } else {
        startAmbienceSound();
    }
}

void SoundManager::setMuteFromFile(bool m)
{
    muted = m;
    UserInfo::getInstance()->soundMuted = m ? 1 : 0;
}

void SoundManager::checkAudioInUseAndSetBackgroundMusic()
{
    checkAudioInUse();
    // Stopping sets both ids to -1, so the music begins anew at a later startBackgroundMusic. The
    // lines below only re-level music that still has an id, but do start a missing ambience.
    if (audioInUse) {
        stopBackgroundMusic();
        stopAmbienceSound();
        return;
    }
    if (!muted && musicId != AudioEngine::kInvalidAudioId) setSoundVolume(musicId, kFullVolume);
    if (!muted && ambienceId == AudioEngine::kInvalidAudioId) startAmbienceSound();
}

int SoundManager::zirurSoundSetOfSkin(int skin)
{
    return (skin >= 0 && skin < kSkinTableSize) ? kZirurSoundSetOfSkin[skin] : kNoZirurSoundSet;
}

const char* SoundManager::zirurSoundSetName(int set)
{
    return (set >= 0 && set < kZirurSoundSetCount) ? kZirurSoundSetNames[set] : "";
}

} // namespace gillwick

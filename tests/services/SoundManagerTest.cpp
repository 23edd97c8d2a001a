// The sound manager against the recording audio back end: which file each call plays, at what
// volume, with what loop flag, and what the sound switch changes.
#include "game/services/SoundManager.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Random48.h"
#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"

#include "support/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::AudioState;
using gillwick::SoundManager;
namespace fs = std::filesystem;

// Drives a SoundManager and checks the outcome on a recording back end, which keeps the path,
// volume, loop flag and state of a sound instead of playing it. Small files in a temporary asset
// folder let the manager find what it asks for; a test takes the id a call returns and looks the
// record up with sound(). Where the manager draws random numbers, a second generator with the same
// seed, the twin, is advanced in step to predict them. Back end, asset root, generator and
// UserInfo are shared by the whole process, so SetUp puts them in a known state first.
class SoundManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep the folder unique, so test processes running side by side
        // do not delete each other's files.
        assets = fs::temp_directory_path() /
                 ("gillwick-sounds-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(assets);
        writeEverySoundFile();
        savedRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets.string());
        // The SoundManager member was constructed before SetUp ran, so it has to reach this back
        // end through AudioEngine when it is called.
        engine::AudioEngine::setBackend(&audio);
        // The record seeds the generator when it is made: make it first.
        gillwick::UserInfo::getInstance()->soundMuted = 0;
        // Tests that predict draws seed their twin with this same number, so the two must be
        // changed together.
        engine::Random48::getInstance().seed(20240601);
    }
    void TearDown() override
    {
        // The trace test writes its log inside the asset folder, so the log is closed before the
        // folder is deleted, even when that test stopped early.
        engine::Trace::close();
        // The recorder is a member and dies with the fixture, so the engine must not keep a
        // pointer to it.
        engine::AudioEngine::setBackend(nullptr);
        engine::FileUtils::getInstance().setAssetRoot(savedRoot);
        fs::remove_all(assets);
        EngineFixture::TearDown();
    }

    // Creates the parent folders first, as an ofstream does not. A test can call it again to bring
    // back a file it removed.
    void touch(const std::string& name)
    {
        fs::create_directories((assets / name).parent_path());
        std::ofstream(assets / name) << "ogg";
    }
    // Every file the manager may ask for: the back end records, it never decodes.
    void writeEverySoundFile()
    {
        for (const char* file : gillwick::kSoundEffectFiles)
            touch(file);
        for (int skin = 0; skin < gillwick::kSkinTableSize; ++skin)
            touch(gillwick::musicFileOfSkin(skin));
        for (const auto& set : gillwick::jumpSets()) {
            for (int v : set.variants)
                touch(gillwick::jumpSoundFile(set, v));
        }
        for (auto sets : {gillwick::boostVoices(), gillwick::voiceSets()}) {
            for (const auto& set : sets) {
                for (int v : set.variants)
                    touch(gillwick::voiceSoundFile(set, v));
            }
        }
        for (int set = 0; set < gillwick::kZirurSoundSetCount; ++set)
            touch(std::string("soundsAndroid/zirur/zirur_") + SoundManager::zirurSoundSetName(set) + ".ogg");
    }

    // The sound the back end made for `id`, with its path relative to the asset root.
    engine::RecordingAudioBackend::Sound sound(int id)
    {
        // Taken by value, because the path is rewritten below and the back end's own entry must
        // stay as recorded.
        for (auto s : audio.sounds()) {
            if (s.id == id) {
                s.path = fs::relative(s.path, assets).string();
                return s;
            }
        }
        // This does not stop the test: the caller goes on with a default record, so assert the id
        // before relying on what is returned.
        ADD_FAILURE() << "no sound " << id;
        return {};
    }
    // Needs at least one recorded sound, since back() of an empty list is undefined.
    engine::RecordingAudioBackend::Sound lastSound() { return sound(audio.sounds().back().id); }
    int callsNamed(const std::string& what) const
    {
        int n = 0;
        for (const auto& c : audio.calls())
            n += c.what == what ? 1 : 0;
        return n;
    }

    // The volume the manager must draw: the next lrand48 number, scaled in single precision, the
    // sum with 0.9 in double precision.
    static float expectedVolume(engine::Random48& twin)
    {
        // A draw lies in 0 to 2^31 - 1 and is scaled to 0 to 1: a draw of 2^30 gives 0.5 and so a
        // volume of 0.95. The largest draws round up to 2^31 as floats, so a volume of exactly 1
        // can occur. Each call advances the twin by one.
        const float unit = static_cast<float>(twin.next()) * std::ldexp(1.0f, -31);
        return static_cast<float>(0.9 + static_cast<double>(unit) * 0.1);
    }

    fs::path assets;
    std::string savedRoot;
    engine::RecordingAudioBackend audio;
    // Declared after the recorder, so it is destroyed before it.
    SoundManager sounds;
};

TEST_F(SoundManagerTest, EffectsPlayTheirOwnFiles)
{
    struct Case {
        gillwick::SoundEffect effect;
        const char* file;
    };
    const Case cases[] = {
        {gillwick::kSoundBackgroundWater, "soundsAndroid/Background_water.ogg"},
        {gillwick::kSoundLanding1, "soundsAndroid/landing1.ogg"},
        {gillwick::kSoundButton, "soundsAndroid/button.ogg"},
        {gillwick::kSoundButtonNotWork, "soundsAndroid/button_notwork.ogg"},
        {gillwick::kSoundEatBoostShield, "soundsAndroid/eat_boost_shiled.ogg"},
        {gillwick::kSoundGetCoin4, "soundsAndroid/get_coin_04.ogg"},
        {gillwick::kSoundShieldCrash, "soundsAndroid/shiled_crash.ogg"},
        {gillwick::kSoundButtonAppear, "soundsAndroid/button_appear.ogg"},
        {gillwick::kSoundGoldenFishGetCoin, "sounds/goldenfish_getcoin.ogg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int id = sounds.playSoundEffect(c.effect, false);
        ASSERT_GE(id, 0);
        EXPECT_EQ(sound(id).path, c.file);
        EXPECT_FALSE(sound(id).loop);
    }
    // Effects are numbered from 0, so the last is the count less one. A new effect means changing
    // both numbers here and the 45s in the next test.
    EXPECT_EQ(gillwick::kSoundEffectCount, 45);
    EXPECT_EQ(static_cast<int>(gillwick::kSoundGoldenFishGetCoin), 44);
}

TEST_F(SoundManagerTest, EveryEffectIsADistinctFileTheGameShips)
{
    // The list of the game's asset names, kept apart from the code.
    std::ifstream list(std::string(GILLWICK_SOURCE_DIR) + "/tests/assets/asset-names.txt");
    ASSERT_TRUE(list) << "asset-names.txt";
    std::set<std::string> shipped;
    // One path per line, compared as an exact string, so folder, case and spelling all count.
    for (std::string line; std::getline(list, line);)
        shipped.insert(line);

    std::set<std::string> seen;
    for (int e = 0; e < gillwick::kSoundEffectCount; ++e) {
        SCOPED_TRACE(e);
        const int id = sounds.playSoundEffect(e);
        ASSERT_GE(id, 0);
        const std::string path = sound(id).path;
        EXPECT_TRUE(shipped.count(path)) << path;
        // insert().second is false when the path is already in the set, that is, when two effects
        // share a file.
        EXPECT_TRUE(seen.insert(path).second) << path << " twice";
    }
    // 45 is the first number past the end and -1 the last before the start, tried on one overload
    // each. The total of 45 sounds afterwards shows that neither call made one.
    EXPECT_EQ(sounds.playSoundEffect(45), -1);
    EXPECT_EQ(sounds.playSoundEffect(-1, 0.5f, false), -1);
    EXPECT_EQ(audio.sounds().size(), 45u);
}

TEST_F(SoundManagerTest, EffectVolumesAreDrawnFromTheGamesGenerator)
{
    engine::Random48 twin;
    twin.seed(20240601);
    std::set<float> volumes;
    for (int i = 0; i < 20; ++i) {
        const int id = sounds.playSoundEffect(gillwick::kSoundCrash, false);
        const float volume = sound(id).volume;
        EXPECT_FLOAT_EQ(volume, expectedVolume(twin)) << "play " << i;
        EXPECT_GE(volume, 0.9f);
        EXPECT_LE(volume, 1.0f);
        volumes.insert(volume);
    }
    EXPECT_GT(volumes.size(), 15u) << "a different volume for (nearly) every play";
    // Equal states after 20 plays mean one draw per play; an extra or missing draw would leave the
    // generators at different points.
    EXPECT_EQ(engine::Random48::getInstance().state(), twin.state());
}

TEST_F(SoundManagerTest, MutedEffectsStillStartAndStillDraw)
{
    engine::Random48 twin;
    twin.seed(20240601);
    sounds.setMute(true);
    const int id = sounds.playSoundEffect(gillwick::kSoundButton, false);
    // The drawn volume goes unused when muted, but the draw must still happen, or the random
    // sequence would depend on the sound switch.
    twin.next();
    ASSERT_GE(id, 0);
    EXPECT_EQ(sound(id).volume, 0.f);
    EXPECT_EQ(audio.getState(id), AudioState::Playing);
    EXPECT_EQ(engine::Random48::getInstance().state(), twin.state()) << "one draw, muted or not";

    const int fixed = sounds.playSoundEffect(gillwick::kSoundCoinRaining, 0.7f, true);
    EXPECT_EQ(sound(fixed).volume, 0.f);
    EXPECT_TRUE(sound(fixed).loop);
    EXPECT_EQ(engine::Random48::getInstance().state(), twin.state()) << "a fixed volume draws nothing";
}

TEST_F(SoundManagerTest, AFileThatCannotPlayGivesMinusOne)
{
    // The effect number is still valid, so the -1 comes from the failed play and not from the
    // range check.
    fs::remove(assets / "soundsAndroid/crash.ogg");
    EXPECT_EQ(sounds.playSoundEffect(gillwick::kSoundCrash, false), -1);

    fs::remove(assets / gillwick::musicFileOfSkin(0));
    sounds.startBackgroundMusic(0, 0.5f);
    EXPECT_EQ(sounds.getMusicId(), -1);
    touch(gillwick::musicFileOfSkin(0));
    sounds.startBackgroundMusic(0, 0.5f);
    EXPECT_GE(sounds.getMusicId(), 0) << "a failed start is tried again by the next";
}

TEST_F(SoundManagerTest, MusicStartsAtFullVolumeThenFollowsTheFade)
{
    sounds.startBackgroundMusic(48, 0.01f);
    const int id = sounds.getMusicId();
    ASSERT_GE(id, 0);
    EXPECT_EQ(sound(id).path, "soundsAndroid/music/music_MiddleAge.ogg");
    EXPECT_TRUE(sound(id).loop);
    EXPECT_EQ(sound(id).volume, 1.f) << "the first call starts at 1, not at the fade's volume";

    // A repeated call for music that is already running acts as a volume change: same id, no
    // second sound.
    sounds.startBackgroundMusic(48, 0.01f);
    EXPECT_EQ(sounds.getMusicId(), id);
    EXPECT_FLOAT_EQ(audio.getVolume(id), 0.01f);
    EXPECT_EQ(audio.sounds().size(), 1u);

    sounds.stopBackgroundMusic();
    EXPECT_EQ(sounds.getMusicId(), -1);
    // The back end reports Error for the id of a stopped sound, which is how these tests tell a
    // stop from a pause.
    EXPECT_EQ(audio.getState(id), AudioState::Error);
    const auto calls = audio.calls().size();
    sounds.stopBackgroundMusic();
    EXPECT_EQ(audio.calls().size(), calls) << "nothing to stop";
}

TEST_F(SoundManagerTest, MutedMusicStartsSilent)
{
    sounds.setMuteFromFile(true);
    // Muting does not refuse the start: the music gets a valid id and runs at volume 0.
    EXPECT_GE(sounds.playBackgroundMusic(61), 0);
    EXPECT_EQ(lastSound().path, "soundsAndroid/music/music_goldenfish.ogg");
    EXPECT_EQ(lastSound().volume, 0.f);
}

TEST_F(SoundManagerTest, VolumesOutsideZeroToOneAreIgnored)
{
    const int id = sounds.playSoundEffect(gillwick::kSoundScroll, 0.5f, true);
    sounds.setSoundVolume(id, 1.2f);
    EXPECT_FLOAT_EQ(audio.getVolume(id), 0.5f);
    sounds.setSoundVolume(id, -0.1f);
    // NaN compares false with everything, so a check written as "below 0 or above 1" would let it
    // through. The volume must still be the 0.5 it started with.
    sounds.setSoundVolume(id, std::nanf(""));
    EXPECT_FLOAT_EQ(audio.getVolume(id), 0.5f);
    // The range includes both of its ends, so 1 and 0 are accepted.
    sounds.setSoundVolume(id, 1.0f);
    EXPECT_FLOAT_EQ(audio.getVolume(id), 1.0f);
    sounds.setSoundVolume(id, 0.0f);
    EXPECT_FLOAT_EQ(audio.getVolume(id), 0.0f);

    sounds.setMuteFromFile(true);
    sounds.setSoundVolume(id, 0.6f);
    EXPECT_FLOAT_EQ(audio.getVolume(id), 0.0f) << "muted: every volume set is 0";
}

TEST_F(SoundManagerTest, AmbienceLoopsOnceAndFollowsTheSwitch)
{
    sounds.startAmbienceSound();
    const int first = sounds.getAmbienceId();
    ASSERT_GE(first, 0);
    EXPECT_EQ(sound(first).path, "soundsAndroid/Background_water.ogg");
    EXPECT_TRUE(sound(first).loop);
    EXPECT_FLOAT_EQ(sound(first).volume, 0.8f);
    sounds.startAmbienceSound();
    EXPECT_EQ(audio.sounds().size(), 1u) << "it runs on; a second start adds nothing";

    sounds.pauseAmbienceSound();
    EXPECT_EQ(audio.getState(first), AudioState::Paused);

    // Switching the sound off stops the ambience, even a paused one, and clears its id. Switching
    // it on makes a new sound, so an id kept from before is stale.
    sounds.setMute(true);
    EXPECT_EQ(gillwick::UserInfo::getInstance()->soundMuted, 1);
    EXPECT_EQ(sounds.getAmbienceId(), -1);
    EXPECT_EQ(audio.getState(first), AudioState::Error);

    sounds.setMute(false);
    EXPECT_EQ(gillwick::UserInfo::getInstance()->soundMuted, 0);
    const int second = sounds.getAmbienceId();
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(sound(second).volume, 0.8f);
}

TEST_F(SoundManagerTest, TheStoredSwitchTouchesNoSound)
{
    sounds.startAmbienceSound();
    const int ambience = sounds.getAmbienceId();
    // Unlike setMute, this changes the flag and the UserInfo record but leaves the running
    // ambience alone, with its id, state and volume.
    sounds.setMuteFromFile(true);
    EXPECT_TRUE(sounds.isMuted());
    EXPECT_EQ(gillwick::UserInfo::getInstance()->soundMuted, 1);
    EXPECT_EQ(sounds.getAmbienceId(), ambience);
    EXPECT_EQ(audio.getState(ambience), AudioState::Playing);
    EXPECT_FLOAT_EQ(audio.getVolume(ambience), 0.8f) << "playing sounds keep their volume";
}

TEST_F(SoundManagerTest, ResumingWhileMutedLeavesSoundsPaused)
{
    const int loop = sounds.playZirurSoundEffect(0, 0.3f, true);
    sounds.pauseAllSoundEffect();
    ASSERT_EQ(audio.getState(loop), AudioState::Paused);

    sounds.setMute(true);
    sounds.resumeAllSoundEffect();
    EXPECT_EQ(audio.getState(loop), AudioState::Paused);
    // The call log shows that the manager itself drops the request: nothing is passed on to the
    // back end.
    EXPECT_EQ(callsNamed("resumeAll"), 0);

    sounds.setMute(false);
    sounds.resumeAllSoundEffect();
    EXPECT_EQ(audio.getState(loop), AudioState::Playing);
}

TEST_F(SoundManagerTest, SinglesPauseAndStopByTheirIds)
{
    // Two sounds are needed to show that each call acts on the id it is given and not on whatever
    // played last.
    const int a = sounds.playSoundEffect(gillwick::kSoundGiftIdle1, true);
    const int b = sounds.playSoundEffect(gillwick::kSoundGiftIdle2, true);
    sounds.pauseSoundEffect(a);
    sounds.stopSoundEffect(b);
    EXPECT_EQ(audio.getState(a), AudioState::Paused);
    EXPECT_EQ(audio.getState(b), AudioState::Error);
    EXPECT_TRUE(sound(a).loop);
}

TEST_F(SoundManagerTest, ZirurSoundsFollowTheSkinsSet)
{
    struct Case {
        int skin;
        const char* set; // null: no Zirur sound
    };
    const Case cases[] = {
        {0, "default"}, {1, "hiphop"},     {10, "hiphop"},  {11, nullptr},     {14, "war"},
        {16, nullptr},  {21, "default"},   {22, "horse"},   {24, nullptr},     {25, "pirate"},
        {27, nullptr},  {29, "slapstick"}, {34, "sleep"},   {36, "slapstick"}, {38, "deepsea"},
        {40, "killer"}, {41, "slapstick"}, {42, "ghost"},   {43, nullptr},     {44, "middleage"},
        {45, "ninja"},  {46, nullptr},     {52, nullptr},   {53, "default"},   {55, "elvis"},
        {56, "999"},    {57, "default"},   {58, "deepsea"}, {59, "deepsea"},   {60, nullptr},
        {61, nullptr},  {62, nullptr},     {-1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        // Sounds pile up over the cases, so a skin without a set is checked against the count just
        // before its own call.
        const auto before = audio.sounds().size();
        // Volume 0 is a valid start: the loop runs silently until setSoundVolume raises it, as the
        // next test does.
        const int id = sounds.playZirurSoundEffect(c.skin, 0.0f, true);
        if (!c.set) {
            EXPECT_EQ(id, -1);
            EXPECT_EQ(audio.sounds().size(), before) << "no sound at all";
            continue;
        }
        ASSERT_GE(id, 0);
        EXPECT_EQ(sound(id).path, std::string("soundsAndroid/zirur/zirur_") + c.set + ".ogg");
        EXPECT_TRUE(sound(id).loop);
        EXPECT_EQ(sound(id).volume, 0.f);
    }
}

TEST_F(SoundManagerTest, ZirurComesCloserAndFallsBack)
{
    const int id = sounds.playZirurSoundEffect(55, 0.0f, true);
    for (float volume : {0.2f, 0.7f, 1.0f, 0.4f, 0.0f}) {
        sounds.setSoundVolume(id, volume);
        EXPECT_FLOAT_EQ(audio.getVolume(id), volume);
    }
    sounds.setMuteFromFile(true);
    EXPECT_EQ(sounds.playZirurSoundEffect(55, 0.6f, true) >= 0, true);
    EXPECT_EQ(lastSound().volume, 0.f);
}

TEST_F(SoundManagerTest, FishSoundsPickAVariantWithASecondDraw)
{
    struct Case {
        const char* what;
        int skin;
        // The jump, boost and voice methods share this signature, so one loop can test all three
        // through a member pointer.
        int (SoundManager::*play)(int, bool);
        const char* prefix;
        std::vector<int> variants;
    };
    const Case cases[] = {
        {"jump, hiphop",
         3,
         &SoundManager::playZovuvuJumpSoundEffect,
         "soundsAndroid/jump/jump_hiphop_",
         {1, 2, 3, 4}},
        {"jump, golden fish",
         61,
         &SoundManager::playZovuvuJumpSoundEffect,
         "soundsAndroid/jump/jump_goldenfish_",
         {1, 2, 3}},
        {"boost, pirate",
         25,
         &SoundManager::playZovuvuBoostSoundEffect,
         "soundsAndroid/voice/voice_pirate_",
         {4, 5}},
        {"voice, man",
         11,
         &SoundManager::playZovuvuVoiceSoundEffect,
         "soundsAndroid/voice/voice_man_",
         {2, 3, 6, 7}},
        {"voice, indian",
         43,
         &SoundManager::playZovuvuVoiceSoundEffect,
         "soundsAndroid/voice/voice_indian_",
         {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both generators restart for each case, so its draws do not depend on the cases before
        // it.
        engine::Random48::getInstance().seed(77);
        engine::Random48 twin;
        twin.seed(77);
        std::set<int> heard;
        for (int i = 0; i < 40; ++i) {
            const int id = (sounds.*c.play)(c.skin, false);
            ASSERT_GE(id, 0);
            // The order of the two draws is part of what is tested: volume first, then variant,
            // and swapping these lines would put the twin out of step. The second draw is taken
            // modulo the number of variants, so for the pirate boost, {4, 5}, an even draw picks 4
            // and an odd one 5.
            const float volume = expectedVolume(twin);
            const int variant = c.variants[twin.next() % static_cast<long>(c.variants.size())];
            char number[8];
            // File numbers are padded to two digits, so variant 4 becomes voice_pirate_04.ogg.
            std::snprintf(number, sizeof number, "%02d", variant);
            EXPECT_EQ(sound(id).path, c.prefix + std::string(number) + ".ogg");
            EXPECT_FLOAT_EQ(sound(id).volume, volume);
            heard.insert(variant);
        }
        // The seed is fixed, so the 40 plays are the same in every run and this check does not
        // depend on luck.
        EXPECT_EQ(heard.size(), c.variants.size()) << "every variant turns up";
    }
}

TEST_F(SoundManagerTest, ASkinWithoutASetMakesNoFishSound)
{
    const auto state = engine::Random48::getInstance().state();
    EXPECT_EQ(sounds.playZovuvuBoostSoundEffect(0, false), -1);
    EXPECT_EQ(sounds.playZovuvuVoiceSoundEffect(1, false), -1);
    EXPECT_EQ(sounds.playZovuvuJumpSoundEffect(62, false), -1);
    EXPECT_TRUE(audio.sounds().empty());
    // The set must be looked up before anything is drawn: a skin that makes no sound leaves the
    // random sequence as it was.
    EXPECT_EQ(engine::Random48::getInstance().state(), state);
}

TEST_F(SoundManagerTest, ReturningToTheForegroundRestoresMusicAndAmbience)
{
    sounds.startBackgroundMusic(0, 0.f);
    // The first call starts at 1 whatever volume it is given, so a second one is needed to bring
    // the music down to 0.25 and leave something to restore.
    sounds.startBackgroundMusic(0, 0.25f);
    const int music = sounds.getMusicId();
    sounds.checkAudioInUseAndSetBackgroundMusic();
    EXPECT_FLOAT_EQ(audio.getVolume(music), 1.f);
    EXPECT_GE(sounds.getAmbienceId(), 0) << "no ambience yet: started";
    EXPECT_FALSE(sounds.isAudioInUse());

    sounds.stopAmbienceSound();
    sounds.setMuteFromFile(true);
    sounds.setSoundVolume(music, 0.25f);
    sounds.checkAudioInUseAndSetBackgroundMusic();
    EXPECT_EQ(sounds.getAmbienceId(), -1) << "muted: nothing restarts";
    EXPECT_EQ(sounds.getMusicId(), music);
}

// The query takes no arguments, so the test steers its answer through this flag.
bool audioHeld = false;
bool heldElsewhere()
{
    return audioHeld;
}

TEST_F(SoundManagerTest, AudioHeldElsewhereKeepsMusicAndAmbienceOff)
{
    SoundManager::setAudioInUseQuery(&heldElsewhere);
    audioHeld = true;
    // The fixture's own manager was built before the query was set, and the query is asked at
    // construction, so this test needs a new one.
    SoundManager held;
    EXPECT_TRUE(held.isAudioInUse()) << "asked when it is made";
    held.startBackgroundMusic(0, 0.5f);
    held.startAmbienceSound();
    EXPECT_EQ(held.getMusicId(), -1);
    EXPECT_EQ(held.getAmbienceId(), -1);
    EXPECT_TRUE(audio.sounds().empty());
    EXPECT_GE(held.playSoundEffect(gillwick::kSoundButton, false), 0) << "effects still play";

    audioHeld = false;
    held.checkAudioInUseAndSetBackgroundMusic();
    EXPECT_FALSE(held.isAudioInUse());
    EXPECT_GE(held.getAmbienceId(), 0) << "the audio came back: the ambience starts";
    held.startBackgroundMusic(0, 0.5f);
    const int music = held.getMusicId();
    ASSERT_GE(music, 0);

    audioHeld = true;
    // Losing the audio stops both sounds and clears both ids instead of pausing them, so later
    // starts make new sounds.
    held.checkAudioInUseAndSetBackgroundMusic();
    EXPECT_EQ(held.getMusicId(), -1);
    EXPECT_EQ(held.getAmbienceId(), -1);
    EXPECT_EQ(audio.getState(music), AudioState::Error);
    // The query is set on the class and outlives this manager, so it is taken away before other
    // tests build theirs.
    SoundManager::setAudioInUseQuery(nullptr);
}

TEST_F(SoundManagerTest, EverySoundPlayedIsATraceEvent)
{
    const fs::path trace = assets / "trace.jsonl";
    ASSERT_TRUE(engine::Trace::open(trace.string()));
    sounds.playSoundEffect(gillwick::kSoundButton, false);
    sounds.startAmbienceSound();
    sounds.startBackgroundMusic(0, 0.5f);
    sounds.playZirurSoundEffect(14, 0.f, true);
    // The button effect has already used a draw. Seeding right before the jump means the twin has
    // to follow only the jump's own two draws.
    engine::Random48::getInstance().seed(5);
    sounds.playZovuvuJumpSoundEffect(0, false);
    sounds.stopBackgroundMusic();
    sounds.stopAmbienceSound();
    // Closed before it is read, so that buffered lines have reached the file.
    engine::Trace::close();

    std::ifstream in(trace);
    std::vector<std::string> lines;
    // Whatever precedes the event key is cut off and not compared. The closing brace of each
    // object stays, hence the lone brace in the expected strings.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find("\"event\"")));
    engine::Random48 twin;
    twin.seed(5);
    // Skips the volume draw; the next draw picks the variant. Remainders 0 to 2 become 1 to 3, so
    // a remainder of 2 means jump_default_03.ogg.
    twin.next();
    const std::string jump =
        "soundsAndroid/jump/jump_default_0" + std::to_string(1 + twin.next() % 3) + ".ogg";
    // Effects and ambience are logged by effect number, music, Zirur and fish sounds by file, and
    // stops by what was stopped, all in the order of the calls above.
    const std::vector<std::string> expected = {
        R"("event":"sound","effect":10})",
        R"("event":"sound","effect":0})",
        R"("event":"sound","file":"soundsAndroid/music/music_clock.ogg"})",
        R"("event":"sound","file":"soundsAndroid/zirur/zirur_war.ogg"})",
        R"("event":"sound","file":")" + jump + R"("})",
        R"("event":"sound","stop":"music"})",
        R"("event":"sound","stop":"ambience"})",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace

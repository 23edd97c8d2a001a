// The boosters a capsule can carry: how each looks and sounds, the scripted boosters of a player's
// first runs, and the random choice of the later ones. The play scene readies the capsule with
// these (setNextCapsuleLap, setCapsule); the capsule itself only shows what it was given.
#pragma once

#include "game/data/SharedTables.h"
#include "game/play/ObjectType.h"

#include <array>

namespace gillwick {

struct BoosterLook {
    const char* capsuleSkin; // the capsule skeleton's skin
    SoundEffect effectSound; // played when the booster is taken
    const char* iconFrame;   // the icon that flares up when it is taken
};

// Indexed by booster type 0..4.
inline constexpr std::array<BoosterLook, kBoosterCount> kBoosterLooks = {{
    {"boost", kSoundEatBoostFever, "boost_icon_fever.png"},
    {"coin", kSoundEatBoostCoin, "boost_icon_coin.png"},
    {"slow", kSoundEatBoostSlow, "boost_icon_slow.png"},
    {"point", kSoundEatBoostScore, "boost_icon_score.png"},
    {"life", kSoundEatBoostShield, "boost_icon_shield.png"},
}};
inline constexpr const char* kEmptyCapsuleSkin = "empty";
inline constexpr SoundEffect kEmptyCapsuleSound = kSoundCapsule;

// The capsule skin for a booster type; the empty skin for anything else.
inline constexpr const char* capsuleSkinOfBooster(int booster)
{
    return isBooster(booster) ? kBoosterLooks[booster].capsuleSkin : kEmptyCapsuleSkin;
}

// A player's first five runs (by the record's playCount) get a set booster on a set lap.
struct ScriptedBooster {
    int lap;
    BoosterType booster;
};
inline constexpr std::array<ScriptedBooster, 5> kScriptedBoosters = {{
    {1, kBoosterCoins},
    {1, kBoosterFever},
    {2, kBoosterSlow},
    {2, kBoosterScore},
    {1, kBoosterShield},
}};

// The scripted booster of a run, or null once the first runs are over (or for a bad count).
inline constexpr const ScriptedBooster* scriptedBoosterForRun(int playCount)
{
    return playCount >= 0 && playCount < static_cast<int>(kScriptedBoosters.size())
               ? &kScriptedBoosters[playCount]
               : nullptr;
}

// A booster lap carries a booster when a draw of 0..999 falls below this (more often in the first runs).
inline constexpr int kBoosterChanceFirstRuns = 900;
inline constexpr int kBoosterChance = 700;
// Zirur is close when the fish is less than this many degrees ahead of him; only then can "slow" come.
inline constexpr float kZirurCloseDegrees = 45;

// The booster for a second draw g of 0..999: fever 30 %, coins 15 %, then slow (only with Zirur
// close), score and shield.
BoosterType boosterForDraw(int g, bool zirurClose);

// The random part of readying a booster lap: one draw of the game's generator against the chance
// for this playCount; when it passes and no booster status is active, a second draw picks the
// booster by the fish's lead over Zirur in degrees. kBoosterNone leaves the capsule empty.
BoosterType drawBooster(int playCount, bool boosterActive, float zirurDistance);

// The lap of the next booster capsule: the scripted lap in a player's first runs at the start of a
// run (obstacleLap 0), otherwise 2 to 4 laps after obstacleLap (one draw of the generator).
int nextBoosterLap(int playCount, int obstacleLap);

} // namespace gillwick

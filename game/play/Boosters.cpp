/*
 * Decides from the game's shared random generator whether a capsule carries a booster, which one,
 * and on which lap the next one comes.
 */
#include "game/play/Boosters.h"

#include "engine/base/Random48.h"

namespace gillwick {

namespace {

constexpr int kDrawRange = 1000;
constexpr int kPlayCountOfFirstRuns = 4; // runs 0..4 ended so far

} // namespace

BoosterType boosterForDraw(int g, bool zirurClose)
{
    // With Zirur far, coins total 25 % and score 30 %; close, slow takes 30 % and score keeps 10
    // %.
    if (g < 300) return kBoosterFever;
    if (g < 450) return kBoosterCoins;
    if (g < 550) return zirurClose ? kBoosterSlow : kBoosterCoins;
    if (g < 750) return zirurClose ? kBoosterSlow : kBoosterScore;
    if (g < 850) return kBoosterScore;
    return kBoosterShield;
}

BoosterType drawBooster(int playCount, bool boosterActive, float zirurDistance)
{
    engine::Random48& random = engine::Random48::getInstance();
    const int chance = playCount <= kPlayCountOfFirstRuns ? kBoosterChanceFirstRuns : kBoosterChance;
    // The chance is drawn before boosterActive is tested, so an active booster still uses up one
    // number.
    if (random.nextBelow(kDrawRange) >= chance || boosterActive) return kBoosterNone;
    return boosterForDraw(random.nextBelow(kDrawRange), zirurDistance < kZirurCloseDegrees);
}

int nextBoosterLap(int playCount, int obstacleLap)
{
    if (obstacleLap == 0) {
        if (const ScriptedBooster* scripted = scriptedBoosterForRun(playCount)) return scripted->lap;
    }
    // From lap 5 this gives 7, 8 or 9.
    return obstacleLap + 2 + engine::Random48::getInstance().nextBelow(3);
}

} // namespace gillwick

// What the fish met on the track, as the trap ring and the capsule report it, and the booster a
// capsule carries. The numbers are fixed: a capsule's object type is its booster type + 2.
#pragma once

namespace gillwick {

enum ObjectType : int {
    kObjectNothing = 0,
    kObjectTrap = 1,
    kObjectFever = 2,
    kObjectCoins = 3,
    kObjectSlow = 4,
    kObjectScore = 5,
    kObjectShield = 6,
    kObjectCoin = 7,
    kObjectEmptyCapsule = 8,
};

enum BoosterType : int {
    kBoosterNone = -1, // an empty capsule
    kBoosterFever = 0,
    kBoosterCoins = 1,
    kBoosterSlow = 2,
    kBoosterScore = 3,
    kBoosterShield = 4,
};
inline constexpr int kBoosterCount = 5;

inline constexpr bool isBooster(int type)
{
    return type >= kBoosterFever && type < kBoosterCount;
}

// The object type a capsule of this booster type reports when taken.
inline constexpr ObjectType objectTypeOfBooster(int booster)
{
    return isBooster(booster) ? static_cast<ObjectType>(booster + 2) : kObjectEmptyCapsule;
}

// The booster an object type stands for, or kBoosterNone.
inline constexpr BoosterType boosterOfObjectType(int type)
{
    return type >= kObjectFever && type <= kObjectShield ? static_cast<BoosterType>(type - 2) : kBoosterNone;
}

} // namespace gillwick

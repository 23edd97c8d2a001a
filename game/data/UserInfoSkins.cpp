// Skins: unlocking, the hidden-skin conditions and the three random skin choices.
#include "game/data/UserInfo.h"

#include "game/data/SkinCatalogue.h"

#include "engine/base/Random48.h"

#include <bit>

namespace gillwick {

namespace {

constexpr int kTierCount = 3;
constexpr int kUnlockedForHiddenCondition6 = 49;
constexpr int kSkinsForAchievement28 = 10;
constexpr int kSkinsForAchievement29 = 30;

// The drawable skins of each tier, in index order.
struct TierPools {
    // Each row has room for the whole drawable range, so one tier could hold every skin without
    // overflowing. Only the first sizes[t] entries of row t are valid.
    std::array<std::array<int, kLastDrawableSkin + 1>, kTierCount> skins{};
    std::array<int, kTierCount> sizes{};
};

const TierPools& drawPools()
{
    // Built once, on the first call, and shared afterwards. drawTier counts from 1 while the rows
    // count from 0, so tier 1 lands in row 0; skin 0 and skins with a tier outside 1..3 stay out.
    static const TierPools pools = [] {
        TierPools p;
        for (int skin = 1; skin <= kLastDrawableSkin; ++skin) {
            int tier = skinInfo(skin)->drawTier;
            if (tier < 1 || tier > kTierCount) continue;
            auto& size = p.sizes[static_cast<std::size_t>(tier - 1)];
            p.skins[static_cast<std::size_t>(tier - 1)][static_cast<std::size_t>(size++)] = skin;
        }
        return p;
    }();
    return pools;
}

// `tier` is the zero-based row, and that row must not be empty: callers test its size first.
int pick(const TierPools& pools, int tier)
{
    const auto t = static_cast<std::size_t>(tier);
    return pools
        .skins[t][static_cast<std::size_t>(engine::Random48::getInstance().nextBelow(pools.sizes[t]))];
}

// Hidden conditions tied to the skin worn: wearing skin k is selectedSkin == k + 1.
constexpr int kCapsuleSkin = 43;
constexpr int kCapsulesNeeded = 10;
constexpr int kScoreSkin1916 = 19;
constexpr int kScore1916 = 1916;
constexpr int kScoreSkin10000 = 38;
constexpr int kScore10000 = 10000;
constexpr int kJumpSkin = 50;
constexpr int kJumpsNeeded = 28;
constexpr int kCoinsExactly = 999;
constexpr int kLapsBefore = 8;
constexpr int kLapsNow = 16;

} // namespace

// An index outside the table counts as locked, so callers may pass selectedSkin - 1 even when
// selectedSkin is 0.
bool UserInfo::isLockedSkin(int skin) const
{
    if (skin < 0 || skin >= kSkinIndexCount) return true;
    const auto word = unlockedSkinWords[static_cast<std::size_t>(skin / kSkinsPerWord)];
    return ((word >> (skin % kSkinsPerWord)) & 1u) == 0;
}

int UserInfo::getNumberOfUnlockedSkin() const
{
    int count = 0;
    for (std::uint32_t word : unlockedSkinWords)
        count += std::popcount(word & kSkinBitsMask);
    return count;
}

void UserInfo::unlockSkinAt(int skin)
{
    if (skin < 0) return;
    if (skin < kSkinIndexCount) {
        unlockedSkinWords[static_cast<std::size_t>(skin / kSkinsPerWord)] |= 1u << (skin % kSkinsPerWord);
    }
    applySkinCountConsequences();
}

void UserInfo::applySkinCountConsequences()
{
    const int count = getNumberOfUnlockedSkin();
    if (count >= kUnlockedForHiddenCondition6) hiddenConditionWord |= 1u << 6;
    tellUserLevel(count);
    if (count >= kSkinsForAchievement28) setAchievementInfoWithType(kAchievementTenSkins);
    if (count >= kSkinsForAchievement29) setAchievementInfoWithType(kAchievementThirtySkins);
}

void UserInfo::setLiked(int value)
{
    liked = value;
    // Bit 0 is set here but not cleared: a later value of 0 leaves hidden condition 0 met.
    if (value != 0) hiddenConditionWord |= 1u;
}

bool UserInfo::isHiddenConditionMet(int condition) const
{
    return condition >= 0 && condition < kHiddenSkinCount && (hiddenConditionWord >> condition & 1u);
}

// Tests one condition against the present state and latches its bit. A failed test clears nothing,
// so a condition that held once stays met after the coins are spent or the skin is changed. An
// unknown number is ignored.
void UserInfo::setHiddenSkinUnlockCond(int condition)
{
    const auto wearing = [this](int skin) { return selectedSkin == skin + 1; };
    bool holds = false;
    switch (condition) {
    case 0: holds = liked != 0; break;
    case 1: holds = wearing(kCapsuleSkin) && hiddenCapsuleCount >= kCapsulesNeeded; break;
    case 2:
        holds = lapHistory[kLapHistorySize - 1] == kLapsNow && lapHistory[kLapHistorySize - 2] == kLapsBefore;
        break;
    case 3: holds = coins == kCoinsExactly; break;
    case 4: holds = wearing(kScoreSkin1916) && runScore >= kScore1916; break;
    case 5: holds = wearing(kScoreSkin10000) && runScore >= kScore10000; break;
    case 6: holds = getNumberOfUnlockedSkin() >= kUnlockedForHiddenCondition6; break;
    // Exactly 28 jumps: at 29 the test fails, so it has to run while the count stands at 28.
    case 7: holds = wearing(kJumpSkin) && runJumpCount == kJumpsNeeded; break;
    default: return;
    }
    if (holds) hiddenConditionWord |= 1u << condition;
}

// Draws a tier by chance, then a skin from it, unlocked ones included. With the default limits
// rolls 0..24 give the first tier, 25..59 the second and 60..99 the third: 25, 35 and 40 percent.
int UserInfo::getRandomSkinAmongNotHiddenForDraw()
{
    const TierPools& pools = drawPools();
    int limit1 = 25;
    int limit2 = 60;
    switch (getNumberOfUnlockedSkin()) {
    case 1:
        // With one skin unlocked every roll is below 100, so the first tier is certain as long as
        // it has skins. With two unlocked, the first two tiers get 50 rolls each.
        limit1 = 100;
        limit2 = 60;
        break;
    case 2:
        limit1 = 50;
        limit2 = 100;
        break;
    default: break;
    }
    const int roll = engine::Random48::getInstance().nextBelow(100);
    if (pools.sizes[0] > 0 && roll < limit1) return pick(pools, 0);
    if (pools.sizes[1] > 0 && roll < limit2) return pick(pools, 1);
    if (pools.sizes[2] > 0) return pick(pools, 2);
    return -1;
}

int UserInfo::getRandomSkinAmongLocked()
{
    TierPools locked;
    const TierPools& all = drawPools();
    for (std::size_t t = 0; t < kTierCount; ++t) {
        for (int i = 0; i < all.sizes[t]; ++i) {
            int skin = all.skins[t][static_cast<std::size_t>(i)];
            if (isLockedSkin(skin)) locked.skins[t][static_cast<std::size_t>(locked.sizes[t]++)] = skin;
        }
    }
    if (locked.sizes[0] == 0 && locked.sizes[1] == 0 && locked.sizes[2] == 0) return -1;
    const int roll = engine::Random48::getInstance().nextBelow(100);
    // With locked skins in every tier, 70 rolls go to the first, 20 to the second and 10 to the
    // third. An empty first tier passes its share to the second: a roll of 40 then picks there.
    if (locked.sizes[0] > 0 && roll <= 69) return pick(locked, 0);
    if (locked.sizes[1] > 0 && roll <= 89) return pick(locked, 1);
    if (locked.sizes[2] > 0) return pick(locked, 2);
    return -1;
}

int UserInfo::getRandomSkinAmongUnlockedWithoutPrevious()
{
    std::array<int, kSkinTableSize> candidates{};
    int count = 0;
    for (int skin = 0; skin < kSkinTableSize; ++skin) {
        if (!isLockedSkin(skin) && skin != selectedSkin - 1)
            candidates[static_cast<std::size_t>(count++)] = skin;
    }
    // Candidates are skin indices, but the result is index + 1, the form selectedSkin uses. When
    // nothing but the worn skin is unlocked, the answer 1 stands for skin 0.
    if (count == 0) return 1;
    return candidates[static_cast<std::size_t>(engine::Random48::getInstance().nextBelow(count))] + 1;
}

int UserInfo::getSkinIndexForRun() const
{
    const int skin = selectedSkin - 1;
    if (skin < 0 || skin >= kSkinTableSize || isLockedSkin(skin)) return 0;
    return skin;
}

} // namespace gillwick

// Achievements: the flags, their banners and the counters whose thresholds unlock them.
#include "game/data/UserInfo.h"

#include <bit>

namespace gillwick {

namespace {

struct DeathAchievement {
    int achievement;
    int counter;
    int threshold;
};
// In the order they are tested.
constexpr DeathAchievement kDeathAchievements[] = {
    {15, 0, 7}, {16, 2, 14}, {17, 1, 21}, {18, 3, 10}, {19, 4, 100}, {20, 5, 100}, {21, 6, 1000},
};

constexpr int kLaunchesForAchievement = 5;
constexpr int kCoinsForAchievement = 999;
// The meta achievements count bits 0..26, themselves included, and need an exact count.
constexpr std::uint32_t kMetaCountedBits = (1u << 27) - 1;
struct MetaAchievement {
    AchievementType type;
    int count;
};
constexpr MetaAchievement kMetaAchievements[] = {
    {kAchievementMeta5, 5},
    {kAchievementMeta15, 15},
    {kAchievementMeta26, 26},
};
constexpr std::uint32_t kAchievementBits = (1u << kAchievementTotal) - 1;

} // namespace

bool UserInfo::isAchievementUnlocked(int achievement) const
{
    return achievement >= 0 && achievement < kAchievementTotal && (achievementFlags >> achievement & 1u);
}

// Unlocks one achievement and returns true only when its flag was newly set. `type` must be a
// single bit among the known ones; zero, a combination or a flag already held changes nothing and
// returns false.
bool UserInfo::setAchievementInfoWithType(AchievementType type)
{
    const auto bit = static_cast<std::uint32_t>(type);
    if (!std::has_single_bit(bit) || (bit & ~kAchievementBits) != 0) return false;
    if (achievementFlags & bit) return false;

    const int index = std::countr_zero(bit);
    achievementFlags |= bit;
    newAchievementFlags[static_cast<std::size_t>(index)] = 1;
    // titlePoster holds index + 1, so that 0 can mean none; only an unlock that finds it at 0
    // fills it.
    if (titlePoster == 0) titlePoster = index + 1;
    bannerQueue.push_back(index);
    tellAchievementUnlocked(index);

    // The meta flag set by the inner call is counted as well. With four counted bits set, a fifth
    // gives popcount 5 and unlocks kAchievementMeta5, which itself raises the count to 6.
    for (const auto& meta : kMetaAchievements) {
        if (std::popcount(achievementFlags & kMetaCountedBits) == meta.count)
            setAchievementInfoWithType(meta.type);
    }
    return true;
}

void UserInfo::addToDeathCount(int counter, int amount)
{
    const int index = counter - kFirstDeathCounter;
    if (index < 0 || index >= kDeathCounterCount) return;
    deathCounts[static_cast<std::size_t>(index)] += amount;
    // Every counter is tested, not just the one that grew; setAchievementInfoWithType turns away
    // an achievement already held, so repeated tests queue no second banner.
    for (const auto& test : kDeathAchievements) {
        if (deathCounts[static_cast<std::size_t>(test.counter)] >= test.threshold) {
            setAchievementInfoWithType(achievementOfIndex(test.achievement));
        }
    }
}

void UserInfo::increaseRunCount(int amount)
{
    launchCount += amount;
    if (launchCount >= kLaunchesForAchievement) setAchievementInfoWithType(kAchievementFiveLaunches);
}

void UserInfo::checkAchievement28()
{
    // Any balance of 999 or more will do here, while hidden condition 3 needs exactly 999.
    if (coins >= kCoinsForAchievement) setAchievementInfoWithType(kAchievementCoins999);
}

} // namespace gillwick

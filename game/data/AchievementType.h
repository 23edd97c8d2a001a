// The 31 achievements as single-bit flags: achievement i is 1 << i. Bit 31 is never used, so the
// record's flag word stays non-negative.
#pragma once

#include <cstdint>

namespace gillwick {

inline constexpr int kAchievementTotal = 31;

// Flags combine in one word with |: bits 0 and 2 together give 1 + 4 = 5. Moving a flag to another
// bit changes the meaning of words already set.
enum AchievementType : std::uint32_t {
    kAchievementScore2000 = 1u << 0,
    kAchievementScore5000 = 1u << 1,
    kAchievementScore10000 = 1u << 2,
    kAchievementScore20000 = 1u << 3,
    kAchievementScore30000 = 1u << 4,
    kAchievementScore50000 = 1u << 5,
    kAchievementCreditsFish = 1u << 6,
    kAchievementSoundToggle = 1u << 7,
    kAchievementMaxComboCapsules = 1u << 8,
    kAchievementFirstRun = 1u << 9,
    kAchievementSeventhLap = 1u << 10,
    kAchievementScore100000 = 1u << 11,
    kAchievementTotal1M = 1u << 12,
    kAchievementTotal5M = 1u << 13,
    kAchievementTotal10M = 1u << 14,
    // The kinds are not in numerical order here: kind 2 has bit 16 and kind 1 has bit 17, so the
    // bit cannot be computed as 15 plus the kind.
    kAchievementCaughtKind0 = 1u << 15,
    kAchievementCaughtKind2 = 1u << 16,
    kAchievementCaughtKind1 = 1u << 17,
    kAchievementCaughtOnLap0 = 1u << 18,
    kAchievementOtherEnding = 1u << 19,
    kAchievementEndedInJump = 1u << 20,
    kAchievementThousandRuns = 1u << 21,
    kAchievementBestReached = 1u << 22,
    kAchievementFiveLaunches = 1u << 23,
    kAchievementMeta5 = 1u << 24,
    kAchievementMeta15 = 1u << 25,
    kAchievementMeta26 = 1u << 26,
    kAchievementCoins999 = 1u << 27,
    kAchievementTenSkins = 1u << 28,
    kAchievementThirtySkins = 1u << 29,
    kAchievementFiveBoosters = 1u << 30,
};

// Index 9 gives 1u << 9 = 512, kAchievementFirstRun. Callers must keep the index within 0 to 30:
// 31 gives a bit with no enumerator, and a negative index or one of 32 and above is an undefined
// shift.
constexpr AchievementType achievementOfIndex(int index)
{
    return static_cast<AchievementType>(1u << index);
}

} // namespace gillwick

// Identifiers issued by the game-services backend for this game's leaderboard and achievements.
#pragma once

#include <array>

namespace gillwick {

// Used both to submit a score and to open the leaderboard, so the two calls address the same
// board.
inline constexpr const char* kLeaderboardId = "CgkIgillwick000lb1";

// NativeUtils::unlockAchievement picks an entry by position, so the order must not change: index 7
// gives the id ending in a07. The length equals kAchievementTotal, but neither number is computed
// from the other, so both have to change together.
inline constexpr std::array<const char*, 31> kAchievementIds = {
    "CgkIgillwick000a00", "CgkIgillwick000a01", "CgkIgillwick000a02", "CgkIgillwick000a03",
    "CgkIgillwick000a04", "CgkIgillwick000a05", "CgkIgillwick000a06", "CgkIgillwick000a07",
    "CgkIgillwick000a08", "CgkIgillwick000a09", "CgkIgillwick000a10", "CgkIgillwick000a11",
    "CgkIgillwick000a12", "CgkIgillwick000a13", "CgkIgillwick000a14", "CgkIgillwick000a15",
    "CgkIgillwick000a16", "CgkIgillwick000a17", "CgkIgillwick000a18", "CgkIgillwick000a19",
    "CgkIgillwick000a20", "CgkIgillwick000a21", "CgkIgillwick000a22", "CgkIgillwick000a23",
    "CgkIgillwick000a24", "CgkIgillwick000a25", "CgkIgillwick000a26", "CgkIgillwick000a27",
    "CgkIgillwick000a28", "CgkIgillwick000a29", "CgkIgillwick000a30",
};

} // namespace gillwick

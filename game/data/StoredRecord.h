// The persistent part of the player record as plain values: what the stored line holds. The save
// format writes and reads this; UserInfo merges it into itself with the consequences of each field.
#pragma once

#include <array>
#include <cstdint>

namespace gillwick {

inline constexpr int kDeathCounterCount = 7;
inline constexpr int kSkinWordCount = 3;
inline constexpr int kSkinsPerWord = 25;
inline constexpr std::uint32_t kSkinBitsMask = (1u << kSkinsPerWord) - 1;
inline constexpr int kGoldenFishWordBit = 11; // skin 61 in word 2

// Marker bits 25.. set in a new record; skin 0 in word 0 and the golden fish in word 2.
inline constexpr std::array<std::uint32_t, kSkinWordCount> kDefaultSkinWords = {
    0x2000001u,
    0x6000000u,
    0xE000000u | (1u << kGoldenFishWordBit),
};
inline constexpr std::uint32_t kDefaultHiddenConditionWord = 0x2A000000u;
inline constexpr int kDefaultTitlePoster = 10;

struct StoredRecord {
    int soundMuted = 0;
    int reservedDigit = 0;
    int playCount = 0;
    int bestScore = 0;
    std::uint32_t achievementFlags = 0;
    int totalScore = 0;
    std::array<int, kDeathCounterCount> deathCounts{};
    int bestReachedCount = 0;
    int launchCount = 0;
    int titlePoster = kDefaultTitlePoster;
    int coins = 0;
    std::array<std::uint32_t, kSkinWordCount> unlockedSkinWords = kDefaultSkinWords;
    int liked = 0;
    int rated = 0;
    int notificationsOn = 1;
    std::uint32_t hiddenConditionWord = kDefaultHiddenConditionWord;
    int hiddenCapsuleCount = 0;
    float giftUptime = -1.0f;
    int giftWallTime = -1;
    int selectedSkin = 1;
    int firstUserOfferStep = 0;
    int offerRotation = 0;

    bool operator==(const StoredRecord&) const = default;
};

} // namespace gillwick

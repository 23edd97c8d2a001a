/*
 * Creates the player record, resets it to its defaults, copies its persistent half out as plain
 * values and works out how far the free-gift timer has run. getInstance() runs init() once, which
 * takes the persistent fields from a default StoredRecord, sets the transient ones by hand and
 * then applies what the unlocked skins bring with them. toStoredRecord() goes the other way. The
 * gift methods measure two clocks against giftUptime and giftWallTime, so those two fields must
 * describe the same moment.
 */
#include "game/data/UserInfo.h"

#include "game/bridge/SocialX.h"

#include "engine/base/Random48.h"
#include "engine/platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace gillwick {

namespace {

// The platform's language codes for the languages the game tells apart; every other language
// reads as English.
constexpr int kLanguageEnglish = 0;
constexpr int kLanguageChinese = 1;
constexpr int kLanguageKorean = 8;
constexpr int kLanguageJapanese = 9;

// The first variable that is set and not empty decides alone: with LC_ALL=en_US and LANG=ko_KR the
// answer is English, because LANG is never reached. Only the first two letters are compared, so
// "zh_TW" and "zh_CN" both give Chinese.
int deviceLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        if (std::strncmp(value, "ko", 2) == 0) return kLanguageKorean;
        if (std::strncmp(value, "zh", 2) == 0) return kLanguageChinese;
        if (std::strncmp(value, "ja", 2) == 0) return kLanguageJapanese;
        return kLanguageEnglish;
    }
    return kLanguageEnglish;
}

// When the clocks disagree by more than this, the wall clock was moved and the boot clock counts.
constexpr float kClockDisagreementSeconds = 2160.0f;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

} // namespace

UserInfo* UserInfo::getInstance()
{
    // The initialiser runs init() before any caller sees the pointer. Nothing that init() calls
    // may come back to getInstance(), since re-entering a static's initialiser is undefined.
    static UserInfo* instance = [] {
        static UserInfo record;
        record.init();
        return &record;
    }();
    return instance;
}

bool UserInfo::init()
{
    engine::Random48::getInstance().seed(static_cast<long>(engine::Clock::get().wallSeconds()));

    const StoredRecord defaults;
    soundMuted = defaults.soundMuted;
    reservedDigit = defaults.reservedDigit;
    bestScore = defaults.bestScore;
    playCount = defaults.playCount;
    totalScore = defaults.totalScore;
    for (auto& count : deathCounts)
        count = 0;
    bestReachedCount = defaults.bestReachedCount;
    launchCount = defaults.launchCount;
    hiddenCapsuleCount = defaults.hiddenCapsuleCount;
    titlePoster = defaults.titlePoster;
    coins = defaults.coins;
    unlockedSkinWords = defaults.unlockedSkinWords;
    rated = defaults.rated;
    liked = defaults.liked;
    notificationsOn = defaults.notificationsOn;
    hiddenConditionWord = defaults.hiddenConditionWord;
    achievementFlags = defaults.achievementFlags;
    selectedSkin = defaults.selectedSkin;
    giftWallTime = defaults.giftWallTime;
    giftUptime = defaults.giftUptime;
    firstUserOfferStep = defaults.firstUserOfferStep;
    offerRotation = defaults.offerRotation;

    randomSkinMode = false;
    newAchievementFlags.fill(0);
    bannerQueue.clear();
    playTime = 0;
    language = deviceLanguage();
    devicePerformance = SocialX::getInstance()->getDevicePerformance();
    layoutScale = 1.0f;
    tutorialSeen = false;
    firstTimeUser = false;
    runScore = 0;
    runJumpCount = 0;
    runCapsuleCount = 0;
    runsSinceLaunch = 0;
    lastRunReachedBest = false;
    lapHistory.fill(0);
    lastResultType = 0;
    resultsSinceVideo = 0;

    // Must stay last: it can set achievement flags and queue banners, which the resets above would
    // wipe out again.
    applySkinCountConsequences();
    return true;
}

StoredRecord UserInfo::toStoredRecord() const
{
    StoredRecord r;
    r.soundMuted = soundMuted;
    r.reservedDigit = reservedDigit;
    r.playCount = playCount;
    r.bestScore = bestScore;
    r.achievementFlags = achievementFlags;
    r.totalScore = totalScore;
    for (int i = 0; i < kDeathCounterCount; ++i)
        r.deathCounts[i] = deathCounts[i];
    r.bestReachedCount = bestReachedCount;
    r.launchCount = launchCount;
    r.titlePoster = titlePoster;
    r.coins = coins;
    r.unlockedSkinWords = unlockedSkinWords;
    r.liked = liked;
    r.rated = rated;
    r.notificationsOn = notificationsOn;
    r.hiddenConditionWord = hiddenConditionWord;
    r.hiddenCapsuleCount = hiddenCapsuleCount;
    r.giftUptime = giftUptime;
    r.giftWallTime = giftWallTime;
    // In random mode the skin currently chosen is not kept; 0 is stored in its place.
    r.selectedSkin = randomSkinMode ? 0 : selectedSkin;
    r.firstUserOfferStep = firstUserOfferStep;
    r.offerRotation = offerRotation;
    return r;
}

void UserInfo::pushLapHistory(int laps)
{
    // With {0, 0, 0, 0, 8}, pushing 16 gives {0, 0, 0, 8, 16}; the newest run is always in the
    // last slot, where hidden condition 2 looks for it.
    std::shift_left(lapHistory.begin(), lapHistory.end(), 1);
    lapHistory.back() = laps;
}

float UserInfo::getGiftElapsedSeconds() const
{
    SocialX* social = SocialX::getInstance();
    const float bootGap = social->getCurrentTimeSinceLastBootInSec() - giftUptime;
    // Subtracted in 64 bits so that a large difference cannot overflow int.
    const auto wallGap = static_cast<float>(std::int64_t{social->getCurrentTime()} - giftWallTime);
    // Gaps of 1000 s by boot clock and 90000 s by wall clock give 1000. After a reboot, gaps of
    // -5000 and 8000 skip this test and give 8000.
    if (bootGap > 0.0f && std::abs(bootGap - wallGap) > kClockDisagreementSeconds) return bootGap;
    return std::max(bootGap, wallGap);
}

void UserInfo::getRestGiftTime(int& hours, int& minutes) const
{
    hours = 0;
    minutes = 0;
    // A negative giftUptime, the default, means no timer is running, and the answer stays 0 hours
    // 0 minutes, the same as for a finished one.
    if (giftUptime < 0.0f) return;

    const float rest = static_cast<float>(kGiftIntervalSeconds) - getGiftElapsedSeconds();
    if (!(rest > 0.0f)) return;
    // Both parts round down: 4000 s elapsed leaves 17600, which is 4 hours and 3200 s, shown as 53
    // minutes.
    hours = static_cast<int>(rest / kSecondsPerHour);
    minutes = static_cast<int>(rest - static_cast<float>(hours * kSecondsPerHour)) / kSecondsPerMinute;
}

} // namespace gillwick

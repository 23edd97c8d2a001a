/*
 * Keeps the player record: it builds the single shared instance, resets a record to its defaults,
 * copies the persistent fields out for storage and works out the free-gift countdown. It also
 * passes events to listeners, first the process-wide ones and then the scene's own. The listener
 * list and the installed gift clocks are shared by all records, while the scene listener belongs
 * to one. A record has to go through init() before use, because the initial values in the class
 * differ from the real defaults. Nothing here locks, so calls must stay on one thread.
 */
#include "game/data/UserInfo.h"

#include "game/data/UserInfoListener.h"

#include "engine/base/Random48.h"
#include "engine/platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gillwick {

namespace {

// The platform's language codes for the languages the game tells apart; every other language
// reads as English.
constexpr int kLanguageEnglish = 0;
constexpr int kLanguageChinese = 1;
constexpr int kLanguageKorean = 8;
constexpr int kLanguageJapanese = 9;

int deviceLanguage()
{
    // The first variable that is set and not empty decides, even if its language is not one of the
    // three: LC_ALL=fr_FR with LANG=ko_KR reads as English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // Only the first two letters count, so "ko_KR.UTF-8" matches.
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

// The platform's performance class is set at start-up; until then the record assumes the ordinary
// one, the only class the platform bridge reports.
constexpr int kOrdinaryDevicePerformance = 1;

// The process-wide listeners. A listener removed while they are being told leaves a hole the walk
// skips; holes close once no walk is under way, so nothing moves under a walk.
struct ProcessListeners {
    // Not owned; an entry can be null while a walk is under way.
    std::vector<UserInfoListener*> list;
    // A count and not a flag, because a listener may trigger another notification from inside its
    // callback.
    int walks = 0;
};
ProcessListeners& processListeners()
{
    static ProcessListeners listeners;
    return listeners;
}

GiftClocks* installedGiftClocks = nullptr;

// `sceneListener` is read only after the others are told: one of them may have withdrawn it.
template <typename Tell> void tellEveryListener(UserInfoListener* const& sceneListener, Tell tell)
{
    auto& listeners = processListeners();
    ++listeners.walks;
    // Walks by index and reads the size anew each time: a callback may add a listener, which can
    // move the vector's storage. The added one is told in this same walk.
    for (std::size_t i = 0; i < listeners.list.size(); ++i) {
        if (UserInfoListener* listener = listeners.list[i]) tell(*listener);
    }
    // Only the outermost walk removes the holes; doing it in a nested one would shift entries
    // under the walk outside.
    if (--listeners.walks == 0) std::erase(listeners.list, nullptr);
    if (sceneListener) tell(*sceneListener);
}

} // namespace

void UserInfo::addListener(UserInfoListener* listener)
{
    auto& listeners = processListeners();
    // Null is refused because it marks a hole, and duplicates because a listener would then be
    // told twice.
    if (!listener ||
        std::find(listeners.list.begin(), listeners.list.end(), listener) != listeners.list.end())
        return;
    listeners.list.push_back(listener);
}

void UserInfo::removeListener(UserInfoListener* listener)
{
    auto& listeners = processListeners();
    auto it = std::find(listeners.list.begin(), listeners.list.end(), listener);
    // The null check matters during a walk, when searching for null could find a hole.
    if (it == listeners.list.end() || !listener) return;
    // Erasing here would shift the later entries down, and the running walk would skip one.
    if (listeners.walks > 0) {
        *it = nullptr;
    } else {
        listeners.list.erase(it);
    }
}

void UserInfo::setGiftClocks(GiftClocks* clocks)
{
    installedGiftClocks = clocks;
}

void UserInfo::tellAchievementUnlocked(int achievement)
{
    // Passes the member itself, not a copy, so that a setListener() call made by an earlier
    // listener takes effect.
    tellEveryListener(listener_,
                      [achievement](UserInfoListener& l) { l.onAchievementUnlocked(achievement); });
}

void UserInfo::tellUserLevel(int level)
{
    tellEveryListener(listener_, [level](UserInfoListener& l) { l.onUserLevel(level); });
}

void UserInfo::tellSoundMutedRead(bool muted)
{
    tellEveryListener(listener_, [muted](UserInfoListener& l) { l.onSoundMutedRead(muted); });
}

UserInfo* UserInfo::getInstance()
{
    // The initialiser runs once, on the first call. Code reached from init() must not call
    // getInstance(), since re-entering the initialisation of a local static is undefined.
    static UserInfo* instance = [] {
        static UserInfo record;
        record.init();
        return &record;
    }();
    return instance;
}

bool UserInfo::init()
{
    // The generator is shared, so running init() on a second record restarts the random sequence
    // for everyone.
    engine::Random48::getInstance().seed(static_cast<long>(engine::Clock::get().wallSeconds()));

    // Persistent defaults come from StoredRecord, so they are changed there. A new persistent
    // field needs a line both here and in toStoredRecord().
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
    devicePerformance = kOrdinaryDevicePerformance;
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

    // Comes last so that it works on the default skins, and so that the resets above cannot
    // overwrite what it changes.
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
    // Copied one by one because the record holds MaskedInt elements and the stored form holds
    // plain ints.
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
    // selectedSkin is a skin index plus one, so 0 names no skin. Random mode is stored as that 0,
    // and the field in memory keeps its value.
    r.selectedSkin = randomSkinMode ? 0 : selectedSkin;
    r.firstUserOfferStep = firstUserOfferStep;
    r.offerRotation = offerRotation;
    return r;
}

void UserInfo::pushLapHistory(int laps)
{
    // With 1, 2, 3, 4, 5 held, pushing 9 leaves 2, 3, 4, 5, 9.
    std::shift_left(lapHistory.begin(), lapHistory.end(), 1);
    lapHistory.back() = laps;
}

float UserInfo::getGiftElapsedSeconds() const
{
    float boot = 0;
    int wall = 0;
    if (GiftClocks* clocks = installedGiftClocks) {
        boot = clocks->bootSeconds();
        wall = clocks->wallSeconds();
    } else {
        boot = static_cast<float>(engine::Clock::get().bootSeconds());
        wall = static_cast<int>(engine::Clock::get().wallSeconds());
    }
    const float bootGap = boot - giftUptime;
    // Subtracts as 64-bit integers before converting: the difference cannot overflow, and a float
    // holding present-day epoch seconds is only exact to 128 seconds.
    const auto wallGap = static_cast<float>(std::int64_t{wall} - giftWallTime);
    // With a boot gap of 600 and a wall gap of 90000 the result is 600. After a reboot the gaps
    // might be -49700 and 7200; the first test then fails and the larger, 7200, is returned.
    if (bootGap > 0.0f && std::abs(bootGap - wallGap) > kClockDisagreementSeconds) return bootGap;
    return std::max(bootGap, wallGap);
}

void UserInfo::getRestGiftTime(int& hours, int& minutes) const
{
    hours = 0;
    minutes = 0;
    // A negative giftUptime, the default, means no timer is running, so the answer stays 0 and 0.
    if (giftUptime < 0.0f) return;

    const float rest = static_cast<float>(kGiftIntervalSeconds) - getGiftElapsedSeconds();
    if (!(rest > 0.0f)) return;
    hours = static_cast<int>(rest / kSecondsPerHour);
    // With 5000 seconds elapsed, 16600 remain: 4 hours, then 2200 seconds, which is 36 whole
    // minutes. Seconds are dropped, so under a minute left also reads as 0 and 0.
    minutes = static_cast<int>(rest - static_cast<float>(hours * kSecondsPerHour)) / kSecondsPerMinute;
}

} // namespace gillwick

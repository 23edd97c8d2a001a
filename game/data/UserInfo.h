// The player record: the one process-wide object that holds what the player owns and has done,
// plus a few values that several screens share during a launch. Screens and the play scene read and
// change the plain fields directly; changes with consequences (achievements, skin unlocks, death
// counters) go through the operations.
//
// Persistent fields are stored by saveUserData() and come back through readUserData(); transient
// fields start from their defaults every launch. The counters a memory editor would look for are
// MaskedInt: they read and assign like int but are never held as their plain value.
//
// Main thread only. getInstance() creates and initialises the record on first use; tests and tools
// may also make their own (construct, then init()).
#pragma once

#include "game/data/AchievementType.h"
#include "game/data/BannerQueue.h"
#include "game/data/MaskedInt.h"
#include "game/data/StoredRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace gillwick {

class UserInfoListener;
class GiftClocks;

inline constexpr int kFirstDeathCounter = 8; // addToDeathCount's counter numbers are 8..14
inline constexpr int kLapHistorySize = 5;
inline constexpr int kGiftIntervalSeconds = 21600;
inline constexpr const char* kDataKey = "DATA";
inline constexpr const char* kHashKey = "HASH";

class UserInfo {
public:
    static UserInfo* getInstance();

    UserInfo() = default;
    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    // Seeds the game's generator with the wall clock, sets every default and applies the default
    // skins' consequences. Always true.
    bool init();

    // Storage in the key-value store ("DATA", "HASH").
    void readUserData();
    // Stores the record in the current format; false when the store could not be written.
    bool saveUserData();
    // Stores the record after progress a killed process must not lose (a run's end, coins or skins
    // gained or spent), leaving the game's random sequence where it was: these stores come on top
    // of the usual ones and must not change what the game draws next.
    bool storeProgress();
    // The version of the stored record (106, 107, 110, 201, 203), or -1 when none matches its
    // digest or the matching line cannot be read.
    int getUserDataFormat() const;
    void readUserDataVersion106();
    void readUserDataVersion107();
    void readUserDataVersion110();
    void readUserDataVersion201();
    void readUserDataVersion203();
    bool saveUserDataVersion110();
    bool saveUserDataVersion203();
    // The SHA-256 digest as 64 lowercase hexadecimal characters.
    static std::string getHashValue(const unsigned char* bytes, int length);
    static std::string cutByDigits(int value, int count);

    // `counter` 8..14 names deathCounts[counter - 8]; others are ignored.
    void addToDeathCount(int counter, int amount);
    void increaseRunCount(int amount);
    // Unlocks one achievement (a single bit of 0..30); false when it was already set or `type` is
    // not a single achievement bit.
    bool setAchievementInfoWithType(AchievementType type);
    void checkAchievement28();
    bool isAchievementUnlocked(int achievement) const;

    // Sets bit `condition` (0..7) of hiddenConditionWord when that hidden condition holds now.
    void setHiddenSkinUnlockCond(int condition);
    bool isHiddenConditionMet(int condition) const;
    void setLiked(int value);
    void unlockSkinAt(int skin);
    bool isLockedSkin(int skin) const;
    int getNumberOfUnlockedSkin() const;
    // Appends the lap count of the run that just ended, dropping the oldest.
    void pushLapHistory(int laps);

    // Time left until the next free gift, from the wall and boot clocks.
    void getRestGiftTime(int& hours, int& minutes) const;
    // Seconds since the free-gift timer started, from both clocks: the boot clock wins when it has
    // advanced and the two disagree by more than 36 minutes (the wall clock was moved); otherwise
    // the larger gap counts (after a reboot the boot gap is 0 or less). Only meaningful while
    // giftUptime >= 0.
    float getGiftElapsedSeconds() const;

    int getRandomSkinAmongNotHiddenForDraw();
    int getRandomSkinAmongLocked();
    int getRandomSkinAmongUnlockedWithoutPrevious();
    // The skin index a run wears: selectedSkin - 1, or the default skin 0 when selectedSkin is 0 or
    // less, above 62, or names a locked skin.
    int getSkinIndexForRun() const;

    // The play scene's listener (see UserInfoListener.h): it replaces the one set before; null
    // withdraws it. Not owned.
    void setListener(UserInfoListener* listener) { listener_ = listener; }
    // Listeners of every record in the process, told before the play scene's; not owned. A listener
    // may be removed (or another added) while the record is telling them.
    static void addListener(UserInfoListener* listener);
    static void removeListener(UserInfoListener* listener);
    // The clocks of the free-gift timer; null returns to the engine's clock. Not owned.
    static void setGiftClocks(GiftClocks* clocks);

    // The persistent fields as they would be stored.
    StoredRecord toStoredRecord() const;

    // Persistent fields.
    int soundMuted = 0;
    int reservedDigit = 0;
    MaskedInt bestScore;
    int playCount = 0;
    MaskedInt totalScore;
    std::array<MaskedInt, kDeathCounterCount> deathCounts{};
    MaskedInt bestReachedCount;
    MaskedInt launchCount;
    MaskedInt hiddenCapsuleCount;
    MaskedInt titlePoster;
    MaskedInt coins;
    std::array<std::uint32_t, kSkinWordCount> unlockedSkinWords{};
    int rated = 0;
    int liked = 0;
    int notificationsOn = 0;
    std::uint32_t hiddenConditionWord = 0;
    std::uint32_t achievementFlags = 0;
    int selectedSkin = 0;
    int giftWallTime = 0;
    float giftUptime = 0;
    int firstUserOfferStep = 0;
    int offerRotation = 0;

    // Transient fields.
    bool randomSkinMode = false;
    std::array<std::uint8_t, kAchievementTotal> newAchievementFlags{};
    BannerQueue bannerQueue;
    int playTime = 0;
    int language = 0;
    int devicePerformance = 0;
    float layoutScale = 0;
    bool tutorialSeen = false;
    bool firstTimeUser = false;
    MaskedInt runScore;
    int runJumpCount = 0;
    int runCapsuleCount = 0;
    int runsSinceLaunch = 0;
    bool lastRunReachedBest = false;
    std::array<int, kLapHistorySize> lapHistory{};
    int lastResultType = 0;
    int resultsSinceVideo = 0;

private:
    void applySkinCountConsequences();
    void tellAchievementUnlocked(int achievement);
    void tellUserLevel(int level);
    void tellSoundMutedRead(bool muted);
    void readUserDataVersion(int version);
    void mergeStoredRecord(const StoredRecord& stored, int version);
    bool saveUserDataVersion(int version);

    UserInfoListener* listener_ = nullptr;
};

} // namespace gillwick

/*
 * Drives a UserInfo record through its fields and methods inside a RecordEnvironment and checks
 * the rules that tie them together: achievements, skin unlocks, hidden conditions, random skin
 * choices and the free-gift timer. A typical test writes fields directly to reach a state, calls a
 * method, then reads back bit words, banners, listener calls or the levels reported to the host.
 * Skin indexes start at 0, while selectedSkin holds the index plus one. The sound manager and the
 * added listeners are shared by the whole process, so the tests that touch them put them back.
 */
#include "game/data/UserInfo.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfoListener.h"

#include "game/services/SoundManager.h"

#include "data/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gillwick {
namespace {

using testing::RecordEnvironment;

// GoogleTest builds a fresh fixture for each test, so flags, skins and counters set in one test do
// not reach the next. Only process-wide state needs undoing by hand.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { info.init(); }

    // Pops from the front, so the result keeps the order in which banners were queued. The queue
    // is left empty, and a later check sees new banners only.
    std::vector<int> drainBanners()
    {
        std::vector<int> out;
        while (!info.bannerQueue.empty()) {
            out.push_back(info.bannerQueue.front());
            info.bannerQueue.pop_front();
        }
        return out;
    }
    // Both ends are included. It goes through unlockSkinAt instead of writing the bits, so the
    // achievements, hidden condition 6 and level reports that hang on the unlocked count are
    // worked out at each step.
    void unlockRange(int first, int last)
    {
        for (int skin = first; skin <= last; ++skin)
            info.unlockSkinAt(skin);
    }

    // Declared before info, so it is constructed first and destroyed last: the host and clock are
    // there when SetUp calls init and until the record is gone.
    RecordEnvironment env;
    UserInfo info;
};

// Keeps the achievement indexes in the order they were told, so a double notice would show as a
// double entry. The record outlives a log that is local to a test body, which is why such a test
// ends its use with setListener(nullptr).
class ListenerLog final : public UserInfoListener {
public:
    void onAchievementUnlocked(int achievement) override { unlocked.push_back(achievement); }
    std::vector<int> unlocked;
};

TEST_F(RecordTest, NewRecordHoldsItsDefaults)
{
    EXPECT_EQ(info.getNumberOfUnlockedSkin(), 2);
    EXPECT_FALSE(info.isLockedSkin(0));
    EXPECT_FALSE(info.isLockedSkin(kGoldenFishSkin));
    // The samples sit beside the two open skins, on both sides of 52 and of 74, and far outside.
    // An index that names no skin reads as locked.
    for (int skin : {-1, 1, 52, 53, 60, 62, 74, 75, 1000})
        EXPECT_TRUE(info.isLockedSkin(skin)) << skin;
    EXPECT_EQ(info.unlockedSkinWords, kDefaultSkinWords);
    EXPECT_EQ(info.hiddenConditionWord, 0x2A000000u);
    EXPECT_EQ(info.titlePoster, 10);
    EXPECT_EQ(info.selectedSkin, 1);
    EXPECT_EQ(info.giftUptime, -1.0f);
    EXPECT_EQ(info.giftWallTime, -1);
    EXPECT_EQ(info.notificationsOn, 1);
    EXPECT_FALSE(info.randomSkinMode);
    EXPECT_TRUE(info.bannerQueue.empty());
    // One report has reached the host by now, and it equals the unlocked count of 2.
    EXPECT_EQ(env.host.userLevels(), std::vector<long long>{2});
}

TEST_F(RecordTest, ProtectedCountersAreNeverHeldPlain)
{
    info.coins = 999;
    info.bestScore = 123456;
    EXPECT_EQ(info.coins, 999);
    EXPECT_NE(info.coins.storedPattern(), 999u);
    // The pattern must change even when the same number is written again, so that a stored word
    // cannot be matched to a value by watching it stay put.
    const std::uint32_t before = info.bestScore.storedPattern();
    info.bestScore = 123456;
    EXPECT_NE(info.bestScore.storedPattern(), before) << "a rewrite must change the pattern";
    // Sums stop at the limit instead of wrapping: the largest int less 5, plus 1000, stays at the
    // largest int.
    info.totalScore = std::numeric_limits<int>::max() - 5;
    info.totalScore += 1000;
    EXPECT_EQ(info.totalScore, std::numeric_limits<int>::max());
    // The smallest int has no positive counterpart, so this subtraction cannot be done by negating
    // the operand first. From 999 the true result is above the range and is held at the largest
    // int.
    info.coins -= std::numeric_limits<int>::min();
    EXPECT_EQ(info.coins, std::numeric_limits<int>::max());
}

TEST_F(RecordTest, AnAchievementIsSetOnceWithOneBanner)
{
    ListenerLog log;
    info.setListener(&log);
    EXPECT_TRUE(info.setAchievementInfoWithType(kAchievementFirstRun));
    EXPECT_FALSE(info.setAchievementInfoWithType(kAchievementFirstRun));
    EXPECT_EQ(drainBanners(), std::vector<int>{9});
    EXPECT_EQ(log.unlocked, std::vector<int>{9});
    EXPECT_EQ(info.newAchievementFlags[9], 1);
    EXPECT_EQ(info.titlePoster, 10) << "the default poster stays";
    info.setListener(nullptr);
    // With the listener cleared the achievement is still set and returns true; the log simply
    // stays at one entry.
    EXPECT_TRUE(info.setAchievementInfoWithType(kAchievementSeventhLap));
    EXPECT_EQ(log.unlocked.size(), 1u);
}

// A process-wide listener that logs what it hears, under a name, into a shared log, and runs a
// step of its own when it hears an achievement.
class NamedListener final : public UserInfoListener {
public:
    NamedListener(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}
    void onAchievementUnlocked(int achievement) override
    {
        log_.push_back(name_ + " " + std::to_string(achievement));
        // Calling an empty std::function throws, and third and scene have no step of their own.
        // The entry is logged before the step, so a listener that removes itself still shows up.
        if (onHeard) onHeard();
    }
    std::function<void()> onHeard;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(RecordTest, ListenersMayLeaveWhileTheyAreBeingTold)
{
    std::vector<std::string> log;
    NamedListener first("first", log);
    NamedListener second("second", log);
    NamedListener third("third", log);
    NamedListener scene("scene", log);
    first.onHeard = [&] { UserInfo::removeListener(&first); };  // leaves at once
    second.onHeard = [&] { UserInfo::removeListener(&third); }; // sends another away
    UserInfo::addListener(&first);
    UserInfo::addListener(&second);
    UserInfo::addListener(&third);
    UserInfo::addListener(&second); // once is enough
    info.setListener(&scene);

    info.setAchievementInfoWithType(kAchievementFirstRun);
    // second removes third before third's turn, so third is not told, while first's own departure
    // does not make second miss its turn. The record's own listener comes after the added ones,
    // and adding second twice gives one entry.
    EXPECT_EQ(log, (std::vector<std::string>{"first 9", "second 9", "scene 9"}));

    log.clear();
    second.onHeard = [&] { info.setListener(nullptr); }; // the scene goes before its turn
    info.setAchievementInfoWithType(kAchievementSeventhLap);
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the name and leaves the
    // achievement number open.
    EXPECT_EQ(log[0].rfind("second ", 0), 0u);

    // The last added listener goes here; first removed itself and third was removed by second. The
    // list outlives this test, and a pointer to a dead local would be called by later ones.
    UserInfo::removeListener(&second);
    log.clear();
    info.setListener(&scene);
    UserInfo other;
    other.init();
    other.setAchievementInfoWithType(kAchievementFirstRun);
    EXPECT_TRUE(log.empty()) << "the scene listens to its record only, and no one else is left";
    info.setListener(nullptr);
}

TEST_F(RecordTest, TheStoredSoundSwitchReachesTheSoundManager)
{
    // The manager is a singleton, so it starts from a known unmuted state here and is returned to
    // it at the end. Otherwise the check could pass on a value left by another test.
    SoundManager::getInstance()->setMuteFromFile(false);
    info.soundMuted = 1;
    ASSERT_TRUE(info.saveUserData());
    // A second record is used so that the switch can come only from the stored data, not from the
    // fields of the record that saved it.
    UserInfo read;
    read.init();
    read.readUserData();
    EXPECT_TRUE(SoundManager::getInstance()->isMuted());
    SoundManager::getInstance()->setMuteFromFile(false);
}

TEST_F(RecordTest, OnlySingleAchievementBitsAreAccepted)
{
    // 0 has no bit and 3 has two. 0x80000000 is a single bit and is refused all the same, so a
    // power-of-two check alone would not do.
    for (std::uint32_t bad : {0u, 3u, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(info.setAchievementInfoWithType(static_cast<AchievementType>(bad))) << bad;
    }
    EXPECT_EQ(info.achievementFlags, 0u);
    EXPECT_TRUE(info.bannerQueue.empty());
}

TEST_F(RecordTest, TitlePosterIsChosenOnlyWhileNoneIs)
{
    // 0 stands for no poster chosen. The first achievement then puts its own index, 8, there, and
    // later ones find the place taken.
    info.titlePoster = 0;
    info.setAchievementInfoWithType(kAchievementSoundToggle);
    EXPECT_EQ(info.titlePoster, 8);
    info.setAchievementInfoWithType(kAchievementScore2000);
    EXPECT_EQ(info.titlePoster, 8);
}

TEST_F(RecordTest, MetaAchievementsFollowTheFifthFifteenthAndTwentySixth)
{
    ListenerLog log;
    info.setListener(&log);
    std::vector<int> expected;
    for (int i = 0; i <= 23; ++i) {
        info.setAchievementInfoWithType(achievementOfIndex(i));
        expected.push_back(i);
        // Counts achievements 0 to 26, the meta ones included. After i = 13 there are 14 plain
        // ones and 24, which makes 15 and brings 25, so 16 are set. After i = 23 there are 24
        // plain ones plus 24 and 25, which makes 26 and brings the last, so 27.
        const int counted = std::popcount(info.achievementFlags & ((1u << 27) - 1));
        if (i == 4) {
            expected.push_back(24);
            EXPECT_EQ(counted, 6) << "the fifth brings 24 at once";
        }
        if (i == 13) {
            expected.push_back(25);
            EXPECT_EQ(counted, 16) << "the fifteenth, counting 24, brings 25";
        }
        if (i == 23) {
            expected.push_back(26);
            EXPECT_EQ(counted, 27);
        }
    }
    // Each meta achievement is announced right after the one that completed its count, in the
    // banners and to the listener alike.
    EXPECT_EQ(drainBanners(), expected);
    EXPECT_EQ(log.unlocked, expected);
    info.setListener(nullptr);
}

TEST_F(RecordTest, MetaAchievementsNeedTheExactCount)
{
    // Bits 0 to 5 are set, and index 9 makes seven. The count is compared for equality, so passing
    // five without stopping there does not bring 24 later.
    info.achievementFlags = 0x3F; // six set without 24, as a read can leave them
    info.setAchievementInfoWithType(kAchievementFirstRun);
    EXPECT_FALSE(info.isAchievementUnlocked(24)) << "seven is not five";
    info.achievementFlags = (1u << 14) - 1; // 14 set, 24 among none of them
    info.setAchievementInfoWithType(kAchievementTotal10M);
    EXPECT_FALSE(info.isAchievementUnlocked(24));
    EXPECT_TRUE(info.isAchievementUnlocked(25)) << "fifteen counted";
}

TEST_F(RecordTest, DeathCountersUnlockAtTheirThresholds)
{
    // Counter ids start at 8 and deathCounts at 0, so id 8 is slot 0 and id 14 is slot 6. The rows
    // are not in threshold order: id 9 needs 21, id 10 needs 14.
    const struct {
        int counter;
        int threshold;
        int achievement;
    } cases[] = {{8, 7, 15},    {10, 14, 16},  {9, 21, 17},   {11, 10, 18},
                 {12, 100, 19}, {13, 100, 20}, {14, 1000, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.achievement);
        // A new record for each row keeps the bit count below at one; sharing a record would add
        // up achievements and set off the meta ones.
        UserInfo record;
        record.init();
        record.addToDeathCount(c.counter, c.threshold - 1);
        EXPECT_FALSE(record.isAchievementUnlocked(c.achievement));
        record.addToDeathCount(c.counter, 1);
        EXPECT_TRUE(record.isAchievementUnlocked(c.achievement));
        EXPECT_EQ(std::popcount(record.achievementFlags), 1);
        EXPECT_EQ(record.deathCounts[static_cast<std::size_t>(c.counter - 8)], c.threshold);
    }
}

TEST_F(RecordTest, ARunEndingInAJumpOnLapZeroByCatchKindOne)
{
    for (int counter : {9, 11, 13, 14})
        info.addToDeathCount(counter, 1);
    const std::array<int, 7> expected = {0, 1, 0, 1, 0, 1, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(info.deathCounts[static_cast<std::size_t>(i)], expected[i]) << i;
    // 7 would map to slot -1 and 15 to slot 7, both outside the seven counts, so neither call may
    // change them.
    info.addToDeathCount(7, 50);
    info.addToDeathCount(15, 50);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(info.deathCounts[static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST_F(RecordTest, LaunchAndCoinAchievements)
{
    info.increaseRunCount(4);
    EXPECT_FALSE(info.isAchievementUnlocked(23));
    info.increaseRunCount(1);
    EXPECT_TRUE(info.isAchievementUnlocked(23));

    info.coins = 998;
    // Looks at the coins as they stand when it is called, wherever they came from. Despite the 28
    // in its name it sets index 27, at 999 coins but not at 998.
    info.checkAchievement28();
    EXPECT_FALSE(info.isAchievementUnlocked(27));
    info.coins += 1; // a gift, no run
    info.checkAchievement28();
    EXPECT_TRUE(info.isAchievementUnlocked(27));
}

TEST_F(RecordTest, SkinUnlocksCarryTheirConsequences)
{
    // The record starts with two skins, so seven more make 9. Skin 8 is the tenth and brings 28; 9
    // to 28 add twenty for 30 and bring 29; 29 to 46 add eighteen for 48.
    unlockRange(1, 7); // 9 unlocked
    EXPECT_FALSE(info.isAchievementUnlocked(28));
    info.unlockSkinAt(8);
    EXPECT_TRUE(info.isAchievementUnlocked(28));
    unlockRange(9, 28); // 30
    EXPECT_TRUE(info.isAchievementUnlocked(29));
    unlockRange(29, 46); // 48
    EXPECT_EQ(info.getNumberOfUnlockedSkin(), 48);
    EXPECT_FALSE(info.isHiddenConditionMet(6));
    info.unlockSkinAt(47);
    EXPECT_TRUE(info.isHiddenConditionMet(6)) << "the 49th skin is hidden condition 6";
    auto levels = env.host.userLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back(), 49);

    const auto words = info.unlockedSkinWords;
    info.unlockSkinAt(-1);
    EXPECT_EQ(info.unlockedSkinWords, words);
    const auto reported = env.host.userLevels().size();
    // Skins are packed 25 to a word, so three words hold 0 to 74 and 75 would need a fourth. No
    // bit changes, yet the level is reported once more.
    info.unlockSkinAt(75);
    EXPECT_EQ(info.unlockedSkinWords, words);
    EXPECT_EQ(env.host.userLevels().size(), reported + 1) << "above 74 only the consequences run";
    // 65 / 25 is word 2 and 65 % 25 is bit 15.
    info.unlockSkinAt(65);
    EXPECT_FALSE(info.isLockedSkin(65));
    EXPECT_EQ(info.unlockedSkinWords[2] & (1u << 15), 1u << 15);
}

TEST_F(RecordTest, HiddenConditionsHoldOnlyWhenTheirFeatIsDone)
{
    struct Case {
        int condition;
        void (*meet)(UserInfo&);
        void (*miss)(UserInfo&);
    };
    // Each row pairs a state that meets the condition with a near miss, changing as little as
    // possible, so that both the skin and the number are shown to matter. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    const Case cases[] = {
        {0, [](UserInfo& r) { r.liked = 1; }, [](UserInfo& r) { r.liked = 0; }},
        {1,
         [](UserInfo& r) {
             r.selectedSkin = 44;
             r.hiddenCapsuleCount = 10;
         },
         [](UserInfo& r) {
             r.selectedSkin = 43;
             r.hiddenCapsuleCount = 10;
         }},
        {1,
         [](UserInfo& r) {
             r.selectedSkin = 44;
             r.hiddenCapsuleCount = 11;
         },
         [](UserInfo& r) {
             r.selectedSkin = 44;
             r.hiddenCapsuleCount = 9;
         }},
        {2,
         [](UserInfo& r) {
             r.pushLapHistory(8);
             r.pushLapHistory(16);
         },
         [](UserInfo& r) {
             // The 5 between them spoils the pair: 16 must come directly after 8. Older entries
             // before the pair do no harm, and the reverse order does not count.
             r.pushLapHistory(8);
             r.pushLapHistory(5);
             r.pushLapHistory(16);
         }},
        {2,
         [](UserInfo& r) {
             r.pushLapHistory(3);
             r.pushLapHistory(8);
             r.pushLapHistory(16);
         },
         [](UserInfo& r) {
             r.pushLapHistory(16);
             r.pushLapHistory(8);
         }},
        {3, [](UserInfo& r) { r.coins = 999; }, [](UserInfo& r) { r.coins = 1000; }},
        {4,
         [](UserInfo& r) {
             r.selectedSkin = 20;
             r.runScore = 1916;
         },
         [](UserInfo& r) {
             r.selectedSkin = 20;
             r.runScore = 1915;
         }},
        {5,
         [](UserInfo& r) {
             r.selectedSkin = 39;
             r.runScore = 10000;
         },
         [](UserInfo& r) {
             r.selectedSkin = 38;
             r.runScore = 50000;
         }},
        {6,
         [](UserInfo& r) {
             // With bits 0 to 24 of each word counted, these hold 25, 23 and 1 skins, 49 in all.
             // The miss drops skin 50, bit 0 of word 2, and has 48. The bits above 24 stand for no
             // skin and must stay out of the count.
             r.unlockedSkinWords = {0x3FFFFFFu, 0x67FFFFFu, 0xE000001u};
         },
         [](UserInfo& r) {
             r.unlockedSkinWords = {0x3FFFFFFu, 0x67FFFFFu, 0xE000000u};
         }},
        {7,
         [](UserInfo& r) {
             r.selectedSkin = 51;
             r.runJumpCount = 28;
         },
         [](UserInfo& r) {
             r.selectedSkin = 51;
             r.runJumpCount = 29;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        for (bool met : {true, false}) {
            UserInfo record;
            record.init();
            (met ? c.meet : c.miss)(record);
            // Copied after the set-up, because the rows for condition 6 replace the words
            // themselves.
            const auto words = record.unlockedSkinWords;
            record.setHiddenSkinUnlockCond(c.condition);
            EXPECT_EQ(record.isHiddenConditionMet(c.condition), met);
            // Masks out the bit under test and expects the rest to equal the starting word, so a
            // condition that sets a neighbour's bit fails here.
            EXPECT_EQ(record.hiddenConditionWord & ~(1u << c.condition), 0x2A000000u) << "no other bit";
            EXPECT_EQ(record.unlockedSkinWords, words) << "a condition never unlocks the skin itself";
        }
    }
    // Conditions run from 0 to 7. Ids on either side are ignored, which also avoids a shift by a
    // negative amount.
    info.setHiddenSkinUnlockCond(8);
    info.setHiddenSkinUnlockCond(-1);
    EXPECT_EQ(info.hiddenConditionWord, 0x2A000000u);
}

TEST_F(RecordTest, LikingSetsConditionZero)
{
    info.setLiked(0);
    EXPECT_FALSE(info.isHiddenConditionMet(0));
    info.setLiked(1);
    EXPECT_EQ(info.liked, 1);
    EXPECT_TRUE(info.isHiddenConditionMet(0));
    info.setLiked(0);
    EXPECT_TRUE(info.isHiddenConditionMet(0)) << "a met condition stays met";
}

// --- random skin choices ---

std::map<int, int> tierCounts(UserInfo& record, int draws)
{
    std::map<int, int> tiers;
    for (int i = 0; i < draws; ++i) {
        int skin = record.getRandomSkinAmongNotHiddenForDraw();
        EXPECT_GE(skin, 1);
        EXPECT_LE(skin, 52);
        // A drawn skin with no catalogue entry is left out of the tally, so the loop never follows
        // a null pointer.
        const SkinInfo* skinEntry = skinInfo(skin);
        if (skinEntry) ++tiers[skinEntry->drawTier];
    }
    return tiers;
}

TEST_F(RecordTest, DrawOddsFollowTheUnlockedCount)
{
    const int draws = 4000;
    // Skin 0 and the golden fish: never tier 3, tiers 1 and 2 alike.
    auto two = tierCounts(info, draws);
    // Reading a missing tier from the map inserts 0, so no separate lookup is needed. The
    // tolerance below is 200 on 2000, about six standard deviations for 4000 independent draws,
    // which keeps chance failures rare.
    EXPECT_EQ(two[3], 0);
    EXPECT_NEAR(two[1], draws / 2, draws / 20);

    // Clears the bit directly, leaving one unlocked skin; with a count of one each draw lands in
    // tier 1.
    info.unlockedSkinWords[2] &= ~(1u << kGoldenFishWordBit); // only skin 0
    auto one = tierCounts(info, draws);
    EXPECT_EQ(one[1], draws);

    unlockRange(1, 52); // everything drawable: a draw still gives a (owned) skin
    auto all = tierCounts(info, draws);
    // With 53 skins unlocked the expected shares are 1000, 1400 and 1600 of 4000, each within 160.
    EXPECT_NEAR(all[1], draws * 25 / 100, draws / 25);
    EXPECT_NEAR(all[2], draws * 35 / 100, draws / 25);
    EXPECT_NEAR(all[3], draws * 40 / 100, draws / 25);
}

TEST_F(RecordTest, LockedDrawKeepsToLockedSkinsAndMayFindNone)
{
    // Lock only the tier-1 skins: rolls of 70 and above find no locked tier 2 or 3.
    unlockRange(1, 52);
    std::vector<int> tierOne;
    for (int skin = 1; skin <= 52; ++skin) {
        if (skinInfo(skin)->drawTier == 1) {
            // Locks the skin again by clearing its bit; for skin 52 that is bit 2 of word 2.
            info.unlockedSkinWords[static_cast<std::size_t>(skin / 25)] &= ~(1u << (skin % 25));
            tierOne.push_back(skin);
        }
    }
    int none = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        int skin = info.getRandomSkinAmongLocked();
        if (skin == -1) {
            ++none;
            continue;
        }
        EXPECT_TRUE(info.isLockedSkin(skin) && skinInfo(skin)->drawTier == 1) << skin;
    }
    // About 900 of 3000 draws find nothing, so a roll for tier 2 or 3 does not fall back to a
    // locked tier-1 skin.
    EXPECT_NEAR(none, draws * 30 / 100, draws / 25);

    // Only tier 2 locked: rolls of 90 and above find no locked tier-3 skin.
    unlockRange(1, 52);
    for (int skin = 1; skin <= 52; ++skin) {
        if (skinInfo(skin)->drawTier == 2)
            info.unlockedSkinWords[static_cast<std::size_t>(skin / 25)] &= ~(1u << (skin % 25));
    }
    none = 0;
    for (int i = 0; i < draws; ++i) {
        int skin = info.getRandomSkinAmongLocked();
        if (skin == -1) {
            ++none;
            continue;
        }
        EXPECT_EQ(skinInfo(skin)->drawTier, 2) << skin;
    }
    // About 300 draws find nothing here, not 2400: a roll below 70 finds no locked tier-1 skin and
    // goes on to tier 2. The search moves up the tiers but not down.
    EXPECT_NEAR(none, draws * 10 / 100, draws / 40);

    unlockRange(1, 52);
    // Skins such as 53 and 60 are still locked, but the draw does not consider them.
    EXPECT_EQ(info.getRandomSkinAmongLocked(), -1);
}

TEST_F(RecordTest, RandomSkinModeAlternatesBetweenTheTwoStartingSkins)
{
    info.selectedSkin = 1;
    for (int run = 0; run < 6; ++run) {
        const int next = info.getRandomSkinAmongUnlockedWithoutPrevious();
        // Results are index plus one, so the golden fish is kGoldenFishSkin + 1. With two skins
        // and the worn one excluded a single choice remains, which makes the random call
        // predictable. The method leaves selectedSkin alone; the check relies on that, since it
        // reads the field after the call.
        EXPECT_EQ(next, info.selectedSkin == 1 ? kGoldenFishSkin + 1 : 1);
        info.selectedSkin = next;
    }
    info.unlockedSkinWords[2] &= ~(1u << kGoldenFishWordBit);
    info.selectedSkin = 1;
    EXPECT_EQ(info.getRandomSkinAmongUnlockedWithoutPrevious(), 1) << "no other skin";
}

TEST_F(RecordTest, ARunWearsTheSelectedSkinOnlyWhenItIsAnUnlockedSkin)
{
    info.unlockSkinAt(12);
    // 13 means skin 12, just unlocked, and 62 the golden fish. 14 and 63 point at locked skins, 0
    // and -4 lie below the first and 500 beyond the last; all of them fall back to skin 0.
    const struct {
        int selectedSkin;
        int skin;
    } cases[] = {{13, 12}, {62, 61}, {1, 0}, {0, 0}, {-4, 0}, {14, 0}, {63, 0}, {500, 0}};
    for (const auto& c : cases) {
        info.selectedSkin = c.selectedSkin;
        EXPECT_EQ(info.getSkinIndexForRun(), c.skin) << c.selectedSkin;
    }
}

// --- the free-gift timer ---

TEST_F(RecordTest, GiftTimerReadsBothClocks)
{
    const double wall0 = env.clock.wallSeconds();
    const double boot0 = env.clock.bootSeconds();
    // The wait is 21600 seconds. After 3661 seconds 17939 are left, which is 4:58 with the seconds
    // dropped. Boot time 4800 against wall time 3600 leaves 16800, or 4:40. A clock wound back by
    // 600 leaves 22200, or 6:10, so the rest is not capped at six hours.
    const struct {
        const char* name;
        double wallLater;
        double bootLater; // absolute boot-clock reading
        int hours;
        int minutes;
    } cases[] = {
        {"just taken", 0, boot0, 6, 0},
        {"an hour later", 3600, boot0 + 3600, 5, 0},
        {"61 minutes and one second later", 3661, boot0 + 3661, 4, 58},
        {"half a minute left counts as ready", 21570, boot0 + 21570, 0, 0},
        {"long past", 30000, boot0 + 30000, 0, 0},
        {"wall clock a day ahead, boot clock an hour", 86400 + 3600, boot0 + 3600, 5, 0},
        {"wall clock set back a day, boot clock an hour", -86400 + 3600, boot0 + 3600, 5, 0},
        {"clocks close together: the larger counts", 3600, boot0 + 3600 + 1200, 4, 40},
        {"after a reboot the wall clock counts", 7200, 100, 4, 0},
        {"after a reboot with the clock wound back", -600, 10, 6, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both stamps are written again from the same starting readings, so no row depends on the
        // one before it.
        info.giftWallTime = static_cast<int>(wall0);
        info.giftUptime = static_cast<float>(boot0);
        env.clock.setWall(wall0 + c.wallLater);
        env.clock.setBoot(c.bootLater);
        // -9 is no possible answer, so a call that left an output unwritten would be noticed.
        int hours = -9, minutes = -9;
        info.getRestGiftTime(hours, minutes);
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(minutes, c.minutes);
    }
    // A negative uptime means that no wait is running. The clocks still hold the last row's
    // readings, which gave 6:10, so the zeros come from this mark alone.
    info.giftUptime = -1.0f;
    int hours = -9, minutes = -9;
    info.getRestGiftTime(hours, minutes);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(minutes, 0);
}

TEST_F(RecordTest, GiftTimerWithoutABootClockUsesTheWallClock)
{
    engine::Host::install(nullptr); // no host: the boot clock reads 0
    info.giftWallTime = static_cast<int>(env.clock.wallSeconds());
    // 0 is below the stored 5000, so it looks like a reboot and the wall clock decides: 21600 -
    // 1800 = 19800 seconds, or 5:30.
    info.giftUptime = 5000.0f;
    env.clock.advance(1800);
    int hours = 0, minutes = 0;
    info.getRestGiftTime(hours, minutes);
    EXPECT_EQ(hours, 5);
    EXPECT_EQ(minutes, 30);
}

} // namespace
} // namespace gillwick

/*
 * Checks how the player's record goes into the key-value store and comes back. A record is encoded
 * as a line of digits, scrambled and stored under kDataKey, while the SHA-256 digest of the
 * unscrambled line goes under kHashKey; a reader takes the fields only if the two agree. Tests
 * fill a record or encode a line by hand, store it, and read it with a new UserInfo, as the next
 * launch would. The store is a single shared object, so what one step leaves there is what the
 * next read finds.
 */
#include "game/data/SaveFormat.h"
#include "game/data/Sha256.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/data/UserInfoListener.h"

#include "data/RecordTestSupport.h"
#include "support/AllDescriptorsTaken.h"

#include "engine/base/Random48.h"
#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace gillwick {
namespace {

namespace sf = saveformat;
using testing::RecordEnvironment;

// Gives each test an initialised record that has read nothing yet, so the test can first prepare
// the store or the record's fields.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { info.init(); }

    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    static std::string data() { return store().getStringForKey(kDataKey); }
    static std::string hash() { return store().getStringForKey(kHashKey); }

    // Puts a record of any version into the store, as that version's writer would have.
    static void storeVersion(const StoredRecord& record, int version, long seed = 3)
    {
        // A generator of its own with a fixed seed makes the same filler digits on every run and
        // leaves the game's shared generator untouched.
        engine::Random48 random;
        random.seed(seed);
        std::string line = sf::encodeLine(record, version, random);
        std::string scrambled = line;
        sf::scramble(scrambled, version);
        store().setStringForKey(kDataKey, scrambled);
        // The digest is taken from the line before scrambling. One taken from the scrambled text
        // is refused, as a case further down shows.
        store().setStringForKey(kHashKey, Sha256::hexDigest(line));
    }
    static std::string unscrambled(int version)
    {
        std::string line = data();
        // Scrambling is its own inverse for a given version, so the call that hides the line also
        // restores it. With another version's number the digits would not come back.
        sf::scramble(line, version);
        return line;
    }

    // What a new process makes of the store.
    std::unique_ptr<UserInfo> relaunch()
    {
        // This reads the store as it is held in memory; call env.reloadStore() first when the file
        // itself must be read. The read can also write, since versions 106 and 107 are stored
        // again as 110.
        auto record = std::make_unique<UserInfo>();
        record->init();
        record->readUserData();
        return record;
    }

    // Declared before the record, so the store file, clock and host are in place when the record
    // is built and are still there when it is destroyed.
    RecordEnvironment env;
    UserInfo info;
};

TEST_F(StorageTest, AStoreOfProgressKeepsTheRecordAndLeavesTheGamesRandomSequenceAlone)
{
    // One draw after seeding moves the state off its starting point, so a store that merely
    // reseeded the shared generator with the same number would still be noticed.
    auto& random = engine::Random48::getInstance();
    random.seed(11);
    random.next();
    const std::uint64_t before = random.state();
    info.coins = 321;
    info.bestScore = 4567;
    ASSERT_TRUE(info.storeProgress());
    EXPECT_EQ(random.state(), before) << "the game draws next what it would have drawn without the store";

    auto read = relaunch();
    EXPECT_EQ(static_cast<int>(read->coins), 321);
    EXPECT_EQ(static_cast<int>(read->bestScore), 4567);
}

TEST_F(StorageTest, ANewPlayersFirstSaveIsA164CharacterLine)
{
    EXPECT_TRUE(data().empty());
    // Reading an empty store is what marks a first-time user and reports level 1. A record that is
    // present but refused does not set that mark.
    info.readUserData();
    EXPECT_TRUE(info.firstTimeUser);
    EXPECT_FALSE(info.tutorialSeen);
    EXPECT_EQ(env.host.userLevels().back(), 1);

    ASSERT_TRUE(info.saveUserData());
    EXPECT_EQ(data().size(), 164u);
    const std::string line = unscrambled(sf::kVersion203);
    // Scrambling changes characters but not the length, so the stored text and the plain line have
    // the same size.
    EXPECT_EQ(line.size(), 164u);
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(hash(), Sha256::hexDigest(line));
    EXPECT_EQ(hash().size(), 64u);
    EXPECT_EQ(info.getUserDataFormat(), sf::kVersion203);
}

TEST_F(StorageTest, TwoSavesDifferInFillersAndBothReadBackEqual)
{
    info.coins = 57;
    info.playCount = 12;
    info.bestScore = 4000;
    info.unlockSkinAt(17);
    info.giftUptime = 4321.0f;
    info.giftWallTime = 1'699'990'000;
    ASSERT_TRUE(info.saveUserData());
    const std::string firstData = data(), firstHash = hash();
    env.clock.advance(1); // the writer reseeds from the wall clock
    ASSERT_TRUE(info.saveUserData());
    EXPECT_NE(data(), firstData);
    EXPECT_NE(hash(), firstHash);

    const StoredRecord expected = info.toStoredRecord();
    auto second = relaunch();
    EXPECT_EQ(second->toStoredRecord(), expected);
    // Data and hash go back as a pair; the first data beside the second hash would fail the digest
    // check and read as no record.
    store().setStringForKey(kDataKey, firstData);
    store().setStringForKey(kHashKey, firstHash);
    auto first = relaunch();
    EXPECT_EQ(first->toStoredRecord(), expected);
    EXPECT_TRUE(first->tutorialSeen);
    EXPECT_FALSE(first->firstTimeUser);
}

TEST_F(StorageTest, EveryPersistentFieldSurvivesANewProcess)
{
    info.soundMuted = 1;
    info.playCount = 321;
    info.bestScore = 98765;
    info.totalScore = 1'234'567;
    // Each slot gets a different count, so slots swapped between writing and reading would show.
    for (int i = 0; i < 7; ++i)
        info.deathCounts[static_cast<std::size_t>(i)] = i + 1;
    info.bestReachedCount = 3;
    info.launchCount = 4;
    info.hiddenCapsuleCount = 2;
    info.titlePoster = 12;
    info.coins = 456;
    info.unlockSkinAt(30);
    info.unlockSkinAt(55);
    info.rated = 1;
    info.setLiked(1);
    info.notificationsOn = 0;
    info.setAchievementInfoWithType(kAchievementFirstRun);
    // The field is the skin number plus one, with 0 meaning random mode: 31 stands for skin 30,
    // unlocked above. A locked choice would come back as random mode and fail the check below.
    info.selectedSkin = 31;
    info.giftWallTime = 1'700'000'100;
    info.giftUptime = 777.0f;
    info.firstUserOfferStep = 6;
    info.offerRotation = 4;
    ASSERT_TRUE(info.saveUserData());
    env.reloadStore(); // from the file, not the store's memory

    auto read = relaunch();
    EXPECT_EQ(read->toStoredRecord(), info.toStoredRecord());
    EXPECT_FALSE(read->randomSkinMode);
    EXPECT_TRUE(read->bannerQueue.empty()) << "stored achievements bring no banner";
}

TEST_F(StorageTest, ARecordThatCannotBeOpenedIsNotWrittenOverByANewPlayer)
{
    info.coins = 5000;
    info.playCount = 40;
    ASSERT_TRUE(info.saveUserData());
    const StoredRecord stored = info.toStoredRecord();
    // The raw bytes are kept because the file must stay exactly as it was, not merely decode to an
    // equal record.
    std::ifstream before(env.storeFile(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(before), std::istreambuf_iterator<char>()};

    // Without this the launch would be served from memory and would never need to open the file.
    env.reloadStore();
    std::unique_ptr<UserInfo> launched;
    {
        // The descriptors are held only within this block. By the time of the save below files can
        // be opened again, so that save fails because the store remembers its unreadable state,
        // not because descriptors are short.
        testing_support::AllDescriptorsTaken taken; // the launch's read meets "too many open files"
        launched = relaunch();
    }
    EXPECT_EQ(launched->coins, 0) << "nothing could be read";
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Unreadable);
    launched->coins = 3;
    EXPECT_FALSE(launched->saveUserData()) << "the failure says so";

    std::ifstream after(env.storeFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()), bytes);
    // Loading the file again replaces the unreadable state, after which the record is found as it
    // was.
    env.reloadStore();
    EXPECT_EQ(relaunch()->toStoredRecord(), stored) << "the next launch finds the player's record";
}

TEST_F(StorageTest, AnEditedRecordIsIgnored)
{
    info.coins = 5000;
    ASSERT_TRUE(info.saveUserData());
    const std::string goodHash = hash();
    // The first, a middle and the last of the 64 digits, so a comparison that covers only part of
    // the hash would be caught.
    for (std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{63}}) {
        SCOPED_TRACE(at);
        std::string edited = goodHash;
        // The replacement is still a hex digit and always differs from the old one, so the hash
        // stays well formed but wrong.
        edited[at] = edited[at] == '0' ? '1' : '0';
        store().setStringForKey(kHashKey, edited);
        auto read = relaunch();
        EXPECT_EQ(read->getUserDataFormat(), sf::kNoVersion);
        EXPECT_EQ(read->coins, 0);
        // A refused record is not treated as a new player, unlike an empty store, and it does not
        // mark the tutorial as seen either.
        EXPECT_FALSE(read->firstTimeUser);
        EXPECT_FALSE(read->tutorialSeen);
    }
}

TEST_F(StorageTest, NothingStoredCanUpsetTheReader)
{
    const struct {
        const char* name;
        // The binary case passes its length of 4, because a string built from the literal alone
        // would end at the zero byte.
        std::string data;
        std::string hash;
    } cases[] = {
        {"empty hash", "0100000", ""},
        {"garbage", "not a record at all", Sha256::hexDigest("not a record at all")},
        {"huge", std::string(100000, '7'), Sha256::hexDigest(std::string(100000, '7'))},
        {"hash of the scrambled text", "0100000", Sha256::hexDigest("0100000")},
        {"binary", std::string("\x01\xff\x00\x80", 4), std::string(64, 'f')},
        {"long hash", "123", std::string(5000, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().setStringForKey(kDataKey, c.data);
        store().setStringForKey(kHashKey, c.hash);
        auto read = relaunch();
        EXPECT_EQ(read->toStoredRecord(), StoredRecord{});
        EXPECT_FALSE(read->firstTimeUser);
    }
    // A line whose digest matches but which is too short for its version.
    for (int version : sf::kVersions) {
        SCOPED_TRACE(version);
        engine::Random48 random;
        std::string line = sf::encodeLine(StoredRecord{}, version, random);
        // The digit is dropped before scrambling and hashing, so the digest still agrees and only
        // the length can give the line away: 163 characters instead of 164 for version 203.
        line.pop_back();
        std::string scrambled = line;
        sf::scramble(scrambled, version);
        store().setStringForKey(kDataKey, scrambled);
        store().setStringForKey(kHashKey, Sha256::hexDigest(line));
        auto read = relaunch();
        EXPECT_EQ(read->getUserDataFormat(), sf::kNoVersion);
        EXPECT_EQ(read->toStoredRecord(), StoredRecord{});
    }
}

// What the record's play count was each time the read reported a user level.
class LevelReports final : public UserInfoListener {
public:
    // Registration is with the class and not with one record, and it ends with this object. The
    // record is held by reference and must live longer than the listener.
    explicit LevelReports(const UserInfo& record) : record_(record) { UserInfo::addListener(this); }
    ~LevelReports() override { UserInfo::removeListener(this); }
    void onUserLevel(int) override { playCountAtReport.push_back(record_.playCount); }
    std::vector<int> playCountAtReport;

private:
    const UserInfo& record_;
};

TEST_F(StorageTest, EachVersionMarksTheReaderAsItShould)
{
    StoredRecord stored;
    // Any count but 0 would do: the listener then sees 0 if the report comes before the fields are
    // taken, and 40 if it comes after.
    stored.playCount = 40;
    stored.unlockedSkinWords[0] |= 1u << 5;
    // Versions up to 110 read as a first-time user who has not seen the tutorial, and report level
    // 1 even with 40 plays stored. Versions 201 and 203 read as a returning player and report
    // nothing.
    const struct {
        int version;
        bool firstTimeUser;
        bool tutorialSeen;
        std::vector<long long> userLevels; // reported by the read, before it takes any field
        int storedAfter;
    } cases[] = {
        {sf::kVersion106, true, false, {1}, sf::kVersion110},
        {sf::kVersion107, true, false, {1}, sf::kVersion110},
        {sf::kVersion110, true, false, {1}, sf::kVersion110},
        {sf::kVersion201, false, true, {}, sf::kVersion201},
        {sf::kVersion203, false, true, {}, sf::kVersion203},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        storeVersion(stored, c.version);
        auto read = std::make_unique<UserInfo>();
        read->init();
        // Drops the calls from earlier cases and from init, so only those made by the read are
        // compared.
        env.host.calls.clear();
        // Declared after the record it watches, so it is removed and destroyed first.
        LevelReports reports(*read);
        read->readUserData();
        EXPECT_EQ(read->firstTimeUser, c.firstTimeUser);
        EXPECT_EQ(read->tutorialSeen, c.tutorialSeen);
        EXPECT_EQ(read->playCount, 40);
        EXPECT_EQ(env.host.userLevels(), c.userLevels);
        // Builds one 0 for each expected report: {0} for version 106, an empty list for 201.
        EXPECT_EQ(reports.playCountAtReport, std::vector<int>(c.userLevels.size(), 0));
        EXPECT_EQ(read->getUserDataFormat(), c.storedAfter) << "106 and 107 migrate to 110 at once";
    }
}

TEST_F(StorageTest, MigratedRecordKeepsItsValues)
{
    StoredRecord stored;
    stored.soundMuted = 1;
    stored.playCount = 77;
    stored.bestScore = 3000;
    stored.achievementFlags = kAchievementFirstRun | kAchievementFiveLaunches;
    stored.launchCount = 9;
    stored.titlePoster = 10;
    storeVersion(stored, sf::kVersion107);
    auto read = relaunch();
    ASSERT_EQ(read->getUserDataFormat(), sf::kVersion110);
    // The first launch migrated the record and wrote it as 110; this second one reads what the
    // migration wrote, so a value lost on the way would show here.
    auto again = relaunch();
    EXPECT_EQ(again->playCount, 77);
    EXPECT_EQ(again->bestScore, 3000);
    EXPECT_EQ(again->launchCount, 9);
    EXPECT_EQ(again->soundMuted, 1);
    EXPECT_EQ(again->achievementFlags, stored.achievementFlags);
    EXPECT_EQ(again->unlockedSkinWords, kDefaultSkinWords);
    // Migration stops at 110, a version that itself reads as a first-time user, so the mark comes
    // back on each launch until a newer format is saved.
    EXPECT_TRUE(again->firstTimeUser);
}

TEST_F(StorageTest, ALockedOrZeroStoredSkinTurnsRandomModeOn)
{
    // The stored number is the skin plus one. 6 is skin 5, which is locked; 1 is skin 0; 62 is
    // skin 61, the golden fish that every read unlocks; 63 and 999 name no skin in the catalogue.
    const struct {
        int selectedSkin;
        bool random;
    } cases[] = {{6, true}, {0, true}, {1, false}, {62, false}, {63, true}, {999, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selectedSkin);
        StoredRecord stored;
        stored.selectedSkin = c.selectedSkin;
        storeVersion(stored, sf::kVersion203);
        auto read = relaunch();
        EXPECT_EQ(read->randomSkinMode, c.random);
        EXPECT_EQ(read->selectedSkin, c.random ? 0 : c.selectedSkin);
    }
    // While the mode is on, the stored skin is 0 whatever the run wore.
    auto read = relaunch();
    // The store still holds the last case, 999, so this record is in random mode. Saving resets
    // the field in memory too, not just the stored copy.
    read->selectedSkin = 1;
    ASSERT_TRUE(read->saveUserData());
    EXPECT_EQ(read->selectedSkin, 0);
    EXPECT_TRUE(relaunch()->randomSkinMode);
}

TEST_F(StorageTest, GiftTimesOfNeverReadBackAsMinusOne)
{
    ASSERT_TRUE(info.saveUserData());
    const std::string line = unscrambled(sf::kVersion203);
    // The character at each field's start is skipped, and the two after it are 99 when the time
    // was never set. These offsets belong to the version 203 layout and must move with it.
    EXPECT_EQ(line.substr(133 + 1, 2), "99");
    EXPECT_EQ(line.substr(145 + 1, 2), "99");
    auto read = relaunch();
    EXPECT_EQ(read->giftUptime, -1.0f);
    EXPECT_EQ(read->giftWallTime, -1);

    // An uptime of 0 is a real time and must not be confused with never, which is -1.
    info.giftUptime = 0.0f;
    info.giftWallTime = 1'700'000'000;
    ASSERT_TRUE(info.saveUserData());
    read = relaunch();
    EXPECT_EQ(read->giftUptime, 0.0f);
    EXPECT_EQ(read->giftWallTime, 1'700'000'000);
}

TEST_F(StorageTest, Version110WordOneBitZeroIsSkin65)
{
    // Build the old-numbered words by hand: stored word 1 = markers + bit 0.
    engine::Random48 random;
    std::string line = sf::encodeLine(StoredRecord{}, sf::kVersion110, random);
    const int w = 1;
    // The replacement is padded to ten digits so the line keeps its length. The markers 0x6000000
    // are 100663296, and bit 0 makes it 100663297.
    line.replace(98 + w, 10, "0100663297"); // 0x6000001
    std::string scrambled = line;
    sf::scramble(scrambled, sf::kVersion110);
    store().setStringForKey(kDataKey, scrambled);
    store().setStringForKey(kHashKey, Sha256::hexDigest(line));

    auto read = relaunch();
    EXPECT_FALSE(read->isLockedSkin(65));
    EXPECT_TRUE(read->isLockedSkin(25));
    EXPECT_FALSE(read->isLockedSkin(kGoldenFishSkin)) << "every reader sets the golden fish";
    // The unlock is moved, not copied: bit 0 is clear again in word 1 and only the two markers,
    // bits 25 and 26, remain.
    EXPECT_EQ(read->unlockedSkinWords[1], 0x6000000u);
}

TEST_F(StorageTest, CountersKeepTheirLastDigits)
{
    // Counters too large for their fields lose their leading digits: 123456 deaths come back as
    // 23456, and 10004 launches as 4. The best score is capped instead, because cutting digits
    // could turn a high score into a low one.
    info.launchCount = 10'004;
    info.deathCounts[6] = 123'456;
    info.bestReachedCount = 1'001;
    info.totalScore = 2'000'000'000;
    info.bestScore = 1'500'000;
    ASSERT_TRUE(info.saveUserData());
    auto read = relaunch();
    EXPECT_EQ(read->launchCount, 4);
    EXPECT_EQ(read->deathCounts[6], 23'456);
    EXPECT_EQ(read->bestReachedCount, 1);
    EXPECT_EQ(read->totalScore, 2'000'000'000);
    EXPECT_EQ(read->bestScore, sf::kMaxStoredBestScore) << "kept at the largest value its field holds";
    EXPECT_EQ(read->playCount, 0) << "no field spilled into another";
}

TEST_F(StorageTest, ReadingMergesIntoTheCurrentRecord)
{
    StoredRecord stored;
    stored.bestScore = 400;
    stored.coins = 30;
    stored.totalScore = 1000;
    stored.titlePoster = 3;
    stored.deathCounts[0] = 7; // achievement 15's threshold, its flag not stored
    storeVersion(stored, sf::kVersion203);

    // Fields merge in different ways: the best score keeps the higher value, coins and total score
    // are added (12 + 30 = 42, 1 + 1000 = 1001), and the title poster is replaced. Reading the
    // same store twice into one record would therefore add its coins twice.
    info.bestScore = 500;
    info.coins = 12;
    info.totalScore = 1;
    info.readUserData();
    EXPECT_EQ(info.bestScore, 500) << "a lower stored best does not replace";
    EXPECT_EQ(info.coins, 42);
    EXPECT_EQ(info.totalScore, 1001);
    EXPECT_EQ(info.titlePoster, 3);
    // The read works this achievement out from the death count. Because it is newly earned it
    // queues a banner, which achievements already stored as flags do not.
    EXPECT_TRUE(info.isAchievementUnlocked(15));
    EXPECT_EQ(info.bannerQueue.front(), 15);

    stored.bestScore = 900;
    storeVersion(stored, sf::kVersion203);
    // A new record is needed because the first one has already merged the stored values.
    UserInfo other;
    other.init();
    other.bestScore = 500;
    other.readUserData();
    EXPECT_EQ(other.bestScore, 900);
}

TEST_F(StorageTest, StoredBytesArePrintableAndSurviveTheStoreFile)
{
    info.coins = 123;
    ASSERT_TRUE(info.saveUserData());
    // Bytes from 0x20 to 0x7f are single-byte characters in UTF-8 as well, so the text needs no
    // re-encoding on its way through the file.
    for (unsigned char c : data()) {
        EXPECT_GE(c, 0x20);
        EXPECT_LT(c, 0x80);
    }
    const std::string before = data();
    env.reloadStore();
    EXPECT_EQ(data(), before);
    EXPECT_EQ(relaunch()->coins, 123);
}

TEST_F(StorageTest, EveryStoreIsAnnouncedAndToldInTheTraceWithWhatItStored)
{
    const std::string path = (env.folder / "trace.jsonl").string();
    ASSERT_TRUE(engine::Trace::open(path));
    info.coins = 75;
    info.bestScore = 4321;
    ASSERT_TRUE(info.saveUserData());
    // The changed coin count makes the second line differ from the first, and with it the digest.
    info.coins = 80;
    ASSERT_TRUE(info.saveUserDataVersion110());
    // Closed before the file is read, so that both saves are complete in it.
    engine::Trace::close();
    std::ifstream in(path);
    std::vector<nlohmann::json> saves;
    std::vector<std::string> digestsBegun;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        // Each store writes two events: "saving" with the digest before the write, then "save"
        // with the values and the outcome.
        if (event["event"] == "saving") digestsBegun.push_back(event["digest"]);
        if (event["event"] == "save") saves.push_back(event);
    }
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0]["event"], "save");
    EXPECT_EQ(saves[0]["version"], 203);
    EXPECT_EQ(saves[0]["coins"], 75);
    EXPECT_EQ(saves[0]["bestScore"], 4321);
    EXPECT_EQ(saves[0]["skins"], info.getNumberOfUnlockedSkin());
    EXPECT_EQ(saves[0]["stored"], "yes");
    EXPECT_EQ(saves[1]["version"], 110);
    // The trace carries only the first 16 of the 64 hex digits. Both saves use the same two keys,
    // so the store now holds the hash of the second.
    EXPECT_EQ(saves[1]["coins"], 80);
    // The digest names what the store holds now.
    EXPECT_EQ(saves[1]["digest"], hash().substr(0, 16));
    EXPECT_NE(saves[0]["digest"], saves[1]["digest"]);
    // Each store is announced with the same digest before it is written.
    EXPECT_EQ(digestsBegun, (std::vector<std::string>{saves[0]["digest"], saves[1]["digest"]}));
}

TEST(StorageHelpers, HashValueAndCutByDigits)
{
    const unsigned char abc[] = {'a', 'b', 'c'};
    // The well-known SHA-256 test value for "abc", which ties the helper to the standard and not
    // just to itself.
    EXPECT_EQ(UserInfo::getHashValue(abc, 3),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A negative length counts as empty input and gives the same digest as a null pointer with
    // length 0.
    EXPECT_EQ(UserInfo::getHashValue(abc, -1), UserInfo::getHashValue(nullptr, 0));
    // The cut keeps the last digits, not the first.
    EXPECT_EQ(UserInfo::cutByDigits(123456, 4), "3456");
}

} // namespace
} // namespace gillwick

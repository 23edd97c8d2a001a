/*
 * Checks the JSON description of the stored player record: once for a record saved through
 * UserInfo, once for an empty store and once for unreadable data. Each test first creates a
 * RecordEnvironment, which points the global store at a private file, and only then touches the
 * record. Comparing the file before and after shows that describing a record leaves it as it was.
 */
#include "game/data/RecordReport.h"
#include "game/data/SaveFormat.h"
#include "game/data/Sha256.h"
#include "game/data/UserInfo.h"

#include "data/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace gillwick {
namespace {

// A file that cannot be opened gives an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RecordReport, DescribesASavedRecordWithoutTouchingTheStore)
{
    testing::RecordEnvironment env;
    UserInfo info;
    info.init();
    info.increaseRunCount(1);
    info.coins = 250;
    info.unlockSkinAt(7);
    info.setAchievementInfoWithType(kAchievementFirstRun);
    ASSERT_TRUE(info.saveUserData());
    const std::string fileBefore = fileText(env.storeFile());
    // Drops the values held in memory, so the report has to come from what was really written to
    // the file.
    env.reloadStore();

    auto report = nlohmann::json::parse(describeStoredRecord(true));
    EXPECT_EQ(report["format"], 203);
    EXPECT_EQ(report["launchCount"], 1);
    EXPECT_EQ(report["coins"], 250);
    EXPECT_EQ(report["titlePoster"], 10);
    // 0 and 61 belong to a new record, as the defaults test below shows; 7 is the one unlocked
    // above.
    EXPECT_EQ(report["unlockedSkins"], nlohmann::json::array({0, 7, 61}));
    EXPECT_EQ(report["achievements"], nlohmann::json::array({9}));
    EXPECT_EQ(report["giftUptime"], -1.0);
    EXPECT_EQ(report["deathCounts"].size(), 7u);
    const std::string line = report["line"];
    EXPECT_EQ(line.size(), 164u);
    EXPECT_EQ(report["hash"], Sha256::hexDigest(line));

    // Without the flag, the raw line and its hash must be absent altogether, not merely null.
    auto plain = nlohmann::json::parse(describeStoredRecord(false));
    EXPECT_FALSE(plain.contains("line"));
    EXPECT_FALSE(plain.contains("hash"));
    EXPECT_EQ(fileText(env.storeFile()), fileBefore);
}

TEST(RecordReport, AMissingOrIgnoredRecordShowsTheDefaults)
{
    testing::RecordEnvironment env;
    auto report = nlohmann::json::parse(describeStoredRecord(true));
    EXPECT_EQ(report["format"], -1);
    EXPECT_TRUE(report["line"].is_null());
    EXPECT_EQ(report["hash"], "");
    EXPECT_EQ(report["unlockedSkins"], nlohmann::json::array({0, 61}));
    EXPECT_EQ(report["notificationsOn"], 1);

    // Puts bytes that form no valid record under both keys. The report must fall back to format
    // -1, as for an empty store, and still be parseable JSON.
    engine::UserDefault::getInstance().setStringForKey(kDataKey, "\x01\x02 junk");
    engine::UserDefault::getInstance().setStringForKey(kHashKey, std::string("\xff\xfe", 2));
    report = nlohmann::json::parse(describeStoredRecord(true));
    EXPECT_EQ(report["format"], -1);
    // The junk was set only in memory, so a file appearing here would mean that making the report
    // had saved the store.
    EXPECT_FALSE(std::filesystem::exists(env.storeFile())) << "nothing is written";
}

} // namespace
} // namespace gillwick

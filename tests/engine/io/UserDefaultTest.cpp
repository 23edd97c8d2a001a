/*
 * Writes key-value pairs through the shared store and reads them back from disk, including after
 * damage and after a failed save. Setting the file path discards what is in memory, even when the
 * path is unchanged, so the tests use it as a reload. Changes reach the disk with flush.
 */
#include "engine/io/UserDefault.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("gillwick-store-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "UserDefault.json").string();
        // The store is shared between tests, so this also drops values an earlier test left in
        // memory.
        store().setFilePath(path);
    }
    void TearDown() override { fs::remove_all(folder); }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    fs::path folder;
    std::string path;
};

TEST_F(UserDefaultTest, KeepsValuesAcrossAReload)
{
    EXPECT_EQ(store().getStringForKey("DATA"), "");
    store().setStringForKey("DATA", "0123456789");
    // The quote, backslash and line break need escaping in JSON, so they check both the writer and
    // the reader.
    store().setStringForKey("HASH", "ab\"c\\d\n");
    store().setIntegerForKey("count", -42);
    store().setBoolForKey("on", true);
    ASSERT_TRUE(store().flush());

    store().setFilePath(path); // drop memory, read the file again
    EXPECT_EQ(store().getStringForKey("DATA"), "0123456789");
    EXPECT_EQ(store().getStringForKey("HASH"), "ab\"c\\d\n");
    EXPECT_EQ(store().getIntegerForKey("count"), -42);
    EXPECT_TRUE(store().getBoolForKey("on"));
    EXPECT_EQ(store().getStringForKey("missing", "fallback"), "fallback");
    // Numeric text is converted on request and read as decimal despite the leading zero, so the
    // default of 7 is not used.
    EXPECT_EQ(store().getIntegerForKey("DATA", 7), 123456789);
    // Text that is not a number gives the default instead of zero.
    EXPECT_EQ(store().getIntegerForKey("HASH", 7), 7);
}

TEST_F(UserDefaultTest, AnUnreadableStoreReadsEmptyAndIsKeptAside)
{
    // The path was set before this file existed, so the test relies on the store reading its file
    // at the first access, not when the path is set.
    std::ofstream(path) << "{ \"DATA\": \"12"; // cut off mid-write by some other program
    EXPECT_EQ(store().getStringForKey("DATA"), "");
    ASSERT_FALSE(store().quarantinedPath().empty());
    std::ifstream kept(store().quarantinedPath());
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{ \"DATA\": \"12");

    // The next save writes a good store; the kept copy stays.
    store().setStringForKey("DATA", "5");
    ASSERT_TRUE(store().flush());
    store().setFilePath(path);
    EXPECT_EQ(store().getStringForKey("DATA"), "5");
    // Just two entries, the new store and the kept copy, so the save left no temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(UserDefaultTest, AFailedFlushLeavesTheOldStore)
{
    store().setStringForKey("DATA", "old");
    ASSERT_TRUE(store().flush());
    // Something in the way of the temporary file makes the write fail, even for root.
    fs::create_directories(path + ".tmp/blocker");
    // A folder that is not empty now has the temporary file's name, so it can be neither opened
    // for writing nor simply replaced.
    store().setStringForKey("DATA", "new");
    EXPECT_FALSE(store().flush());
    // Without this reload the next read could return "new" from memory and say nothing about the
    // file.
    store().setFilePath(path);
    EXPECT_EQ(store().getStringForKey("DATA"), "old");
}

} // namespace

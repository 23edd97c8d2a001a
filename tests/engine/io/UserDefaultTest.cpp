#include "engine/io/UserDefault.h"

#include "support/AllDescriptorsTaken.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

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
        store().setFilePath(path);
    }
    void TearDown() override
    {
        store().setStoredListener(nullptr);
        fs::remove_all(folder);
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    std::string fileText(const fs::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every entry under the folder with its bytes, to show that nothing changed.
    std::vector<std::pair<std::string, std::string>> snapshot() const
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const bool file = entry.symlink_status().type() == fs::file_type::regular;
            entries.emplace_back(entry.path().string(), file ? fileText(entry.path()) : "");
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    fs::path folder;
    std::string path;
};

TEST_F(UserDefaultTest, KeepsValuesAcrossAReload)
{
    EXPECT_EQ(store().getStringForKey("DATA"), "");
    store().setStringForKey("DATA", "0123456789");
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
    EXPECT_EQ(store().getIntegerForKey("DATA", 7), 123456789);
    EXPECT_EQ(store().getIntegerForKey("HASH", 7), 7);
}

TEST_F(UserDefaultTest, AnUnreadableStoreReadsEmptyAndIsKeptAside)
{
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
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(UserDefaultTest, AFailedFlushLeavesTheOldStore)
{
    store().setStringForKey("DATA", "old");
    ASSERT_TRUE(store().flush());
    // Something in the way of the temporary file makes the write fail, even for root.
    fs::create_directories(path + ".tmp/blocker");
    store().setStringForKey("DATA", "new");
    EXPECT_FALSE(store().flush());
    store().setFilePath(path);
    EXPECT_EQ(store().getStringForKey("DATA"), "old");
}

TEST_F(UserDefaultTest, TheStoredListenerHearsOnlyOfWritesThatHappened)
{
    int stored = 0;
    std::string onDisk;
    store().setStoredListener([&] {
        ++stored;
        onDisk = fileText(path); // the file is complete when the listener runs
    });
    store().setStringForKey("DATA", "one");
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(stored, 1);
    EXPECT_NE(onDisk.find("\"one\""), std::string::npos);

    fs::create_directories(path + ".tmp/blocker");
    store().setStringForKey("DATA", "two");
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(stored, 1) << "a failed write is not reported as stored";

    store().setFilePath(path, engine::UserDefault::Access::ReadOnly);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(stored, 1) << "a read-only store writes nothing";
}

TEST_F(UserDefaultTest, OnlyAMissingFileIsANewStore)
{
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Missing);
    EXPECT_EQ(store().loadError(), "");
    EXPECT_TRUE(store().isWritable());
    store().setStringForKey("DATA", "1");
    EXPECT_TRUE(store().flush());
    store().setFilePath(path);
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Loaded);
}

TEST_F(UserDefaultTest, AStoreThatCannotBeReadIsNeverWrittenOver)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> arrange; // leaves something at `path`
        bool descriptorsTaken;                           // the read happens with no descriptor free
        const char* reason;
    };
    const Case cases[] = {
        {"too many open files",
         [](const std::string& p) { std::ofstream(p) << R"({"DATA": "the player's record"})"; }, true,
         "Too many open files"},
        {"a folder in the file's place", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         false, "Is a directory"},
        {"a symbolic link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, false,
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.arrange(path);
        const auto before = snapshot();
        store().setFilePath(path);
        {
            std::optional<testing_support::AllDescriptorsTaken> taken;
            if (c.descriptorsTaken) taken.emplace();
            EXPECT_EQ(store().getStringForKey("DATA"), "");
        }
        EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Unreadable);
        EXPECT_NE(store().loadError().find(path), std::string::npos) << store().loadError();
        EXPECT_NE(store().loadError().find(c.reason), std::string::npos) << store().loadError();
        EXPECT_FALSE(store().isWritable());

        // Descriptors are free again: a later save in this process still must not replace the file.
        store().setStringForKey("DATA", "a new player's record");
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(store().quarantinedPath().empty());
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(path) << R"({"DATA": "kept"})";
    store().setFilePath(path);
    EXPECT_EQ(store().getStringForKey("DATA"), "kept") << "setting the path again reads afresh";
    EXPECT_TRUE(store().isWritable());
}

TEST_F(UserDefaultTest, AReadOnlyStoreChangesNothingOnDisk)
{
    std::ofstream(path) << "{ \"DATA\": \"12"; // cut off mid-write
    const auto before = snapshot();
    store().setFilePath(path, engine::UserDefault::Access::ReadOnly);
    EXPECT_EQ(store().getStringForKey("DATA"), "");
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Corrupt);
    EXPECT_NE(store().loadError().find(path), std::string::npos);
    EXPECT_TRUE(store().quarantinedPath().empty());
    store().setStringForKey("DATA", "5");
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(snapshot(), before) << "not moved aside, not replaced";

    fs::remove_all(folder);
    store().setFilePath(path, engine::UserDefault::Access::ReadOnly);
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Missing);
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(fs::exists(folder)) << "not even the folder is made";
    fs::create_directories(folder);
}

} // namespace

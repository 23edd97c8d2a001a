/*
 * Exercises a key-value store kept in a JSON file with a backup beside it: what it reads after
 * damage, when it may write and what it leaves on disk. The store is one shared instance, so a
 * restart is imitated by setting the file path again, which drops the values in memory. The file
 * itself is read later, when the store is asked for something, so tests arrange the files first,
 * then set the path, then ask. Load state, source and damage list describe the latest read.
 * Helpers from the support folder provoke real system errors, and their blocks end before the disk
 * is inspected.
 */
#include "engine/io/UserDefault.h"

#include "support/AllDescriptorsTaken.h"
#include "support/FileSizeLimit.h"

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

// Each test starts with an empty folder and a path where no file exists yet, so the store begins
// without values.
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
        // The listener captures locals of its test by reference, so it must go before another
        // test's flush could call it. The content check would likewise go on judging the stores of
        // later tests.
        store().setStoredListener(nullptr);
        store().setContentCheck(nullptr);
        fs::remove_all(folder);
    }
    // The names in the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to be comparable with
        // a fixed list.
        std::sort(found.begin(), found.end());
        return found;
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    std::string fileText(const fs::path& file) const
    {
        // Binary mode and stream-buffer iterators keep every byte, whitespace included. A file
        // that cannot be opened gives an empty string, just as an empty one does.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every entry under the folder with its bytes, to show that nothing changed.
    std::vector<std::pair<std::string, std::string>> snapshot() const
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Looks at the entry itself and does not follow links: one test leaves a link that
            // points to itself, and resolving it would fail. Folders and links are recorded by
            // name with empty text.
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
    // A quote, a backslash and a newline must all be escaped in JSON, so this value shows that
    // writing and reading undo each other.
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
    // Integers are parsed from the stored text as decimal: "0123456789" loses its leading zero and
    // is not taken as octal. Text that is no number gives the default, 7.
    EXPECT_EQ(store().getIntegerForKey("DATA", 7), 123456789);
    EXPECT_EQ(store().getIntegerForKey("HASH", 7), 7);
}

TEST_F(UserDefaultTest, ADamagedStoreIsMovedAsideUnderTheDateAndTheBackupIsRead)
{
    store().setStringForKey("DATA", "good");
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(fileText(path + ".backup"), fileText(path)) << "each store leaves its backup";

    // The text ends inside a string, so it does not parse; the backup from the flush above still
    // holds "good".
    std::ofstream(path) << "{ \"DATA\": \"12"; // cut off mid-write by some other program
    store().setFilePath(path);
    EXPECT_EQ(store().getStringForKey("DATA"), "good");
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Corrupt);
    EXPECT_EQ(store().source(), engine::UserDefault::Source::Backup);
    ASSERT_EQ(store().damagedFiles().size(), 1u);
    const auto damage = store().damagedFiles()[0]; // a copy: the next read replaces the list
    EXPECT_EQ(damage.file, path);
    EXPECT_NE(damage.why.find("not a key-value store"), std::string::npos) << damage.why;
    // Named by the date: "UserDefault.json.damaged-YYYYMMDD-HHMMSS".
    const std::string prefix = path + ".damaged-";
    ASSERT_EQ(damage.movedTo.rfind(prefix, 0), 0u) << damage.movedTo;
    // Eight digits of date, a dash and six digits of time make 15 characters.
    EXPECT_EQ(damage.movedTo.size(), prefix.size() + 15) << damage.movedTo;
    EXPECT_EQ(fileText(damage.movedTo), "{ \"DATA\": \"12");
    EXPECT_FALSE(fs::exists(path)) << "moved, before anything is written";

    // The next store writes a good store; the kept copy stays. A second damaged store the same
    // second takes a name of its own.
    ASSERT_TRUE(store().flush());
    // This is valid JSON, but an array holds no keys, so it counts as damaged too.
    std::ofstream(path) << "[]";
    store().setFilePath(path);
    EXPECT_EQ(store().getStringForKey("DATA"), "good");
    ASSERT_EQ(store().damagedFiles().size(), 1u);
    EXPECT_NE(store().damagedFiles()[0].movedTo, damage.movedTo);
    EXPECT_EQ(fileText(damage.movedTo), "{ \"DATA\": \"12");
    // The store itself is absent from the three: it was moved aside again and nothing has been
    // flushed since.
    EXPECT_EQ(names().size(), 3u) << "the backup and two damaged copies";
}

TEST_F(UserDefaultTest, TheContentCheckDecidesWhatIsDamaged)
{
    // The check returns the reason for refusing the values; an empty string accepts them.
    store().setContentCheck([](const engine::UserDefault::Values& values) {
        auto it = values.find("DATA");
        return it != values.end() && it->second == "flipped" ? std::string("digest mismatch") : std::string();
    });
    struct Case {
        const char* what;
        const char* store;  // nullptr: no file
        const char* backup; // nullptr: no file
        std::string read;
        engine::UserDefault::LoadState state;
        engine::UserDefault::Source source;
        // How many files the read finds damaged, the backup included.
        std::size_t damaged;
    };
    using State = engine::UserDefault::LoadState;
    using Source = engine::UserDefault::Source;
    const std::string good = R"({"DATA": "good"})";
    const std::string older = R"({"DATA": "older"})";
    const std::string flipped = R"({"DATA": "flipped"})";
    // State tells how the store file fared, source where the values came from, and the two vary
    // independently: a missing store with a good backup is Missing and Backup at once. When the
    // store is good, a refused backup is not counted as damage. The table points into the strings
    // above, which must outlive it.
    const Case cases[] = {
        {"both good", good.c_str(), older.c_str(), "good", State::Loaded, Source::File, 0},
        {"store refused", flipped.c_str(), older.c_str(), "older", State::Corrupt, Source::Backup, 1},
        {"both refused", flipped.c_str(), flipped.c_str(), "", State::Corrupt, Source::None, 2},
        {"store refused, no backup", flipped.c_str(), nullptr, "", State::Corrupt, Source::None, 1},
        {"store gone, backup kept", nullptr, older.c_str(), "older", State::Missing, Source::Backup, 0},
        {"store good, backup refused", good.c_str(), flipped.c_str(), "good", State::Loaded, Source::File, 0},
        {"nothing", nullptr, nullptr, "", State::Missing, Source::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.store) std::ofstream(path) << c.store;
        if (c.backup) std::ofstream(path + ".backup") << c.backup;
        store().setFilePath(path);
        EXPECT_EQ(store().getStringForKey("DATA"), c.read);
        EXPECT_EQ(store().loadState(), c.state);
        EXPECT_EQ(store().source(), c.source);
        ASSERT_EQ(store().damagedFiles().size(), c.damaged);
        std::size_t keptFlipped = 0;
        for (const auto& damage : store().damagedFiles()) {
            EXPECT_NE(damage.why.find("digest mismatch"), std::string::npos) << damage.why;
            // Compares the moved copy's bytes with what was written, so a file reported as moved
            // but lost or altered would not be counted. With both files refused, the sum must
            // reach 2.
            keptFlipped += fileText(damage.movedTo) == flipped ? 1 : 0;
        }
        EXPECT_EQ(keptFlipped, c.damaged) << "every damaged file kept";
        // Damage does not block saving, because the damaged bytes have already been kept under
        // another name. An unreadable store is treated differently.
        EXPECT_TRUE(store().isWritable());
    }
}

TEST_F(UserDefaultTest, AFailedFlushLeavesTheOldStoreAndSaysWhy)
{
    store().setStringForKey("DATA", "old");
    ASSERT_TRUE(store().flush());
    store().setStringForKey("DATA", std::string(1000, 'n'));
    {
        // The 1000-character value cannot fit in 100 bytes, so the write fails partway for a real
        // reason. The block ends the limit before anything else is written.
        testing_support::FileSizeLimit limit(100); // below what the store needs
        EXPECT_FALSE(store().flush());
    }
    EXPECT_NE(store().writeError().find(path), std::string::npos) << store().writeError();
    EXPECT_NE(store().writeError().find("File too large"), std::string::npos) << store().writeError();
    EXPECT_EQ(names(), (std::vector<std::string>{"UserDefault.json", "UserDefault.json.backup"}))
        << "no temporary file is left";
    // Drops the unsaved value from memory, so the next read shows what the disk holds.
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

    store().setStringForKey("DATA", std::string(1000, '2'));
    {
        testing_support::FileSizeLimit limit(100);
        EXPECT_FALSE(store().flush());
    }
    // The count stays at the 1 reached by the first flush, although a new value was waiting to be
    // stored.
    EXPECT_EQ(stored, 1) << "a failed write is not reported as stored";

    store().setFilePath(path, engine::UserDefault::Access::ReadOnly);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(stored, 1) << "a read-only store writes nothing";
}

TEST_F(UserDefaultTest, OnlyAMissingFileIsANewStore)
{
    // Absence is a state of its own without an error text, and writing is allowed because there is
    // nothing to lose.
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
    // In each case something stands at the path but reading it fails, so the store cannot know
    // what a save would destroy. None of these errors may be mistaken for a missing file, which
    // would permit writing.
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
        // Taken before the path is set, so any change made by loading would show up as well as one
        // made by flushing.
        const auto before = snapshot();
        store().setFilePath(path);
        {
            // Optional, so that only the case that asks for it uses up the descriptors. They are
            // released at the end of the block, because the later snapshot has to open files
            // itself.
            std::optional<testing_support::AllDescriptorsTaken> taken;
            if (c.descriptorsTaken) taken.emplace();
            // The read happens in this call and not in setFilePath, which is why the descriptors
            // can be taken after the path is set.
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
        // Unreadable is not Corrupt: the contents were never judged, so nothing is listed as
        // damaged or moved aside.
        EXPECT_TRUE(store().damagedFiles().empty());
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(path) << R"({"DATA": "kept"})";
    // The refusal to write belongs to the failed read, not to the instance, and a new read that
    // succeeds lifts it.
    store().setFilePath(path);
    EXPECT_EQ(store().getStringForKey("DATA"), "kept") << "setting the path again reads afresh";
    EXPECT_TRUE(store().isWritable());
}

TEST_F(UserDefaultTest, AReadOnlyStoreChangesNothingOnDisk)
{
    std::ofstream(path) << "{ \"DATA\": \"12"; // cut off mid-write
    std::ofstream(path + ".backup") << R"({"DATA": "backup"})";
    const auto before = snapshot();
    // With the default access, reading this damaged file would move it aside; read-only access
    // must recover from the backup without touching either file.
    store().setFilePath(path, engine::UserDefault::Access::ReadOnly);
    EXPECT_EQ(store().getStringForKey("DATA"), "backup") << "the backup, read in memory";
    EXPECT_EQ(store().source(), engine::UserDefault::Source::Backup);
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Corrupt);
    EXPECT_NE(store().loadError().find(path), std::string::npos);
    ASSERT_EQ(store().damagedFiles().size(), 1u);
    // The damage is still reported, but an empty name tells that the file stayed where it was.
    EXPECT_EQ(store().damagedFiles()[0].movedTo, "");
    store().setStringForKey("DATA", "5");
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(snapshot(), before) << "not moved aside, not replaced";

    fs::remove_all(folder);
    // Now the folder is gone too. A flush that prepared its target before checking the access
    // would bring the folder back.
    store().setFilePath(path, engine::UserDefault::Access::ReadOnly);
    EXPECT_EQ(store().loadState(), engine::UserDefault::LoadState::Missing);
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(fs::exists(folder)) << "not even the folder is made";
    fs::create_directories(folder);
}

} // namespace

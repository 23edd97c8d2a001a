/*
 * Checks file lookup, bounded reading and atomic writing against a real folder tree under the
 * system's temporary folder. The fixture builds that tree for each test, points the one shared
 * FileUtils instance at it and afterwards puts the old asset root back, because the instance
 * outlives the test. Lookup tests set search paths and read by relative name; the atomic-write and
 * regular-file tests pass full paths to static functions instead.
 */
#include "engine/io/FileUtils.h"

#include "engine/io/AssetReport.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("gillwick-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The name a.png lies in two folders with different text, so the text read back tells
        // which folder was searched first.
        write("iphonehd/a.png", "hd");
        write("iphonehd5/a.png", "hd5");
        write("iphonehd5/sub/b.txt", "sub");
        write("root-only.txt", "root");
        saved = engine::FileUtils::getInstance().getAssetRoot();
        files().setAssetRoot(root.string());
    }
    void TearDown() override
    {
        files().setAssetRoot(saved);
        // Cleared, not restored: the next test starts with no search paths.
        files().setSearchPaths({});
        fs::remove_all(root);
    }
    void write(const std::string& name, const std::string& text)
    {
        // An output stream makes no folders, so the parents must exist before the file is opened.
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    fs::path root;
    std::string saved;
};

TEST_F(FileUtilsTest, SearchesThePathsInOrderThenTheRoot)
{
    // No "iphone" folder exists, and sub/b.txt lies under iphonehd5 alone.
    files().setSearchPaths({"iphonehd5", "iphonehd", "iphone"});
    EXPECT_EQ(files().getStringFromFile("a.png"), "hd5");
    EXPECT_EQ(files().getStringFromFile("sub/b.txt"), "sub");
    EXPECT_EQ(files().getStringFromFile("root-only.txt"), "root");
    files().setSearchPaths({"iphonehd", "iphonehd5"});
    EXPECT_EQ(files().getStringFromFile("a.png"), "hd");
}

TEST_F(FileUtilsTest, MissingFilesReadEmpty)
{
    files().setSearchPaths({"iphonehd5"});
    EXPECT_EQ(files().fullPathForFilename("nothing.png"), "");
    EXPECT_FALSE(files().isFileExist("nothing.png"));
    EXPECT_TRUE(files().getDataFromFile("nothing.png").empty());
    EXPECT_EQ(files().fullPathForFilename(""), "");
    // A folder is not a file.
    EXPECT_EQ(files().fullPathForFilename("sub"), "");
}

// A file past the bound a reader gives (or past any asset's) is refused before a byte of it is
// read, and said, naming it; one within the bound reads whole.
TEST_F(FileUtilsTest, AFileLargerThanTheBoundIsRefusedUnreadAndSaid)
{
    write("sheet.plist", std::string(1000, 'x'));
    // The report is shared state: cleared here so the count below is this test's own, and again at
    // the end for later tests.
    engine::AssetReport::clear();
    // The bound is inclusive: 1000 bytes pass at 1000 and are refused at 999.
    EXPECT_EQ(files().getStringFromFile("sheet.plist", 1000).size(), 1000u);
    EXPECT_TRUE(files().getStringFromFile("sheet.plist", 999).empty());
    EXPECT_TRUE(files().getDataFromFile("sheet.plist", 999).empty());

    // Sparse: a quarter of a gigabyte on disk costs nothing, and reading it would.
    write("huge.atlas", "");
    fs::resize_file(root / "huge.atlas", std::uintmax_t{256} << 20);
    EXPECT_TRUE(files().getDataFromFile("huge.atlas").empty());

    const std::vector<std::string> failures = engine::AssetReport::failures();
    // Three reads were refused, but two of them were of sheet.plist, which is listed once.
    ASSERT_EQ(failures.size(), 2u) << "each file is said once";
    // The 999-byte bound prints as 0.0 because the message gives megabytes to one decimal.
    EXPECT_EQ(failures[0], (root / "sheet.plist").string() + ": it holds more than the 0.0 MB a file of its kind may");
    EXPECT_NE(failures[1].find("huge.atlas: it holds more than the 64.0 MB"), std::string::npos) << failures[1];
    engine::AssetReport::clear();
}

TEST_F(FileUtilsTest, WritesFilesAtomically)
{
    // SetUp makes no "data" folder, so the first write must create it; the second replaces an
    // existing file.
    fs::path target = root / "data" / "store.json";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(target.string(), "one"));
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(target.string(), "two"));
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    // A folder that cannot be written leaves nothing behind and says so, with the system's reason.
    std::string why;
    // Linux lets nobody, root included, create folders under /proc, so this fails under any
    // account.
    EXPECT_FALSE(engine::FileUtils::writeFileAtomically("/proc/gillwick/nope.json", "x", &why));
    EXPECT_EQ(why, "No such file or directory");
}

TEST_F(FileUtilsTest, EachWriteHasATemporaryFileOfItsOwn)
{
    const fs::path target = root / "data" / "store.json";
    // Whatever another writer holds under a temporary name, this write does not meet it.
    fs::create_directories(target.string() + ".tmp/held");
    std::string why;
    // A folder with something in it now stands at store.json.tmp; a write that used that fixed
    // name would fail.
    EXPECT_TRUE(engine::FileUtils::writeFileAtomically(target.string(), "mine", &why)) << why;
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "mine");

    // What a killed writer left goes when the one who may write says so; nothing else does.
    std::ofstream(target.string() + ".tmp-a1B2c3") << "half";
    std::ofstream(root / "data" / "other.json.tmp-a1B2c3") << "another file's";
    engine::FileUtils::removeTemporariesOf(target.string());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(root / "data"))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.json.tmp-a1B2c3", "store.json", "store.json.tmp"}));
}

TEST_F(FileUtilsTest, ReadsOnlyRegularFilesAndNeverWaits)
{
    std::string text;
    EXPECT_EQ(engine::FileUtils::readRegularFile((root / "root-only.txt").string(), text), 0);
    EXPECT_EQ(text, "root");
    EXPECT_EQ(engine::FileUtils::readRegularFile((root / "missing").string(), text), ENOENT);
    EXPECT_EQ(engine::FileUtils::readRegularFile((root / "iphonehd").string(), text), EISDIR);
    const fs::path fifo = root / "fifo";
    // A plain open of a FIFO for reading blocks until a writer comes, so a reader that waited
    // would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(engine::FileUtils::readRegularFile(fifo.string(), text), EINVAL) << "nobody writes it";
    // The first read left "root" in this string; a refused read must not leave it there.
    EXPECT_EQ(text, "");
}

} // namespace

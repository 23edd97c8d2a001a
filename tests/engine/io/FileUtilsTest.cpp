/*
 * Builds a small asset tree in a temporary folder and checks lookup order, missing files and
 * replacing writes against it. The file helper is a shared instance, so the fixture points it at
 * this tree before a test and puts the old root back afterwards.
 */
#include "engine/io/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("gillwick-files-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same id may have left.
        fs::remove_all(root);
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
        // Search paths are emptied, not restored, so later users of the shared instance start with
        // none.
        files().setSearchPaths({});
        fs::remove_all(root);
    }
    void write(const std::string& name, const std::string& text)
    {
        fs::create_directories((root / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(root / name) << text;
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    fs::path root;
    std::string saved;
};

TEST_F(FileUtilsTest, SearchesThePathsInOrderThenTheRoot)
{
    // No "iphone" folder exists in the tree, so a search path that is absent must simply be passed
    // over.
    files().setSearchPaths({"iphonehd5", "iphonehd", "iphone"});
    EXPECT_EQ(files().getStringFromFile("a.png"), "hd5");
    EXPECT_EQ(files().getStringFromFile("sub/b.txt"), "sub");
    EXPECT_EQ(files().getStringFromFile("root-only.txt"), "root");
    files().setSearchPaths({"iphonehd", "iphonehd5"});
    // The same name now gives the other file, so a result remembered from the earlier paths must
    // not be reused.
    EXPECT_EQ(files().getStringFromFile("a.png"), "hd");
}

TEST_F(FileUtilsTest, MissingFilesReadEmpty)
{
    files().setSearchPaths({"iphonehd5"});
    EXPECT_EQ(files().fullPathForFilename("nothing.png"), "");
    EXPECT_FALSE(files().isFileExist("nothing.png"));
    EXPECT_TRUE(files().getDataFromFile("nothing.png").empty());
    // Joined to a search path, an empty name would give the folder itself, which does exist.
    EXPECT_EQ(files().fullPathForFilename(""), "");
    // A folder is not a file.
    EXPECT_EQ(files().fullPathForFilename("sub"), "");
}

TEST_F(FileUtilsTest, WritesFilesAtomically)
{
    // The "data" folder does not exist yet, so the writer has to create it.
    fs::path target = root / "data" / "store.json";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(target.string(), "one"));
    // The second write covers replacing an existing file, not just creating one.
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(target.string(), "two"));
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    // A folder that cannot be written leaves nothing behind and says so.
    EXPECT_FALSE(engine::FileUtils::writeFileAtomically("/proc/gillwick/nope.json", "x"));
}

} // namespace

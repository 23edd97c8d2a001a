// The record as real launches of the game leave it, seen through `gillwick record show`.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real binary as a child process on a data folder of its own and judges it by exit
// status, output and the files it leaves. The folder is not created in SetUp, because several
// tests depend on whether it exists.
class LaunchRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment variable wins, then the test binary if one was configured at build time,
        // then the default path. An empty value counts as unset.
        const char* binary = std::getenv("GILLWICK_BINARY");
#ifdef GILLWICK_TEST_BINARY
        if (!binary || !*binary) binary = GILLWICK_TEST_BINARY;
#endif
        if (!binary || !*binary) binary = GILLWICK_BINARY_PATH;
        binary_ = binary;
        ASSERT_TRUE(fs::exists(binary_)) << binary_;
        // The process id keeps test processes running side by side out of each other's folder.
        // Leftovers of an earlier process with the same id are removed first, so every test starts
        // without a record.
        folder_ = fs::temp_directory_path() / ("gillwick-launch-record-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override
    {
        // With an error code given, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Runs the binary with `args`; its standard output, and the exit status in `status`. Standard
    // error goes to `errors` when it is given.
    std::string run(const std::string& args, int& status, std::string* errors = nullptr) const
    {
        return runIn(folder_, args, status, errors);
    }
    std::string runIn(const fs::path& dataDir, const std::string& args, int& status,
                      std::string* errors = nullptr) const
    {
        // Kept beside the data folder rather than inside it, so that it cannot turn up in a
        // snapshot.
        const fs::path errorFile =
            fs::temp_directory_path() / ("gillwick-launch-record-errors-" + std::to_string(::getpid()));
        // The command goes through the shell: the quotes hold paths with spaces together, while
        // args stays unquoted so that it splits into separate options.
        std::string command = "'" + binary_ + "' " + args + " --data-dir '" + dataDir.string() + "' 2>'" +
                              (errors ? errorFile.string() : std::string("/dev/null")) + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            status = -1;
            return {};
        }
        std::string out;
        std::array<char, 4096> chunk;
        while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
            out.append(chunk.data(), n);
        // This is a wait status, not a plain exit code. Zero does mean a successful exit, but
        // anything else has to be taken apart with WIFEXITED and WEXITSTATUS.
        status = ::pclose(pipe);
        if (errors) {
            *errors = fileBytes(errorFile);
            fs::remove(errorFile);
        }
        return out;
    }
    // A file that is missing or cannot be opened gives an empty string, not an error.
    static std::string fileBytes(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every entry under the data folder with its bytes; the empty lock file a playing game holds
    // there is no data.
    std::vector<std::pair<std::string, std::string>> snapshot() const
    {
        // Folders are listed with empty contents, so one that appears or vanishes changes the
        // result too. The data folder itself must exist, or the iterator throws.
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            if (entry.path().filename() == ".lock") continue;
            const bool file = entry.symlink_status().type() == fs::file_type::regular;
            entries.emplace_back(entry.path().string(), file ? fileBytes(entry.path()) : "");
        }
        // Directory iteration has no fixed order, so two snapshots can be compared just after
        // sorting.
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    void launch() const
    {
        int status = 0;
        run("--headless --seconds 1", status);
        // A fatal check in a helper leaves the helper alone; the calling test goes on.
        ASSERT_EQ(status, 0);
    }
    nlohmann::json show() const
    {
        int status = 0;
        std::string out = run("record show --raw", status);
        EXPECT_EQ(status, 0);
        // With exceptions turned off, bad output gives a discarded value, which the caller can
        // test for.
        return nlohmann::json::parse(out, nullptr, false);
    }
    std::string storeBytes() const
    {
        return fileBytes(folder_ / "UserDefault.json");
    }

    std::string binary_;
    fs::path folder_;
};

// Computes the SHA-256 apart from the game's code, as 64 lower-case hex digits. Each byte is
// written as two digits and a terminator, and the next byte overwrites that terminator, so a byte
// of 10 becomes "0a" and the buffer needs 65 characters.
std::string opensslHex(const std::string& text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    char hex[2 * SHA256_DIGEST_LENGTH + 1];
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

// The record is built up by real launches in one folder, one and then four more, so it also shows
// that the count survives from process to process.
TEST_F(LaunchRecordTest, AFirstLaunchStoresANewPlayerAndTheFifthBringsAchievement23)
{
    launch();
    const nlohmann::json first = show();
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["format"], 203);
    const std::string line = first["line"];
    EXPECT_EQ(line.size(), 164u);
    // Ties the two fields together: the stored hash must be that of exactly the line shown.
    EXPECT_EQ(first["hash"], opensslHex(line));
    EXPECT_EQ(first["launchCount"], 1);
    EXPECT_EQ(first["titlePoster"], 10);
    EXPECT_EQ(first["unlockedSkins"], nlohmann::json::array({0, 61}));
    EXPECT_EQ(first["achievements"], nlohmann::json::array());

    // The store is read before and after another show, which must leave it byte for byte the same.
    const std::string before = storeBytes();
    show();
    EXPECT_EQ(storeBytes(), before) << "record show only reads";

    for (int i = 0; i < 4; ++i)
        launch();
    const nlohmann::json fifth = show();
    EXPECT_EQ(fifth["launchCount"], 5);
    EXPECT_EQ(fifth["achievements"], nlohmann::json::array({23}));
}

TEST_F(LaunchRecordTest, ARecordThatCannotBeStoredFailsTheRunNamingTheFolder)
{
    struct Case {
        const char* what;
        fs::path dataDir;
        std::function<void()> arrange;
    };
    // Neither obstacle relies on file permissions, so both also hold when the tests run as root,
    // who may write to protected folders.
    const Case cases[] = {
        {"a folder that cannot be made (a file stands in its path)", folder_ / "file" / "data",
         [this] {
             fs::create_directories(folder_);
             std::ofstream(folder_ / "file") << "not a folder";
         }},
        {"a store file that cannot be read", folder_,
         [this] { fs::create_directories(folder_ / "UserDefault.json" / "in the way"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing; the snapshot is taken after arranging, so it holds just
        // the obstacle itself.
        fs::remove_all(folder_);
        c.arrange();
        const auto before = snapshot();
        int status = 0;
        std::string errors;
        runIn(c.dataDir, "--headless --seconds 1", status, &errors);
        // A process killed by a signal also has a non-zero status, so the check insists on a
        // regular exit with a failure code.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
        EXPECT_NE(errors.find("could not be stored in " + c.dataDir.string()), std::string::npos) << errors;
        // The failed run must not have replaced or removed what stood in its way.
        EXPECT_EQ(snapshot(), before);
    }
}

// A broken store is reported twice over: a failing exit with the path on standard error, and still
// a valid JSON report on standard output with the state of the store and a format of -1.
TEST_F(LaunchRecordTest, RecordShowOnlyReadsEvenABrokenStore)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* store;
    };
    const Case cases[] = {
        {"cut off mid-write",
         [this] {
             fs::create_directories(folder_);
             std::ofstream(folder_ / "UserDefault.json") << "{ \"DATA\": \"12";
         },
         "corrupt"},
        {"a folder in the file's place",
         [this] { fs::create_directories(folder_ / "UserDefault.json" / "x"); }, "unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        c.arrange();
        const auto before = snapshot();
        int status = 0;
        std::string errors;
        const auto report = nlohmann::json::parse(run("record show", status, &errors), nullptr, false);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
        EXPECT_NE(errors.find((folder_ / "UserDefault.json").string()), std::string::npos) << errors;
        ASSERT_FALSE(report.is_discarded());
        EXPECT_EQ(report["store"], c.store);
        EXPECT_EQ(report["format"], -1);
        EXPECT_EQ(snapshot(), before) << "nothing moved aside, nothing written";
    }

    // A store that does not exist is no error, unlike a broken one: the exit status is 0 and the
    // report says "missing".
    fs::remove_all(folder_);
    int status = 0;
    const auto report = nlohmann::json::parse(run("record show", status), nullptr, false);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(report["store"], "missing");
    EXPECT_FALSE(fs::exists(folder_)) << "no data folder is made by looking";
}

// The counterpart to record show: a launch succeeds on the same cut-off store, keeps its bytes
// under a new name and writes a fresh one that can be read.
TEST_F(LaunchRecordTest, TheGameItselfStillMovesACorruptStoreAside)
{
    fs::create_directories(folder_);
    std::ofstream(folder_ / "UserDefault.json") << "{ \"DATA\": \"12";
    launch();
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        if (entry.path().filename().string().rfind("UserDefault.json.damaged-", 0) == 0)
            kept.push_back(fileBytes(entry.path()));
    }
    // Comparing the whole list demands exactly one file set aside, with its contents unchanged.
    EXPECT_EQ(kept, std::vector<std::string>{"{ \"DATA\": \"12"});
    EXPECT_EQ(show()["store"], "read");
}

} // namespace

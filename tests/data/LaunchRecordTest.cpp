// The record as real launches of the game leave it, seen through `gillwick record show`.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the real program as a child process on a data folder of its own. Launches share nothing but
// that folder, so what a later one sees must have been stored by an earlier one.
class LaunchRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment variable wins, then a path compiled in for tests, then the default one.
        // An empty variable counts as unset.
        const char* binary = std::getenv("GILLWICK_BINARY");
#ifdef GILLWICK_TEST_BINARY
        if (!binary || !*binary) binary = GILLWICK_TEST_BINARY;
#endif
        if (!binary || !*binary) binary = GILLWICK_BINARY_PATH;
        binary_ = binary;
        ASSERT_TRUE(fs::exists(binary_)) << binary_;
        // The process id keeps test processes running side by side apart; the removal below clears
        // what an earlier process with the same id may have left, so the first launch finds no
        // record.
        folder_ = fs::temp_directory_path() / ("gillwick-launch-record-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a failed removal cannot upset the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Runs the binary with `args`; its standard output, and the exit status in `status`.
    std::string run(const std::string& args, int& status) const
    {
        // The quotes keep paths with spaces in one piece, and error output is dropped so that only
        // the program's real output reaches the JSON parser.
        std::string command =
            "'" + binary_ + "' " + args + " --data-dir '" + folder_.string() + "' 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            status = -1;
            return {};
        }
        std::string out;
        std::array<char, 4096> chunk;
        // Reads until the pipe ends before closing it, so the child is never stuck on a full pipe
        // and its output is complete.
        while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
            out.append(chunk.data(), n);
        status = ::pclose(pipe);
        return out;
    }
    void launch() const
    {
        int status = 0;
        run("--headless --seconds 1", status);
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_EQ(status, 0);
    }
    nlohmann::json show() const
    {
        int status = 0;
        std::string out = run("record show --raw", status);
        EXPECT_EQ(status, 0);
        // With exceptions switched off, bad output gives a discarded value instead of a throw,
        // which the caller can test for.
        return nlohmann::json::parse(out, nullptr, false);
    }
    std::string storeBytes() const
    {
        std::ifstream in(folder_ / "UserDefault.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string binary_;
    fs::path folder_;
};

// Computes the digest with OpenSSL, so that the program's stored hash is checked against an
// independent implementation.
std::string opensslHex(const std::string& text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // 32 bytes make 64 digits, plus the terminator. Each snprintf writes two digits and a
    // terminator that the next one overwrites.
    char hex[2 * SHA256_DIGEST_LENGTH + 1];
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

TEST_F(LaunchRecordTest, AFirstLaunchStoresANewPlayerAndTheFifthBringsAchievement23)
{
    launch();
    const nlohmann::json first = show();
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["format"], 203);
    const std::string line = first["line"];
    EXPECT_EQ(line.size(), 164u);
    EXPECT_EQ(first["hash"], opensslHex(line));
    EXPECT_EQ(first["launchCount"], 1);
    EXPECT_EQ(first["titlePoster"], 10);
    EXPECT_EQ(first["unlockedSkins"], nlohmann::json::array({0, 61}));
    EXPECT_EQ(first["achievements"], nlohmann::json::array());

    const std::string before = storeBytes();
    show();
    EXPECT_EQ(storeBytes(), before) << "record show only reads";

    // Four more launches on the same folder bring the count from 1 to 5.
    for (int i = 0; i < 4; ++i)
        launch();
    const nlohmann::json fifth = show();
    EXPECT_EQ(fifth["launchCount"], 5);
    EXPECT_EQ(fifth["achievements"], nlohmann::json::array({23}));
}

} // namespace

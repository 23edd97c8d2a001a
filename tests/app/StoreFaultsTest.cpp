// The binary under bad luck: a damaged store on disk, a second game on the same data folder, a
// file-size limit, a trace or replay that is no plain file, an assets folder given relatively or
// not there. Each must say what happened, keep what the player had, and end as it should.
#include "support/GameBinary.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of a shell command said and how it ended.
struct Ran {
    int exitCode = -1; // -1: ended by a signal
    int signal = 0;
    std::string out;
    std::string errors;
};

std::string fileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = testing_support::gameBinary();
        ASSERT_TRUE(fs::exists(game)) << "no game binary at " << game;
        root = fs::temp_directory_path() / ("gillwick-store-faults-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        data = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs `command` through the shell with the game's path as "$G"; standard error is kept apart.
    Ran shell(const std::string& command) const
    {
        const fs::path errors = root / "errors.txt";
        const std::string line =
            "G='" + game + "'; export G; { " + command + "; } 2>'" + errors.string() + "'";
        Ran ran;
        FILE* pipe = ::popen(line.c_str(), "r");
        if (!pipe) return ran;
        std::array<char, 4096> buffer{};
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            ran.out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        // The shell reports a child killed by signal n as 128 + n.
        ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (ran.exitCode > 128) {
            ran.signal = ran.exitCode - 128;
            ran.exitCode = -1;
        }
        ran.errors = fileBytes(errors);
        fs::remove(errors);
        return ran;
    }
    Ran play(const std::string& args) const
    {
        return shell("\"$G\" --headless --data-dir '" + data.string() + "' " + args);
    }
    json show(int& exitCode) const
    {
        Ran ran = shell("\"$G\" record show --data-dir '" + data.string() + "'");
        exitCode = ran.exitCode;
        return json::parse(ran.out, nullptr, false);
    }
    std::vector<fs::path> damagedCopies() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().rfind("UserDefault.json.damaged-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    std::vector<fs::path> temporaries() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path());
        return found;
    }

    std::string game;
    fs::path root;
    fs::path data;
};

// One bit flipped, or the file cut: the damaged store is kept aside, the backup is read, the
// player keeps their record, and everyone is told.
TEST_F(StoreFaultsTest, ADamagedStoreIsKeptAsideAndTheBackupPlays)
{
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    auto flipIn = [](const char* key, std::size_t into) {
        return [key, into](std::string& text) {
            const std::size_t at = text.find(std::string("\"") + key + "\": \"");
            ASSERT_NE(at, std::string::npos);
            text[at + 9 + into] = static_cast<char>(text[at + 9 + into] ^ 0x01);
        };
    };
    const Case cases[] = {
        {"a bit of the record's data", flipIn("DATA", 40)},
        {"a bit of the digest only", flipIn("HASH", 5)},
        {"a bit of the file's syntax", [](std::string& text) { text[0] = static_cast<char>(text[0] ^ 0x04); }},
        {"cut to half", [](std::string& text) { text.resize(text.size() / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        ASSERT_EQ(play("--seconds 1").exitCode, 0);
        ASSERT_EQ(play("--seconds 1").exitCode, 0);
        int code = 0;
        ASSERT_EQ(show(code)["launchCount"], 2);

        const fs::path store = data / "UserDefault.json";
        std::string bytes = fileBytes(store);
        c.damage(bytes);
        std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;

        // Looking finds the damage, says where the record shown comes from, and moves nothing.
        json looked = show(code);
        EXPECT_NE(code, 0) << "a damaged store is a failure";
        EXPECT_EQ(looked["store"], "corrupt");
        EXPECT_EQ(looked["readFrom"], "backup");
        EXPECT_EQ(looked["launchCount"], 2);
        EXPECT_EQ(fileBytes(store), bytes);

        const fs::path trace = root / "trace.jsonl";
        Ran ran = play("--seconds 1 --trace '" + trace.string() + "'");
        EXPECT_EQ(ran.exitCode, 0) << ran.errors;
        const auto kept = damagedCopies();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(fileBytes(kept[0]), bytes) << "kept byte for byte";
        EXPECT_NE(ran.errors.find("damaged"), std::string::npos) << ran.errors;
        EXPECT_NE(ran.errors.find(kept[0].string()), std::string::npos) << ran.errors;
        EXPECT_NE(ran.errors.find("backup"), std::string::npos) << ran.errors;
        bool damagedTold = false, backupTold = false;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            const json event = json::parse(line, nullptr, false);
            if (event.value("event", "") == "damaged" && event.value("movedTo", "") == kept[0].string())
                damagedTold = true;
            if (event.value("event", "") == "backup") backupTold = true;
        }
        EXPECT_TRUE(damagedTold);
        EXPECT_TRUE(backupTold);

        looked = show(code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(looked["store"], "read");
        EXPECT_EQ(looked["readFrom"], "file");
        EXPECT_EQ(looked["launchCount"], 3) << "the player's record went on from the backup";
    }
}

// Starts the game in the background on `data`; its pid once its trace tells it has launched (so it
// holds the folder), or 0.
pid_t startPlaying(const std::string& game, const fs::path& data, const fs::path& trace)
{
    std::vector<std::string> args = {game,     "--headless",    "--autoplay", "--seconds", "1000000",
                                      "--data-dir", data.string(), "--trace",    trace.string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    if (!started) return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        if (fileBytes(trace).find("\"launch\"") != std::string::npos) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return 0;
}

TEST_F(StoreFaultsTest, ASecondGameOnTheSameDataFolderIsTurnedAway)
{
    const pid_t first = startPlaying(game, data, root / "first.jsonl");
    ASSERT_NE(first, 0) << "the first game did not start";
    const std::string before = fileBytes(data / "UserDefault.json");

    Ran second = play("--seconds 1 --trace '" + (root / "second.jsonl").string() + "'");
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.errors.find("in use"), std::string::npos) << second.errors;
    EXPECT_NE(second.errors.find(data.string()), std::string::npos) << second.errors;
    EXPECT_FALSE(fs::exists(root / "second.jsonl")) << "it turned away before playing";
    // In a window (SDL's offscreen driver makes one with no display; its message box cannot show and
    // returns at once) the same: said, and the game does not start.
    Ran windowed = shell("SDL_VIDEODRIVER=offscreen timeout -s KILL 120 \"$G\" --data-dir '" + data.string() + "'");
    EXPECT_NE(windowed.exitCode, 0);
    EXPECT_NE(windowed.errors.find("in use"), std::string::npos) << windowed.errors;
    EXPECT_EQ(windowed.errors.find("running headless"), std::string::npos) << "the window was had";
    int status = 0;
    EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first plays on";

    // Looking at the record is no play: it goes on while the folder is in use.
    int code = 0;
    show(code);
    EXPECT_EQ(code, 0);

    ::kill(first, SIGKILL);
    ::waitpid(first, &status, 0);
    // The lock went with the process, however it ended.
    EXPECT_EQ(play("--seconds 1").exitCode, 0);
}

TEST_F(StoreFaultsTest, AFileSizeLimitFailsTheStoreAndSaysWhy)
{
    // Standard error into the pipe (a pipe has no size limit), the summary thrown away.
    const Ran ran = shell("ulimit -f 0; \"$G\" --headless --seconds 1 --data-dir '" + data.string() +
                          "' 2>&1 >/dev/null");
    EXPECT_EQ(ran.signal, 0) << "ended by signal " << ran.signal;
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_NE(ran.out.find("could not be stored in " + data.string()), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("File too large"), std::string::npos) << ran.out;
    EXPECT_TRUE(temporaries().empty()) << temporaries().front();
}

TEST_F(StoreFaultsTest, TraceAndReplayFilesThatAreNoPlainFilesFailAndSaySo)
{
    const fs::path fifo = root / "nobody-writes";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"a replay from a FIFO nobody writes", "--replay '" + fifo.string() + "'", "not a regular file"},
        {"a trace onto a full disk", "--trace /dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A guard, not a measure: a game that blocks for ever is ended and fails here.
        const Ran ran = shell("timeout -s KILL 120 \"$G\" --headless --seconds 1 --data-dir '" + data.string() +
                              "' " + c.args);
        EXPECT_EQ(ran.signal, 0) << "ended by signal " << ran.signal;
        EXPECT_EQ(ran.exitCode, 1);
        EXPECT_NE(ran.errors.find(c.says), std::string::npos) << ran.errors;
    }
}

TEST_F(StoreFaultsTest, TheAssetsFolderIsTakenAsGivenAndAMissingOneIsAFailure)
{
    const fs::path assets = fs::absolute(testing_support::gameAssets());
    struct Case {
        const char* what;
        std::string command;
    };
    const std::string play = "\"$G\" --headless --autoplay --seconds 300 --data-dir '" + data.string() + "'";
    const Case cases[] = {
        {"absolute", play + " --assets '" + assets.string() + "'"},
        {"relative", "cd '" + assets.parent_path().string() + "' && " + play + " --assets '" +
                         assets.filename().string() + "'"},
        {"relative, through ./", "cd '" + assets.parent_path().string() + "' && " + play + " --assets './" +
                                     assets.filename().string() + "/'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        const Ran ran = shell(c.command);
        EXPECT_EQ(ran.exitCode, 0) << ran.errors;
        const json summary = json::parse(ran.out, nullptr, false);
        ASSERT_TRUE(summary.is_object()) << ran.out;
        EXPECT_FALSE(summary["runs"].empty()) << "the game was played";
    }

    fs::remove_all(data);
    const Ran missing = shell(play + " --assets '" + (root / "no-such-folder").string() + "'");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.errors.find((root / "no-such-folder").string()), std::string::npos) << missing.errors;
}

} // namespace

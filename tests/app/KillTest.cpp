// A phone may kill the game at any moment. The built-in player, sent to the background every
// quarter of a second (so it stores the record as a phone would), is killed with SIGKILL at random
// moments, again and again on the same data folder. After each kill the stored record must be
// readable, and it must be the last store the trace says the game finished, or the one it had
// begun after that (the kill may come after the file was replaced and before the trace heard);
// never an older one, never a mix.
//
// Every other kill comes at a random moment of the game's life, launch included; the others wait
// until the game has begun a store and then come within a few milliseconds, so however slow the
// machine (a sanitizer build, two busy cores), half the kills fall among the stores.
//
// Four players run side by side, each on its own folder. GILLWICK_KILLS sets how many kills in all
// (400 by default).
#include "support/GameBinary.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kPlayers = 4;
constexpr int kDefaultKills = 400;
constexpr double kBackgroundEvery = 0.25; // simulated seconds
constexpr double kSessionSeconds = 900;
constexpr int kShortestLifeMs = 20;
constexpr int kLongestLifeMs = 700;
constexpr int kLongestWaitAfterStoreMs = 15;
constexpr auto kStoreDeadline = std::chrono::seconds(120);
constexpr std::size_t kDigestLength = 16;

int killCount()
{
    const char* value = std::getenv("GILLWICK_KILLS");
    const int n = value ? std::atoi(value) : 0;
    return n > 0 ? n : kDefaultKills;
}

std::string backgroundTimes()
{
    std::string times;
    for (double t = kBackgroundEvery; t < kSessionSeconds; t += kBackgroundEvery) {
        if (!times.empty()) times += ',';
        times += std::to_string(t);
    }
    return times;
}

// Starts `args` with standard output and error thrown away; 0 when it cannot.
pid_t start(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed ? 0 : pid;
}

// What the trace says of the stores: the digest of the last one finished (unchanged when none
// was), and of one begun after it and not finished, if any. A line cut by the kill is not one.
void readStores(const fs::path& trace, std::string& finished, std::string& begun)
{
    begun.clear();
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const json event = json::parse(line, nullptr, false);
        if (!event.is_object()) continue;
        const std::string name = event.value("event", "");
        if (name == "saving") {
            begun = event.value("digest", "");
        } else if (name == "save") {
            if (event.value("stored", "") == "yes") finished = event.value("digest", "");
            begun.clear();
        }
    }
}

// Waits until the trace tells of a store begun; false when none is within the deadline.
bool waitForStore(const fs::path& trace)
{
    const auto deadline = std::chrono::steady_clock::now() + kStoreDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find(R"("event":"saving")") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The digest the store holds; empty when there is no store. False when the file is there but not
// a store.
bool storedDigest(const fs::path& data, std::string& digest)
{
    digest.clear();
    const fs::path file = data / "UserDefault.json";
    if (!fs::exists(file)) return true;
    std::ifstream in(file);
    const json store = json::parse(in, nullptr, false);
    if (!store.is_object() || !store.contains("HASH") || !store["HASH"].is_string()) return false;
    digest = store["HASH"].get<std::string>().substr(0, kDigestLength);
    return true;
}

// `record show`: its exit code and what it said of the store.
int recordShow(const std::string& game, const fs::path& data, std::string& store)
{
    const std::string command = "'" + game + "' record show --data-dir '" + data.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    const json record = json::parse(out, nullptr, false);
    store = record.is_object() ? record.value("store", "") : "";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Findings {
    std::mutex mutex;
    std::vector<std::string> failures;
    int kills = 0;
    int killedWithAStore = 0;
    int killedAmongStores = 0;
    int begunNotTold = 0;
    void fail(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(mutex);
        failures.push_back(what);
    }
};

void player(int id, int kills, const std::string& game, const fs::path& root, Findings& found)
{
    const fs::path data = root / ("player" + std::to_string(id));
    const fs::path trace = root / ("player" + std::to_string(id) + ".jsonl");
    fs::create_directories(data);
    const std::string times = backgroundTimes();
    std::mt19937 random(static_cast<unsigned>(1234 + id));
    std::uniform_int_distribution<int> life(kShortestLifeMs, kLongestLifeMs);
    std::uniform_int_distribution<int> afterStore(0, kLongestWaitAfterStoreMs);
    std::string last; // the last store known finished
    for (int k = 0; k < kills; ++k) {
        const std::string at = "player " + std::to_string(id) + ", kill " + std::to_string(k) + ": ";
        // Each life writes a trace of its own: one left from the last would tell of its stores.
        fs::remove(trace);
        const bool amongStores = k % 2 == 1;
        const pid_t pid =
            start({game, "--headless", "--autoplay", "--seconds", std::to_string(kSessionSeconds),
                   "--data-dir", data.string(), "--trace", trace.string(), "--background", times});
        if (!pid) {
            found.fail(at + "the game could not be started");
            return;
        }
        if (amongStores) {
            if (!waitForStore(trace)) found.fail(at + "the game began no store within the deadline");
            std::this_thread::sleep_for(std::chrono::milliseconds(afterStore(random)));
            std::lock_guard<std::mutex> lock(found.mutex);
            ++found.killedAmongStores;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(life(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            found.fail(at + "the game ended before the kill");
            continue;
        }
        std::string begun;
        readStores(trace, last, begun);
        std::string stored;
        if (!storedDigest(data, stored)) {
            found.fail(at + "the store is not a store");
            continue;
        }
        if (stored.empty()) {
            if (!last.empty()) found.fail(at + "the store is gone though " + last + " was finished");
            continue;
        }
        if (stored != last && stored != begun) {
            found.fail(at + "the store holds " + stored + ", neither the finished " + last +
                       " nor the begun " + (begun.empty() ? "(none)" : begun));
            continue;
        }
        std::string what;
        if (recordShow(game, data, what) != 0 || what != "read") {
            found.fail(at + "the stored record cannot be read (" + what + ")");
            continue;
        }
        if (stored != last) {
            // Written before the kill, its end not yet told: the next launch reads it.
            last = stored;
            std::lock_guard<std::mutex> lock(found.mutex);
            ++found.begunNotTold;
        }
        std::lock_guard<std::mutex> lock(found.mutex);
        ++found.kills;
        ++found.killedWithAStore;
    }
}

TEST(KillTest, AKilledGameAlwaysLeavesTheLastFinishedStoreOrTheOneBegunAfterIt)
{
    const std::string game = testing_support::gameBinary();
    ASSERT_TRUE(fs::exists(game)) << "no game binary at " << game << " (build the gillwick target)";
    const fs::path root = fs::temp_directory_path() / ("gillwick-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);

    const int kills = killCount();
    Findings found;
    std::vector<std::thread> players;
    for (int id = 0; id < kPlayers; ++id)
        players.emplace_back(player, id, (kills + kPlayers - 1 - id) / kPlayers, game, std::cref(root),
                             std::ref(found));
    for (std::thread& t : players)
        t.join();

    for (const std::string& failure : found.failures)
        ADD_FAILURE() << failure;
    // A kill among stores leaves a store, except the first one's that may come before its file is in place.
    EXPECT_GE(found.killedWithAStore, found.killedAmongStores - kPlayers);
    std::printf("%d kills, %d after a store, %d while a store was being told\n", kills,
                found.killedWithAStore, found.begunNotTold);
    fs::remove_all(root);
}

} // namespace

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
// Four players run side by side, each on its own folder. Beside them, two games are started
// together on one folder again and again (one plays, the other must be turned away) and killed;
// and a player has one bit of its store flipped on disk before every other life. After every kill
// each folder must hold a readable record no older than the last store finished, and every damaged
// store must still be there, byte for byte. GILLWICK_KILLS sets how many kills the four players
// have in all (400 by default); the pair and the damaged player have an eighth of that each.
#include "support/GameBinary.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// `record show --raw`: its exit code, what it said of the store, where the record came from and the
// digest of the record it shows (empty when none).
struct Shown {
    int exitCode = -1;
    std::string store, readFrom, digest;
};
Shown recordShowRaw(const std::string& game, const fs::path& data)
{
    Shown shown;
    const std::string command =
        "'" + game + "' record show --raw --data-dir '" + data.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return shown;
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    shown.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const json record = json::parse(out, nullptr, false);
    if (!record.is_object()) return shown;
    shown.store = record.value("store", "");
    shown.readFrom = record.value("readFrom", "");
    if (record.value("format", -1) != -1) shown.digest = record.value("hash", "").substr(0, kDigestLength);
    return shown;
}

std::string fileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How many temporary files of the store lie in the folder: a kill may leave one of the store's
// and one of its backup's, which the next game to hold the folder removes.
int temporaries(const fs::path& data)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(data))
        count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    return count;
}

// What the folder holds, for a failure's message: each file with the digest it holds.
std::string folderReport(const fs::path& data)
{
    std::string report;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const json store = json::parse(fileBytes(file), nullptr, false);
        const std::string hash = store.is_object() && store.contains("HASH") && store["HASH"].is_string()
                                     ? store["HASH"].get<std::string>().substr(0, kDigestLength)
                                     : "-";
        report += "\n  " + file.filename().string() + " " + hash;
    }
    return report;
}

// The trace's lines about the store, for a failure's message.
std::string storeEvents(const fs::path& trace)
{
    std::string lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        for (const char* event : {"\"saving\"", "\"save\"", "\"damaged\"", "\"backup\""})
            if (line.find(event) != std::string::npos) lines += "\n  " + line;
    }
    return lines;
}

struct Findings {
    std::mutex mutex;
    std::vector<std::string> failures;
    int kills = 0;
    int killedWithAStore = 0;
    int killedAmongStores = 0;
    int begunNotTold = 0;
    int pairLives = 0;
    int pairTurnedAway = 0;
    int damagedLives = 0;
    int damagedKept = 0;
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

std::vector<std::string> sessionArgs(const std::string& game, const fs::path& data, const fs::path& trace,
                                     const std::string& times)
{
    return {game,     "--headless",    "--autoplay", "--seconds",    std::to_string(kSessionSeconds),
            "--data-dir", data.string(), "--trace",    trace.string(), "--background",
            times};
}

// Two games started together on one folder, again and again: one holds the folder and plays, the
// other is turned away (or both are killed before either knew). Only one ever writes the store.
void pairOnOneFolder(int lives, const std::string& game, const fs::path& root, Findings& found)
{
    const fs::path data = root / "pair";
    const fs::path traces[2] = {root / "pair-a.jsonl", root / "pair-b.jsonl"};
    fs::create_directories(data);
    const std::string times = backgroundTimes();
    std::mt19937 random(4321u);
    std::uniform_int_distribution<int> life(kShortestLifeMs, kLongestLifeMs);
    std::string last; // the last store known finished, or on disk after a kill
    for (int k = 0; k < lives; ++k) {
        const std::string at = "pair, kill " + std::to_string(k) + ": ";
        pid_t pids[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            fs::remove(traces[i]);
            pids[i] = start(sessionArgs(game, data, traces[i], times));
        }
        if (!pids[0] || !pids[1]) {
            found.fail(at + "the games could not be started");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(life(random)));
        int turnedAway = 0;
        for (pid_t pid : pids) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (WIFEXITED(status)) {
                ++turnedAway;
                if (WEXITSTATUS(status) != 1) found.fail(at + "a game ended on its own, not turned away");
            }
        }
        if (turnedAway > 1) found.fail(at + "both games were turned away");
        {
            std::lock_guard<std::mutex> lock(found.mutex);
            ++found.pairLives;
            found.pairTurnedAway += turnedAway;
        }
        std::string begun[2];
        std::string finished = last;
        for (int i = 0; i < 2; ++i)
            readStores(traces[i], finished, begun[i]);
        std::string stored;
        if (!storedDigest(data, stored)) {
            found.fail(at + "the store is not a store");
            continue;
        }
        if (temporaries(data) > 2) found.fail(at + "temporary files pile up");
        if (stored.empty()) {
            if (!finished.empty()) found.fail(at + "the store is gone though " + finished + " was finished");
            continue;
        }
        if (stored != finished && stored != begun[0] && stored != begun[1]) {
            found.fail(at + "the store holds " + stored + ", neither the finished " + finished +
                       " nor one begun after it");
            continue;
        }
        std::string what;
        if (recordShow(game, data, what) != 0 || what != "read")
            found.fail(at + "the stored record cannot be read (" + what + ")");
        last = stored;
    }
}

// Before every other life one bit of the store is flipped on disk. The game must move the damaged
// store aside, keep it, and play on from the backup; killed at any moment, it must leave a record
// that reads, no older than the last store finished, and every damaged store kept.
void damagedOnDisk(int lives, const std::string& game, const fs::path& root, Findings& found)
{
    const fs::path data = root / "damaged";
    const fs::path trace = root / "damaged.jsonl";
    const fs::path store = data / "UserDefault.json";
    fs::create_directories(data);
    const std::string times = backgroundTimes();
    std::mt19937 random(5678u);
    std::uniform_int_distribution<int> life(kShortestLifeMs, kLongestLifeMs);
    std::uniform_int_distribution<int> afterStore(0, kLongestWaitAfterStoreMs);
    std::string finished; // the last store the traces told finished
    // Records no older than it: itself, and every record begun or seen on disk since.
    std::vector<std::string> allowed;
    std::vector<std::string> damaged; // every damaged store made, to be found kept
    for (int k = 0; k < lives; ++k) {
        const std::string at = "damaged, kill " + std::to_string(k) + ": ";
        if (k % 2 == 0 && fs::exists(store)) {
            std::string bytes = fileBytes(store);
            if (!bytes.empty()) {
                const std::size_t where = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
                const int bit = std::uniform_int_distribution<int>(0, 6)(random);
                bytes[where] = static_cast<char>(bytes[where] ^ (1 << bit));
                std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
                damaged.push_back(bytes);
            }
        }
        fs::remove(trace);
        const pid_t pid = start(sessionArgs(game, data, trace, times));
        if (!pid) {
            found.fail(at + "the game could not be started");
            return;
        }
        if (k % 2 == 1) {
            if (!waitForStore(trace)) found.fail(at + "the game began no store within the deadline");
            std::this_thread::sleep_for(std::chrono::milliseconds(afterStore(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(life(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) found.fail(at + "the game ended before the kill");
        std::string begun;
        const std::string finishedBefore = finished;
        readStores(trace, finished, begun);
        if (finished != finishedBefore) allowed = {finished};
        if (!begun.empty()) allowed.push_back(begun);
        {
            std::lock_guard<std::mutex> lock(found.mutex);
            ++found.damagedLives;
            found.damagedKept = static_cast<int>(damaged.size());
        }

        // Every damaged store is where it was (the kill came before the game read it) or kept aside.
        std::vector<std::string> onDisk;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name == "UserDefault.json" || name.rfind("UserDefault.json.damaged-", 0) == 0 ||
                name.rfind("UserDefault.json.backup.damaged-", 0) == 0)
                onDisk.push_back(fileBytes(entry.path()));
        }
        for (const std::string& bytes : damaged) {
            auto it = std::find(onDisk.begin(), onDisk.end(), bytes);
            if (it == onDisk.end()) {
                found.fail(at + "a damaged store was lost");
                break;
            }
            onDisk.erase(it); // two equal damaged stores need two copies
        }
        if (temporaries(data) > 2) found.fail(at + "temporary files pile up");

        const Shown shown = recordShowRaw(game, data);
        const bool stillDamaged = shown.store == "corrupt";
        if (stillDamaged ? shown.exitCode == 0 || shown.readFrom != "backup" : shown.exitCode != 0) {
            found.fail(at + "record show says " + shown.store + " from " + shown.readFrom + ", exit " +
                       std::to_string(shown.exitCode));
            continue;
        }
        if (shown.digest.empty()) {
            if (!finished.empty()) found.fail(at + "no record reads though " + finished + " was finished");
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), shown.digest) == allowed.end()) {
            found.fail(at + "the record read is " + shown.digest + " from " + shown.readFrom +
                       ", older than the finished " + finished + "; the folder holds" + folderReport(data) +
                       storeEvents(trace));
            continue;
        }
        allowed.push_back(shown.digest);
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
    const int fewer = std::max(1, kills / 8);
    players.emplace_back(pairOnOneFolder, fewer, game, std::cref(root), std::ref(found));
    players.emplace_back(damagedOnDisk, fewer, game, std::cref(root), std::ref(found));
    for (std::thread& t : players)
        t.join();

    for (const std::string& failure : found.failures)
        ADD_FAILURE() << failure;
    // A kill among stores leaves a store, except the first one's that may come before its file is in place.
    EXPECT_GE(found.killedWithAStore, found.killedAmongStores - kPlayers);
    EXPECT_EQ(found.pairLives, fewer);
    EXPECT_EQ(found.damagedLives, fewer);
    EXPECT_GT(found.pairTurnedAway, 0) << "no second game ever met the first";
    std::printf("%d kills, %d after a store, %d while a store was being told; %d pairs on one folder "
                "(%d turned away); %d lives with %d damaged stores, all kept\n",
                kills, found.killedWithAStore, found.begunNotTold, found.pairLives, found.pairTurnedAway,
                found.damagedLives, found.damagedKept);
    fs::remove_all(root);
}

} // namespace

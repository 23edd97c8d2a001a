// The whole loop a player lives, played headless by the built-in player from a fresh data folder:
// the tutorial, a run, the result's offer, the free gift, a draw at the vending machine, the next
// runs; trips to the background on the way; and the stored record agreeing with the trace.
#include "support/GameBinary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string run(const std::string& command, int& exitCode)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(LoopLaunchTest, TheBuiltInPlayerLivesTheWholeLoopAndTheRecordAgreesWithTheTrace)
{
    const std::string game = testing_support::gameBinary();
    ASSERT_TRUE(fs::exists(game)) << "no game binary at " << game;
    const fs::path root = fs::temp_directory_path() / ("gillwick-loop-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path data = root / "data";
    const fs::path trace = root / "trace.jsonl";

    int code = -1;
    const std::string summary = run("'" + game +
                                        "' --headless --autoplay --seconds 900 --clock 1700000000 "
                                        "--background 60,240.5,600 --data-dir '" +
                                        data.string() + "' --trace '" + trace.string() + "' 2>/dev/null",
                                    code);
    ASSERT_EQ(code, 0);
    std::vector<json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        events.push_back(json::parse(line, nullptr, false));
    auto all = [&events](const char* name) {
        std::vector<json> found;
        for (const json& e : events)
            if (e.value("event", "") == name) found.push_back(e);
        return found;
    };

    // The first launch's tutorial, stepped through before the first run.
    const auto tutorial = all("tutorial");
    ASSERT_EQ(tutorial.size(), 2u);
    EXPECT_EQ(tutorial[0]["state"], "opened");
    EXPECT_EQ(tutorial[1]["state"], "closed");
    const auto died = all("died");
    ASSERT_GE(died.size(), 3u) << "many runs";
    EXPECT_LT(tutorial[1]["t"].get<double>(), died[0]["t"].get<double>());

    // The first result offers the gift, which pays a new player 100 coins at tier 1.
    const auto offers = all("offer");
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(offers[0]["type"], "Gift1");
    const auto gifts = all("gift");
    ASSERT_FALSE(gifts.empty());
    EXPECT_EQ(gifts[0]["tier"], 1);
    EXPECT_EQ(gifts[0]["amount"], 100);
    EXPECT_LT(gifts[0]["t"].get<double>(), died[1]["t"].get<double>()) << "on the first result screen";
    // A draw follows once the coins allow, each spending 100.
    const auto draws = all("draw");
    ASSERT_FALSE(draws.empty());
    EXPECT_GT(draws[0]["t"].get<double>(), gifts[0]["t"].get<double>());
    EXPECT_EQ(draws[0]["coins"].get<int>(), gifts[0]["coins"].get<int>() - 100);
    EXPECT_TRUE(draws[0]["new"] == "new" || draws[0]["new"] == "owned");

    // Each trip to the background stored the record, and so did the end.
    const auto saves = all("save");
    const auto backgrounds = all("background");
    EXPECT_EQ(backgrounds.size(), 4u);
    for (const json& save : saves)
        EXPECT_EQ(save["stored"], "yes");
    // So did each run's end, each draw and each gift, at once, with what it changed: a process
    // killed right after one keeps its score and coins.
    int runs = 0;
    int best = 0;
    const json* pending = nullptr;
    for (const json& e : events) {
        const std::string name = e.value("event", "");
        if (name == "save" && pending) {
            const json& cause = *pending;
            pending = nullptr;
            if (cause["event"] == "died") {
                EXPECT_EQ(e["playCount"], runs) << "the store after run " << runs;
                EXPECT_EQ(e["bestScore"], best) << "the store after run " << runs;
            } else {
                EXPECT_EQ(e["coins"], cause["coins"]) << "the store after the " << cause["event"] << " at " << cause["t"];
            }
        } else if (name == "died" || name == "draw" || name == "gift") {
            EXPECT_EQ(pending, nullptr) << "no store after the " << (*pending)["event"] << " at " << (*pending)["t"];
            pending = &e;
            if (name == "died") {
                ++runs;
                best = std::max(best, e["score"].get<int>());
            }
        }
    }
    EXPECT_EQ(pending, nullptr) << "no store after the last " << (*pending)["event"];

    // The stored record agrees with the last store and with the runs the summary counts.
    const std::string shown = run("'" + game + "' record show --data-dir '" + data.string() + "'", code);
    ASSERT_EQ(code, 0);
    const json record = json::parse(shown, nullptr, false);
    ASSERT_TRUE(record.is_object()) << shown;
    const json& last = saves.back();
    EXPECT_EQ(record["coins"], last["coins"]);
    EXPECT_EQ(record["bestScore"], last["bestScore"]);
    EXPECT_EQ(record["playCount"], last["playCount"]);
    EXPECT_EQ(record["unlockedSkins"].size(), last["skins"].get<std::size_t>());
    const json result = json::parse(summary, nullptr, false);
    ASSERT_TRUE(result.is_object());
    EXPECT_EQ(record["playCount"].get<std::size_t>(), result["runs"].size());
    EXPECT_EQ(record["playCount"].get<std::size_t>(), died.size());
    fs::remove_all(root);
}

TEST(LoopLaunchTest, TheBackKeyOnTheTitleStoresTheRecordBeforeTheExitDialogWhichHeadlessIsCancelled)
{
    const std::string game = testing_support::gameBinary();
    const fs::path root = fs::temp_directory_path() / ("gillwick-exit-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path trace = root / "trace.jsonl";
    fs::create_directories(root);
    int code = -1;
    // The first back closes the first launch's tutorial (the fade into the play scene ends at 9.1 s);
    // the second is the title's.
    run("'" + game + "' --headless --seconds 12 --back 9.5,10 --tap 11 --data-dir '" +
            (root / "data").string() + "' --trace '" + trace.string() + "' >/dev/null 2>&1",
        code);
    ASSERT_EQ(code, 0);
    std::vector<std::string> flow;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line, nullptr, false);
        const std::string event = e.value("event", "");
        if (event == "tutorial" || event == "exitDialog" || event == "save" || event == "background")
            flow.push_back(event == "tutorial" ? "tutorial " + e.value("state", "") : event);
        if (event == "state" && e.value("value", -1) == 2) flow.push_back("intro");
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"tutorial opened", "tutorial closed", "save", "exitDialog",
                                              "intro", "background", "save"}));
    fs::remove_all(root);
}

} // namespace

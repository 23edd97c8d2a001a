// Launches the gillwick binary headless and checks what a player would see happen, by time.
#include "support/GameBinary.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Doubles as the tolerance for scene times: a change may be traced one frame early or late and
// still pass.
constexpr double kFrame = 1.0 / 60;

// `exitCode` stays -1 when the pipe could not be opened or the game was ended by a signal.
// `summary` is a discarded value when the output is not JSON, so tests check the exit code before
// they index it.
struct LaunchResult {
    int exitCode = -1;
    json summary;
    std::vector<json> trace;
};

// Each test has a folder named after the process and the test, so records never mix between tests,
// while several launches within one test share theirs.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gillwick = testing_support::gameBinary();
        ASSERT_TRUE(fs::exists(gillwick))
            << "no game binary at " << gillwick << " (build the gillwick target)";
        data = fs::temp_directory_path() / ("gillwick-launch-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover record would upset the launch counts, which must start from nothing.
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // Runs the game through the shell, so callers must quote paths inside `args`. Standard error
    // is dropped to keep the output parseable as JSON. When the pipe cannot be opened, `exitCode`
    // is left untouched.
    std::string capture(const std::string& args, int* exitCode = nullptr)
    {
        std::string command = "'" + gillwick + "' " + args + " 2>/dev/null";
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return out;
        std::array<char, 4096> buffer{};
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            out.append(buffer.data(), n);
        int status = ::pclose(pipe);
        // `pclose` gives a wait status, not an exit code; a death by signal becomes -1.
        if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    }

    // The trace is read only after `capture` has waited for the game to end, so its last lines are
    // there.
    LaunchResult headless(const std::string& args)
    {
        LaunchResult run;
        fs::path trace = data / "trace.jsonl";
        std::string out =
            capture("--headless --data-dir '" + data.string() + "' --trace '" + trace.string() + "' " + args,
                    &run.exitCode);
        run.summary = json::parse(out, nullptr, false);
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            run.trace.push_back(json::parse(line, nullptr, false));
        return run;
    }

    static std::vector<std::pair<double, std::string>> scenes(const LaunchResult& run)
    {
        std::vector<std::pair<double, std::string>> out;
        for (const auto& e : run.trace) {
            if (e.value("event", "") == "scene")
                out.emplace_back(e["t"].get<double>(), e["name"].get<std::string>());
        }
        return out;
    }

    std::string gillwick;
    fs::path data;
};

TEST_F(LaunchTest, TheOpeningScenesFollowEachOtherOnTime)
{
    // Eight seconds reach past the last change, at 7.1 s (frame 426).
    LaunchResult run = headless("--seconds 8");
    ASSERT_EQ(run.exitCode, 0);
    auto flow = scenes(run);
    // Fatal, because the lines below index three entries.
    ASSERT_EQ(flow.size(), 3u);
    EXPECT_EQ(flow[0].second, "CILogoScene");
    EXPECT_NEAR(flow[0].first, 0, kFrame);
    EXPECT_EQ(flow[1].second, "TitleScene");
    EXPECT_NEAR(flow[1].first, 0.1, kFrame);
    EXPECT_EQ(flow[2].second, "PlayScene");
    EXPECT_NEAR(flow[2].first, 7.1, kFrame);
    EXPECT_EQ(run.summary["scene"], "PlayScene");
    EXPECT_EQ(run.summary["frames"], 480);
    // The run ends in the background handler, which stores the record last.
    const auto background = std::find_if(run.trace.rbegin(), run.trace.rend(),
                                         [](const auto& e) { return e.value("event", "") == "background"; });
    ASSERT_NE(background, run.trace.rend());
    EXPECT_EQ(run.trace.back()["event"], "save");
    EXPECT_EQ(run.trace.back()["stored"], "yes");
}

TEST_F(LaunchTest, TheViewFollowsTheFrameSize)
{
    // The expected view follows from the 640x1136 design scaled by the larger of the two ratios,
    // so the frame is filled and the excess cropped evenly. For 768x1024 the ratios are 1.2 and
    // 0.90: 1024 / 1.2 leaves 853.333 of the height visible, starting at (1136 - 853.333) / 2 =
    // 141.333.
    struct Case {
        const char* frame;
        std::vector<std::string> searchPaths;
        double layoutScale;
        std::array<double, 2> visibleSize, visibleOrigin;
    };
    const Case cases[] = {
        {"640x1136", {"iphonehd5", "iphonehd", "iphone"}, 1.0, {640, 1136}, {0, 0}},
        {"1080x1920", {"iphonehd5"}, (1920.0 / 1080) / 1.775, {639, 1136}, {0.5, 0}},
        {"768x1024",
         {"ipad", "iphonehd5", "iphonehd", "iPhone"},
         (1024.0 / 768) / 1.775,
         {640, 853.333},
         {0, 141.333}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        LaunchResult run = headless(std::string("--seconds 0.5 --frame-size ") + c.frame);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.summary["searchPaths"].get<std::vector<std::string>>(), c.searchPaths);
        // The tolerance must stay tight: 1080x1920 gives about 1.00157, close to the 1.0 of the
        // first case.
        EXPECT_NEAR(run.summary["layoutScale"].get<double>(), c.layoutScale, 1e-5);
        EXPECT_NEAR(run.summary["visibleSize"][0].get<double>(), c.visibleSize[0], 1e-2);
        EXPECT_NEAR(run.summary["visibleSize"][1].get<double>(), c.visibleSize[1], 1e-2);
        EXPECT_NEAR(run.summary["visibleOrigin"][0].get<double>(), c.visibleOrigin[0], 1e-2);
        EXPECT_NEAR(run.summary["visibleOrigin"][1].get<double>(), c.visibleOrigin[1], 1e-2);
        EXPECT_EQ(run.summary["designResolution"], json({640.0, 1136.0}));
    }
}

TEST_F(LaunchTest, GoingToTheBackgroundDuringTheLogoStillStoresTheRecord)
{
    // Three frames, half the time the logo lasts.
    LaunchResult run = headless("--seconds 0.05");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.summary["scene"], "CILogoScene");
    // A second process reads the record, so it must have reached the disk.
    json record = json::parse(capture("record show --data-dir '" + data.string() + "'"), nullptr, false);
    EXPECT_EQ(record["format"], 203);
    EXPECT_EQ(record["launchCount"], 1);
}

TEST_F(LaunchTest, EachLaunchCountsAndTheFifthEarnsItsAchievement)
{
    // Every launch is a process of its own, so the count can only grow through the stored record.
    for (int launch = 1; launch <= 5; ++launch)
        ASSERT_EQ(headless("--seconds 0.1").exitCode, 0);
    json record = json::parse(capture("record show --data-dir '" + data.string() + "'"), nullptr, false);
    EXPECT_EQ(record["launchCount"], 5);
    auto achievements = record["achievements"].get<std::vector<int>>();
    // Other achievements may be in the list too; only this one is required.
    EXPECT_NE(std::find(achievements.begin(), achievements.end(), 23), achievements.end());
}

} // namespace

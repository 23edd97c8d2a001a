// What a run costs the GPU in draw calls and fill: the built game played headless by its built-in
// player, the summary's count of the batches each run frame hands the renderer's back end and of
// the pixels they blend.
#include "support/GameBinary.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A phone's GPU driver pays for every call; twelve is what a run frame may take.
constexpr double kMostDrawCalls = 12;
// A phone's GPU pays for every pixel blended: two and a half frames' worth a run frame on average
// (the flows and the clock's arcs drawn whole blended 5.6). The most in any frame, while Zirur's
// next sector closes over the full disc under it, is bounded too.
constexpr double kMeanBlendedScreens = 2.5;
constexpr double kMostBlendedScreens = 3.5;
// Each fragment source is compiled once however many runs build a play scene: the game's two
// shader files and the engine's premultiplying shader.
constexpr int kShaderSources = 3;

struct Summary {
    int exitCode = -1;
    json summary;
};

Summary playHeadless(const fs::path& data, const std::string& args)
{
    Summary out;
    const std::string command = "'" + testing_support::gameBinary() + "' --headless --data-dir '" +
                                data.string() + "' " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::string text;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        text.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.summary = json::parse(text, nullptr, false);
    return out;
}

// Twenty-five minutes of play from a fresh player: the scripted first boosters, then runs with
// denser traps, other boosters and other skins. The clock is fixed, so the player and the game
// make the same choices every time.
TEST(RunDrawCallsTest, NoRunFrameOfALongSessionTakesMoreThanTwelveDrawCalls)
{
    ASSERT_TRUE(fs::exists(testing_support::gameBinary())) << "build the gillwick target";
    const fs::path data = fs::temp_directory_path() / ("gillwick-draws-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const Summary played = playHeadless(data, "--autoplay --seconds 1500 --clock 1700000000");
    fs::remove_all(data);
    ASSERT_EQ(played.exitCode, 0);
    ASSERT_TRUE(played.summary.is_object());
    EXPECT_GE(played.summary["runs"].size(), 5u) << "several runs were counted";
    const json& draws = played.summary["draws"];
    ASSERT_TRUE(draws.is_object()) << played.summary.dump();
    EXPECT_GT(draws["frames"].get<int>(), 60 * 1000) << "most of the session is runs";
    EXPECT_LE(draws["max"].get<double>(), kMostDrawCalls);
    EXPECT_LE(draws["mean"].get<double>(), kMostDrawCalls);
    EXPECT_GE(draws["mean"].get<double>(), 2) << "a run frame draws at least its backdrop and its fish";
}

// Ten minutes from a fresh player at the phone size the art is drawn for and at a tall one, where
// the backdrop still becomes the clear colour: the same draw calls at both, near enough. Every run builds its
// play scene anew, and finds its shaders built.
TEST(RunDrawCallsTest, ARunFrameBlendsAtMostTwoAndAHalfScreensOfPixels)
{
    ASSERT_TRUE(fs::exists(testing_support::gameBinary())) << "build the gillwick target";
    std::vector<double> drawCalls;
    for (const char* size : {"640x1136", "1080x2340"}) {
        SCOPED_TRACE(size);
        const fs::path data = fs::temp_directory_path() / ("gillwick-fill-" + std::to_string(::getpid()));
        fs::remove_all(data);
        const Summary played =
            playHeadless(data, std::string("--autoplay --seconds 600 --clock 1700000000 --frame-size ") + size);
        fs::remove_all(data);
        ASSERT_EQ(played.exitCode, 0);
        ASSERT_TRUE(played.summary.is_object());
        const json& fill = played.summary["draws"]["blendedScreens"];
        ASSERT_TRUE(fill.is_object()) << played.summary.dump();
        EXPECT_LE(fill["mean"].get<double>(), kMeanBlendedScreens);
        EXPECT_LE(fill["max"].get<double>(), kMostBlendedScreens);
        EXPECT_GE(fill["mean"].get<double>(), 1) << "the disc alone covers most of the frame";
        drawCalls.push_back(played.summary["draws"]["mean"].get<double>());
        EXPECT_GE(played.summary["runs"].size(), 2u);
        EXPECT_LE(played.summary["programsBuilt"].get<int>(), kShaderSources);
    }
    // A backdrop that missed the clear colour would cost a call in every frame; the tall phone's
    // own layout may join or split a batch now and then.
    EXPECT_NEAR(drawCalls.front(), drawCalls.back(), 0.05);
}

} // namespace

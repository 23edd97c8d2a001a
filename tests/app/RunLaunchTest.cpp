// The built game played headless by its built-in player from a fresh data folder: the run's events
// in the trace from the title to the next run, the summary, the line per run, and a replay of the
// trace that plays the same game again.
#include "support/GameBinary.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Played {
    int exitCode = -1;
    json summary;
    std::vector<json> trace;
    std::string errors;
};

class RunLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gillwick = testing_support::gameBinary();
        ASSERT_TRUE(fs::exists(gillwick))
            << "no game binary at " << gillwick << " (build the gillwick target)";
        root = fs::temp_directory_path() / ("gillwick-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The game headless with `args`, its data in a fresh folder named `name`.
    Played play(const std::string& name, const std::string& args)
    {
        Played run;
        const fs::path data = root / name;
        const fs::path trace = root / (name + ".jsonl");
        const fs::path errors = root / (name + ".err");
        std::string command = "'" + gillwick + "' --headless --data-dir '" + data.string() + "' --trace '" +
                              trace.string() + "' " + args + " 2>'" + errors.string() + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        std::string out;
        std::array<char, 4096> buffer{};
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.summary = json::parse(out, nullptr, false);
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            run.trace.push_back(json::parse(line, nullptr, false));
        std::ifstream err(errors);
        run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        return run;
    }

    static std::vector<json> events(const Played& run, const std::string& name)
    {
        std::vector<json> out;
        for (const json& e : run.trace)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
    // The trace as text without its launch line and sounds, for comparing two plays.
    static std::vector<std::string> gameEvents(const Played& run)
    {
        std::vector<std::string> out;
        for (const json& e : run.trace)
            if (e.value("event", "") != "launch") out.push_back(e.dump());
        return out;
    }

    std::string gillwick;
    fs::path root;
};

constexpr const char* kAutoplay = "--autoplay --seconds 300 --clock 1000";

TEST_F(RunLaunchTest, TheBuiltInPlayerGoesFromTheTitleThroughARunToTheNext)
{
    Played run = play("auto", kAutoplay);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The flow of game states and scenes, with the end of the run in it.
    std::vector<std::string> flow;
    for (const json& e : run.trace) {
        const std::string event = e.value("event", "");
        std::string step;
        if (event == "state") step = "state " + std::to_string(e["value"].get<int>());
        if (event == "scene") step = e["name"].get<std::string>();
        if (event == "died") step = "died";
        if (step.empty() || (!flow.empty() && flow.back() == step)) continue;
        if (step == "state 1" || (step == "state 0" && !flow.empty() && flow.back() == "state 1")) continue;
        flow.push_back(step);
    }
    const std::vector<std::string> expected = {
        "CILogoScene", "TitleScene",   "state 3", "PlayScene", "state 2", "state 0", "died",
        "state 5",     "LoadingScene", "state 3", "PlayScene", "state 2", "state 0"};
    ASSERT_GE(flow.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + static_cast<long>(expected.size())),
              expected);

    // What happened on the way.
    for (const char* name :
         {"tap", "jump", "land", "traps", "capsule", "booster", "lap", "zirur", "coin", "sound"}) {
        EXPECT_FALSE(events(run, name).empty()) << name;
    }
    const std::vector<json> traps = events(run, "traps");
    EXPECT_EQ(traps[0]["obstacles"].size(), 3u);
    EXPECT_DOUBLE_EQ(traps[0]["obstacles"][0]["degrees"].get<double>(), 180);
    const std::vector<json> died = events(run, "died");
    ASSERT_FALSE(died.empty());
    EXPECT_GE(died[0]["lap"].get<int>(), 10) << "the built-in player passes lap 10";

    // The summary tells the same run, and the player said so on standard error.
    ASSERT_TRUE(run.summary.is_object());
    ASSERT_GE(run.summary["runs"].size(), 1u);
    const json& first = run.summary["runs"][0];
    EXPECT_EQ(first["score"], died[0]["score"]);
    EXPECT_EQ(first["laps"], died[0]["lap"]);
    EXPECT_EQ(first["cause"], died[0]["cause"]);
    EXPECT_EQ(first["jumps"].get<std::size_t>(),
              static_cast<std::size_t>(std::count_if(run.trace.begin(), run.trace.end(), [&](const json& e) {
                  return e.value("event", "") == "jump" && e["t"].get<double>() <= died[0]["t"].get<double>();
              })));
    EXPECT_GT(first["boosterCapsules"].get<int>(), 0);
    EXPECT_NE(run.errors.find("run 1: score " + std::to_string(first["score"].get<int>())), std::string::npos)
        << run.errors;
    const json& draws = run.summary["draws"];
    EXPECT_GT(draws["frames"].get<int>(), 60 * 60);
    EXPECT_GT(draws["mean"].get<double>(), 1);
    EXPECT_GE(draws["max"].get<double>(), draws["mean"].get<double>());
}

// The title's skin button opens the selection, which fills its strip at the random entry and moves
// to what a new player wears (skin 0, item 1); a finger dragged 160 points to the left brings the
// next item, a locked skin, to the centre.
TEST_F(RunLaunchTest, ADragScrollsTheSkinSelectionAndTheTraceTellsEachCentredItem)
{
    Played run =
        // The back key first closes the first launch's tutorial, once the fade into the play scene is over.
        play("drag",
             "--seconds 13 --clock 1700000000 --back 9.5 --tap 10@147,66 --drag '11:320,568>160,568@0.5'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::pair<int, bool>> selected;
    for (const json& e : events(run, "select"))
        selected.emplace_back(e["item"].get<int>(), e["locked"].get<bool>());
    EXPECT_EQ(selected, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}}));
    const std::vector<json> drags = events(run, "drag");
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_DOUBLE_EQ(drags[0]["at"].get<double>(), 11);
    EXPECT_DOUBLE_EQ(drags[0]["toX"].get<double>(), 160);
    EXPECT_DOUBLE_EQ(drags[0]["seconds"].get<double>(), 0.5);
    EXPECT_EQ(events(run, "tap").size(), 1u) << "the drag is no tap";
    EXPECT_TRUE(events(run, "skin").empty()) << "nothing was chosen";
}

// Now and then the built-in player opens the selection on the title, drags to another skin it owns
// (or the random entry) and plays the next run in it; the replay of its trace does the same. The
// session lasts to the third title, which comes after two runs of a few minutes each.
TEST_F(RunLaunchTest, TheBuiltInPlayerChoosesAnOwnedSkinNowAndThen)
{
    Played run = play("skins", "--autoplay --seconds 600 --clock 1000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<json> chosen = events(run, "skin");
    ASSERT_FALSE(chosen.empty());
    const int skin = chosen[0]["skin"].get<int>();
    const bool random = chosen[0]["random"].get<bool>();
    EXPECT_TRUE(random || skin == 0 || skin == 61) << "a new player owns skin 0 and the golden fish";
    EXPECT_FALSE(events(run, "drag").empty());
    const std::vector<json> selected = events(run, "select");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back()["item"].get<int>(), random ? 0 : skin + 1) << "the choice was centred";
    EXPECT_FALSE(selected.back()["locked"].get<bool>());

    std::ofstream(root / "skins-original.jsonl") << [&] {
        std::string all;
        for (const json& e : run.trace)
            all += e.dump() + "\n";
        return all;
    }();
    Played again =
        play("skins-again", "--seconds 600 --replay '" + (root / "skins-original.jsonl").string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    auto choices = [](const Played& p) {
        std::vector<std::string> out;
        for (const json& e : p.trace) {
            const std::string event = e.value("event", "");
            if (event == "select" || event == "skin" || event == "died") out.push_back(e.dump());
        }
        return out;
    };
    EXPECT_EQ(choices(again), choices(run));
}

// Over an hour the built-in player visits every meta screen: the pages (a swipe, posters dressed,
// bare and chosen for the title, locked slots explained), the options (both switches there and
// back, the tutorial again) and the credits, whose fish it finds once, with its banner.
TEST_F(RunLaunchTest, TheBuiltInPlayerVisitsEveryMetaScreen)
{
    Played run = play("meta", "--autoplay --seconds 3700 --clock 1000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GE(events(run, "poster").size(), 2u);
    bool swiped = false;
    for (const json& drag : events(run, "drag"))
        swiped = swiped || (drag["x"].get<double>() == 512 && drag["toX"].get<double>() == 128);
    EXPECT_TRUE(swiped) << "a page turned";
    int titleMessages = 0, explained = 0;
    for (const json& tooltip : events(run, "tooltip"))
        ++(tooltip["achievement"].get<int>() < 0 ? titleMessages : explained);
    EXPECT_GE(titleMessages, 2) << "posters chosen for the title";
    EXPECT_GE(explained, 1) << "a locked achievement explained";
    std::map<int, int> options;
    for (const json& option : events(run, "option"))
        ++options[option["tag"].get<int>()];
    EXPECT_GE(options[5], 1) << "the credits";
    EXPECT_GE(options[3], 1) << "the tutorial";
    EXPECT_GE(options[0], 2);
    EXPECT_EQ(options[0] % 2, 0) << "the sound switched there and back";
    EXPECT_EQ(options[0], options[1]) << "both switches, as often";
    EXPECT_GE(events(run, "tutorial").size(), 4u) << "the first launch's and the options'";
    int fishBanners = 0;
    for (const json& banner : events(run, "banner"))
        fishBanners += banner["achievement"].get<int>() == 6;
    EXPECT_EQ(fishBanners, 1) << "the credits' fish, found once";
    EXPECT_FALSE(events(run, "back").empty());
}

TEST_F(RunLaunchTest, AReplayOfTheTracePlaysTheSameGame)
{
    Played original = play("original", kAutoplay);
    ASSERT_EQ(original.exitCode, 0) << original.errors;
    Played again = play("again", "--seconds 300 --replay '" + (root / "original.jsonl").string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(gameEvents(again), gameEvents(original));
    EXPECT_EQ(again.summary["runs"], original.summary["runs"]);
    EXPECT_TRUE(again.errors.empty()) << "a replay is no built-in player: " << again.errors;
}

TEST_F(RunLaunchTest, AReplayMakesATripToTheBackgroundInTheTracesPlaceAmongItsFramesTaps)
{
    // A second at which the built-in player taps; a trip scripted for it leaves first, and the tap
    // the player chose in that frame comes after it.
    Played plain = play("plain", kAutoplay);
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    long long second = -1;
    for (const json& tap : events(plain, "tap")) {
        const long long frame = tap.value("frame", -1LL);
        if (frame > 600 && frame % 60 == 0) {
            second = frame / 60;
            break;
        }
    }
    ASSERT_GT(second, 0) << "the built-in player never tapped at a whole second";
    Played original = play("original", std::string(kAutoplay) + " --background " + std::to_string(second));
    ASSERT_EQ(original.exitCode, 0) << original.errors;
    std::vector<std::string> inFrame;
    for (const json& e : original.trace)
        if (e.value("frame", -1LL) == second * 60) inFrame.push_back(e.value("event", ""));
    ASSERT_EQ(inFrame, (std::vector<std::string>{"scripted", "tap"}));

    Played again = play("again", "--seconds 300 --replay '" + (root / "original.jsonl").string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(gameEvents(again), gameEvents(original));
    EXPECT_EQ(again.summary["runs"], original.summary["runs"]);
}

TEST_F(RunLaunchTest, AReplayThatCannotBeReadFailsTheRun)
{
    Played missing = play("missing", "--seconds 1 --replay '" + (root / "nothing.jsonl").string() + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("cannot read"), std::string::npos);
    std::ofstream(root / "bad.jsonl") << "{\"event\":\"tap\",\"frame\":\"soon\"}\n";
    Played bad = play("bad", "--seconds 1 --replay '" + (root / "bad.jsonl").string() + "'");
    EXPECT_EQ(bad.exitCode, 1);
}

TEST_F(RunLaunchTest, TheRunsRecordIsStoredWhenTheGameGoesToTheBackground)
{
    Played run = play("stored", kAutoplay);
    ASSERT_EQ(run.exitCode, 0);
    const int runs = static_cast<int>(run.summary["runs"].size());
    std::string command = "'" + gillwick + "' record show --data-dir '" + (root / "stored").string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    ::pclose(pipe);
    const json record = json::parse(out, nullptr, false);
    ASSERT_TRUE(record.is_object()) << out;
    EXPECT_EQ(record["playCount"], runs);
    EXPECT_EQ(record["bestScore"], run.summary["runs"][0]["score"]);
}

} // namespace

// Reading a run back from its trace, and refusing what no trace holds.
#include "frontends/headless/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a trace file to write and read back. The process id in its name keeps test
// processes running at the same time off each other's file, and removing a file that a test never
// wrote is no error.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = fs::temp_directory_path() / ("gillwick-replay-" + std::to_string(getpid()));
    }
    void TearDown() override { fs::remove(path); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // readReplay opens the file. Opening it truncates, so a second write in one test replaces the
    // first trace instead of adding to it.
    void write(const std::string& text) { std::ofstream(path) << text; }
    fs::path path;
};

TEST_F(ReplayTest, ReadsTheLaunchTheTapsAndTheBackPresses)
{
    // Mixed in with the inputs are lines the reader must pass over: a scene event, events whose
    // name is a number or an array, and a blank line. The array holding "tap" at frame 120 must
    // not count as a tap. The trip to the background appears twice, but the scripted line is the
    // one that carries a frame.
    write(
        R"({"t":0,"event":"launch","clock":1700000000,"bootClock":5000.5,"frameSize":[1080,1920],"autoplay":true}
{"t":0,"event":"scene","name":"CILogoScene"}
{"t":1,"event":20,"frame":60}
{"t":2,"event":["tap"],"frame":120,"x":1,"y":1}
{"t":9.1,"event":"tap","frame":546,"x":320,"y":568}

{"t":12,"event":"back","frame":720}
{"t":12.5,"event":"tap","frame":750,"x":40.5,"y":1094.5}
{"t":13,"event":"scripted","what":"background","frame":780}
{"t":13,"event":"background"}
)");
    gillwick::ReplayScript script;
    std::string error;
    ASSERT_TRUE(gillwick::readReplay(path.string(), script, error)) << error;
    EXPECT_DOUBLE_EQ(script.clock.value(), 1700000000);
    EXPECT_DOUBLE_EQ(script.bootClock.value(), 5000.5);
    EXPECT_EQ(script.frameSize.value(), (engine::Size{1080, 1920}));
    // Asserted, not expected, because the next lines index into the taps and would read past the
    // end of a shorter list.
    ASSERT_EQ(script.taps.size(), 2u);
    EXPECT_EQ(script.taps[0].frame, 546u);
    EXPECT_EQ(script.taps[1].at, (engine::Vec2{40.5f, 1094.5f}));
    EXPECT_EQ(script.backPresses, (std::vector<std::uint64_t>{720}));
    EXPECT_EQ(script.backgrounds, (std::vector<std::uint64_t>{780}));
}

TEST_F(ReplayTest, ReadsDragsWithTheExactTimeTheyBegan)
{
    // The drag began at frame 121, and 121 / 60 = 2.01666..., which t has cut to 2.0166. The full
    // value stands in at, and that is the one the script must keep.
    write(
        R"({"t":2.0166,"event":"drag","frame":121,"at":2.0166666666666666,"x":320,"y":568,"toX":-150.5,"toY":570,"seconds":0.75}
{"t":3,"event":"tap","frame":180,"x":1,"y":2}
)");
    gillwick::ReplayScript script;
    std::string error;
    ASSERT_TRUE(gillwick::readReplay(path.string(), script, error)) << error;
    ASSERT_EQ(script.drags.size(), 1u);
    // The names cross over here: the script's seconds is the moment the drag began, while the
    // trace's seconds key, 0.75, ends up in duration.
    EXPECT_DOUBLE_EQ(script.drags[0].seconds, 2.0166666666666666);
    EXPECT_EQ(script.drags[0].from, (engine::Vec2{320, 568}));
    EXPECT_EQ(script.drags[0].to, (engine::Vec2{-150.5f, 570}));
    EXPECT_DOUBLE_EQ(script.drags[0].duration, 0.75);
    EXPECT_EQ(script.taps.size(), 1u) << "a drag is not a tap";
}

TEST_F(ReplayTest, KeepsTheTracesOrderOfInputsAndTripsWithTheirReturns)
{
    using Input = gillwick::ReplayScript::Input;
    // Frames 120 and 180 each hold a trip and a tap, so frame numbers alone could not tell which
    // came first. The order list settles it, and it also places the returns, whose foreground
    // lines carry no frame.
    write(
        R"({"t":1,"event":"scripted","what":7,"frame":60}
{"t":1,"event":"foreground"}
{"t":2,"event":"scripted","what":"background","frame":120}
{"t":2,"event":"background"}
{"t":2,"event":"tap","frame":120,"x":320,"y":568}
{"t":2.016,"event":"foreground"}
{"t":2.016,"event":"back","frame":121}
{"t":2.5,"event":"drag","frame":150,"at":2.5,"x":1,"y":2,"toX":3,"toY":4,"seconds":0.5}
{"t":3,"event":"scripted","what":"background","frame":180}
{"t":3,"event":"tap","frame":180,"x":1,"y":1}
)");
    gillwick::ReplayScript script;
    std::string error;
    ASSERT_TRUE(gillwick::readReplay(path.string(), script, error))
        << error << " (a scripted line whose what is no string is no trip, not a failure)";
    EXPECT_EQ(script.backgrounds, (std::vector<std::uint64_t>{120, 180}));
    // The foreground at t 1 is dropped since no trip came before it, and the one at 2.016 closes
    // the trip of frame 120. The trip of frame 180 has no return in the trace, so one is added at
    // the very end, after the tap that follows it.
    EXPECT_EQ(script.order,
              (std::vector<Input>{Input::Background, Input::Tap, Input::Foreground, Input::Back, Input::Drag,
                                  Input::Background, Input::Tap, Input::Foreground}))
        << "a return before any trip is none; a trip the trace ends in returns after all else";
}

TEST_F(ReplayTest, RefusesWhatNoTraceHolds)
{
    // A frame must be present, whole, not negative and small enough to hold, and a drag needs both
    // ends, a start time and a length. Each entry breaks one such rule, except the first, which is
    // not JSON at all. The eighth, for instance, lacks toY.
    const char* bad[] = {
        "not json\n",
        R"({"event":"tap","frame":-3,"x":1,"y":2})",
        R"({"event":"tap","frame":2.5,"x":1,"y":2})",
        R"({"event":"tap","frame":1e300,"x":1,"y":2})",
        R"({"event":"tap","frame":3,"x":"left","y":2})",
        R"({"event":"tap","frame":3,"x":1e30,"y":2})",
        R"({"event":"back"})",
        R"({"event":"drag","frame":3,"at":0.05,"x":1,"y":2,"toX":3,"seconds":1})",
        R"({"event":"drag","frame":3,"at":-1,"x":1,"y":2,"toX":3,"toY":4,"seconds":1})",
        R"({"event":"drag","frame":3,"at":0.05,"x":1,"y":2,"toX":3,"toY":4,"seconds":1e300})",
        R"({"event":"drag","at":0.05,"x":1,"y":2,"toX":3,"toY":4,"seconds":1})",
        R"({"event":"drag","frame":3,"at":0.05,"x":1,"y":2,"toX":3e30,"toY":4,"seconds":1})",
        R"({"event":"scripted","what":"background","frame":-1})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        write(text);
        // Script and error are made anew for each entry, so a message left by an earlier refusal
        // cannot pass for this one's.
        gillwick::ReplayScript script;
        std::string error;
        EXPECT_FALSE(gillwick::readReplay(path.string(), script, error));
        EXPECT_FALSE(error.empty());
    }
    gillwick::ReplayScript script;
    std::string error;
    // The path names the regular file written last, so nothing can exist beneath it and the open
    // has to fail. That is reported as a file that cannot be read, not as a bad line.
    EXPECT_FALSE(gillwick::readReplay((path / "missing").string(), script, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST_F(ReplayTest, TheLaunchTellsTheOfferTheRunWasMadeToShow)
{
    // One script serves all three reads. After the first has set the offer to 3, the null in the
    // second must leave it empty, so a value from an earlier read may not linger.
    gillwick::ReplayScript script;
    std::string error;
    write(R"({"event":"launch","clock":1000,"offer":"Draw2"})");
    ASSERT_TRUE(gillwick::readReplay(path.string(), script, error)) << error;
    EXPECT_EQ(script.offer, 3);
    write(R"({"event":"launch","clock":1000,"offer":null})");
    ASSERT_TRUE(gillwick::readReplay(path.string(), script, error)) << error;
    EXPECT_FALSE(script.offer);
    write(R"({"event":"launch","clock":1000,"offer":"Jackpot"})");
    EXPECT_FALSE(gillwick::readReplay(path.string(), script, error)) << "a run that showed what no game can";
    EXPECT_NE(error.find("result type"), std::string::npos);
}

// A launch the binary could not have written is refused rather than replayed with other clocks,
// which would play some other run; a clock past 32-bit seconds would overflow the game's time.
TEST_F(ReplayTest, ALaunchWithNumbersNoCommandLineTakesIsRefused)
{
    // The limit lies below the 32-bit maximum itself: 2147483000 is 647 seconds short of
    // 2147483647 and is still refused, while the 2000000000 further down is accepted.
    const char* bad[] = {
        R"({"event":"launch","clock":"soon"})",
        R"({"event":"launch","clock":1e300})",
        R"({"event":"launch","clock":-1})",
        R"({"event":"launch","clock":2147483000})",
        R"({"event":"launch","bootClock":1e12})",
        R"({"event":"launch","clock":1000,"frameSize":[0,1e9]})",
        R"({"event":"launch","clock":1000,"frameSize":"big"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // This overload reads from a stream and takes a name for its messages, so no file is
        // needed. The name and the line number lead the error, hence trace:1 below.
        std::istringstream in(text);
        gillwick::ReplayScript script;
        std::string error;
        EXPECT_FALSE(gillwick::readReplay(in, "trace", script, error));
        EXPECT_NE(error.find("trace:1: a launch without"), std::string::npos) << error;
    }
    // The accepted counterpart, with values near the edges: a boot clock of zero, a frame one unit
    // wide and a side of 16384 are all still in range.
    std::istringstream in(R"({"event":"launch","clock":2000000000,"bootClock":0,"frameSize":[1,16384]})");
    gillwick::ReplayScript script;
    std::string error;
    ASSERT_TRUE(gillwick::readReplay(in, "trace", script, error)) << error;
    EXPECT_DOUBLE_EQ(script.clock.value(), 2000000000);
}

} // namespace

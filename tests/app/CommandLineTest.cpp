/*
 * Checks how command-line arguments become an Options value or an error message. Most tests hand
 * parseCommandLine() a list of arguments and look at the result: an empty error means the options
 * can be read, and a refusal is expected to leave a message, in many cases with the option's name
 * in it. Accepted and refused values are paired around the limits, so a changed limit shows up on
 * one side or the other. The last test runs the built program through a shell, to see that a
 * refusal also reaches standard error and the exit code.
 */
#include "frontends/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace {

using gillwick::Options;
using gillwick::parseCommandLine;

TEST(CommandLine, ReadsTheHeadlessOptions)
{
    // The comma in --tap has two jobs. In "1,2.5@100,200,3" it parts the taps, but after an @ the
    // next two numbers are a point, so this reads as a tap at 1, one at 2.5 on (100, 200) and one
    // at 3.
    auto r = parseCommandLine({"--headless", "--seconds",  "12.5",         "--frame-size", "1080x1920",
                               "--clock",    "1700000000", "--data-dir",   "/tmp/d",       "--assets",
                               "/tmp/a",     "--trace",    "t.jsonl",      "--tap",        "1,2.5@100,200,3",
                               "--back",     "4,5",        "--screenshot", "2:shot.png",   "--autoplay"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.mode, Options::Mode::Headless);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.frameSize, (engine::Size{1080, 1920}));
    // value() throws when the option was not set, so the test fails there instead of reading an
    // empty optional.
    EXPECT_DOUBLE_EQ(o.clock.value(), 1700000000);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/tmp/a");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    ASSERT_EQ(o.taps.size(), 3u);
    EXPECT_DOUBLE_EQ(o.taps[0].seconds, 1);
    // A tap given without a point keeps at empty; it is not filled in with (0, 0).
    EXPECT_FALSE(o.taps[0].at);
    EXPECT_DOUBLE_EQ(o.taps[1].seconds, 2.5);
    EXPECT_EQ(o.taps[1].at.value(), (engine::Vec2{100, 200}));
    EXPECT_DOUBLE_EQ(o.taps[2].seconds, 3);
    EXPECT_EQ(o.backPresses, (std::vector<double>{4, 5}));
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].path, "shot.png");
    EXPECT_TRUE(o.autoplay);
}

TEST(CommandLine, DragsTakeAStartTwoPointsAndADurationAsOftenAsTheyAreGiven)
{
    // The form is start:from>to@duration. The minus in -100.5 belongs to the number, so a drag may
    // end left of the screen.
    auto r =
        parseCommandLine({"--headless", "--drag", "2:320,568>-100.5,568@0.4", "--drag", "5.5:0,0>10,20@3"});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.options.drags.size(), 2u);
    const gillwick::ScriptedDrag& first = r.options.drags[0];
    EXPECT_DOUBLE_EQ(first.seconds, 2);
    EXPECT_EQ(first.from, (engine::Vec2{320, 568}));
    EXPECT_EQ(first.to, (engine::Vec2{-100.5f, 568}));
    EXPECT_DOUBLE_EQ(first.duration, 0.4);
    EXPECT_DOUBLE_EQ(r.options.drags[1].seconds, 5.5);
    EXPECT_EQ(r.options.drags[1].to, (engine::Vec2{10, 20}));

    // The bad values cover parts left out, separators in the wrong places, a duration of zero,
    // below zero or too long, and numbers that are not finite or lie too far out.
    for (const char* bad : {"", "2", "2:1,2>3,4", "2:1,2@1", "2:1,2>3,4@0", "2:1,2>3,4@-1", "2:1>3,4@1",
                            "2:1,2>3,4@nan", "inf:1,2>3,4@1", "2:nan,2>3,4@1", "2:1,2>3,1e30@1",
                            "2@1,2>3,4:1", "2:1,2>3,4@1e7", "x:1,2>3,4@1"}) {
        SCOPED_TRACE(bad);
        const std::string error = parseCommandLine({"--drag", bad}).error;
        EXPECT_NE(error.find("--drag"), std::string::npos) << error;
    }
    // Here the option is the last argument, with no value to take.
    EXPECT_NE(parseCommandLine({"--drag"}).error, "");
}

TEST(CommandLine, BackgroundTakesTimes)
{
    auto r = parseCommandLine({"--headless", "--background", "2,3.5", "--background", "10"});
    ASSERT_EQ(r.error, "");
    // A repeated option adds to the list instead of replacing it: "2,3.5" and then "10" give three
    // times.
    EXPECT_EQ(r.options.backgrounds, (std::vector<double>{2, 3.5, 10}));
    for (const char* bad : {"soon", "-1", "nan", "1,,x"})
        EXPECT_NE(parseCommandLine({"--headless", "--background", bad}).error, "") << bad;
    EXPECT_NE(parseCommandLine({"--headless", "--background"}).error, "");
}

TEST(CommandLine, ReplayTakesATraceFile)
{
    auto r = parseCommandLine({"--headless", "--replay", "run.jsonl"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.replayFile, "run.jsonl");
    EXPECT_NE(parseCommandLine({"--headless", "--replay"}).error, "");
    // An empty file name is refused just as a name left out is, so it cannot pass for a run
    // without a replay.
    EXPECT_NE(parseCommandLine({"--headless", "--replay", ""}).error, "");
}

TEST(CommandLine, OfferTakesAResultTypeByName)
{
    // -1 stands for no offer asked for, because 0 is already a real result type, Gift1.
    EXPECT_EQ(parseCommandLine({"--headless"}).options.offer, -1);
    EXPECT_EQ(parseCommandLine({"--headless", "--offer", "Gift1"}).options.offer, 0);
    EXPECT_EQ(parseCommandLine({"--headless", "--offer", "Video2"}).options.offer, 5);
    EXPECT_EQ(parseCommandLine({"--offer", "Artwork"}).options.offer, 14);
    // Names must match exactly: "gift1" fails on its case, and "7" fails because the number itself
    // is not accepted, only the name.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--offer"}, {"--offer", "gift1"}, {"--offer", "Gift3"}, {"--offer", "7"}, {"--offer", ""}}) {
        SCOPED_TRACE(args.size() > 1 ? args[1] : "none");
        EXPECT_NE(parseCommandLine(args).error.find("--offer takes a result type"), std::string::npos);
    }
}

TEST(CommandLine, ReadsTheRecordCommand)
{
    // The two leading words choose the mode, and the options after them are read as usual.
    auto r = parseCommandLine({"record", "show", "--data-dir", "x", "--raw"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, Options::Mode::RecordShow);
    EXPECT_TRUE(r.options.raw);
    // No arguments at all is not an error; it means the game in a window.
    EXPECT_EQ(parseCommandLine({}).options.mode, Options::Mode::Window);
}

TEST(CommandLine, RejectsWhatItCannotRead)
{
    // Among these, "0x100" is a frame of width 0, "1@2" is a point with one coordinate, and
    // "shot.png" is a screenshot without its time.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--seconds"},
             {"--seconds", "soon"},
             {"--frame-size", "big"},
             {"--frame-size", "0x100"},
             {"--tap", "x"},
             {"--tap", "1@2"},
             {"--screenshot", "shot.png"},
             {"--wat"},
         }) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_NE(parseCommandLine(args).error, "");
    }
}

// Numbers that are not finite, or would overflow where they go (the wall clock is read as 32-bit
// seconds, the boot clock as a float, the frame as pixels), are refused with the option's name.
TEST(CommandLine, RefusesNumbersThatAreNotFiniteOrOutOfRange)
{
    // Some of these are finite but too large for their type: 1e400 does not fit a double, and 1e39
    // is past the largest float, about 3.4e38. "0x10" is refused too, so hexadecimal is not read
    // as 16.
    const std::vector<std::vector<std::string>> cases{
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "-inf"},
        {"--seconds", "1e400"},
        {"--seconds", "1e7"},
        {"--seconds", "-1"},
        {"--seconds", "0x10"},
        {"--frame-size", "nanxnan"},
        {"--frame-size", "640xinf"},
        {"--frame-size", "infx1136"},
        {"--frame-size", "640x16385"},
        {"--clock", "1e300"},
        {"--clock", "2147483647"},
        {"--clock", "nan"},
        {"--clock", "-5"},
        {"--boot-clock", "inf"},
        {"--boot-clock", "1e39"},
        {"--tap", "nan"},
        {"--tap", "inf@1,2"},
        {"--tap", "1@nan,2"},
        {"--tap", "1@2,inf"},
        {"--tap", "1@1e30,2"},
        {"--back", "nan"},
        {"--back", "1,inf"},
        {"--screenshot", "nan:shot.png"},
        {"--screenshot", "inf:shot.png"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        std::string error = parseCommandLine(args).error;
        // Looking for the option's name, not just for some error, makes sure that the message
        // tells the user which argument to mend.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(CommandLine, TakesNumbersAtTheEdgesOfTheirRanges)
{
    // Each value here sits on a limit that the refused cases step over: a height of 16384 passes
    // and 16385 does not.
    auto r = parseCommandLine({"--headless", "--seconds", "1e6", "--frame-size", "1x16384", "--clock", "0",
                               "--boot-clock", "0", "--tap", "0@-1000000,1000000", "--back", "1e6"});
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(r.options.seconds, 1e6);
    EXPECT_EQ(r.options.frameSize, (engine::Size{1, 16384}));
    EXPECT_EQ(r.options.taps.at(0).at.value(), (engine::Vec2{-1e6f, 1e6f}));
    // This leaves 1000000 seconds below 2147483647, the largest 32-bit second, so even the longest
    // run that --seconds allows, 1e6, does not carry the clock past it.
    EXPECT_DOUBLE_EQ(parseCommandLine({"--clock", "2146483647"}).options.clock.value(), 2146483647);
}

// The binary says what it refused and exits non-zero before it runs anything (bounded: a run that
// took "inf" would never end).
TEST(CommandLine, TheBinaryRefusesWithAMessageAndAFailingExit)
{
    const std::string binary = GILLWICK_TEST_BINARY;
    ASSERT_TRUE(std::filesystem::exists(binary)) << "the gillwick binary is not built: " << binary;
    for (const char* args : {"--headless --seconds nan", "--headless --seconds inf",
                             "--headless --frame-size nanxnan", "--headless --clock 1e300"}) {
        SCOPED_TRACE(args);
        // The order of the redirections matters: standard error goes to the pipe first, and only
        // then is standard output thrown away. The other way round both would be lost.
        std::string command = "timeout 60 '" + binary + "' " + args + " 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string messages;
        std::array<char, 512> buffer{};
        // The pipe is read to its end before pclose(), so the program cannot be held up by a full
        // pipe while it is being waited for.
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            messages.append(buffer.data(), n);
        int status = ::pclose(pipe);
        // The exit code means something only if the command ended by exiting, so this is checked
        // first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        // timeout also exits non-zero, with 124, when it has to stop a run. The message is what
        // tells a refusal from a run that went on too long.
        EXPECT_NE(messages.find(" takes "), std::string::npos) << messages;
    }
}

} // namespace

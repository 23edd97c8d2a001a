/*
 * Checks parseCommandLine() against lists of arguments: the headless options together, the record
 * command, an empty list, and a set of malformed inputs. The parser reports trouble through the
 * error string of its result, which is empty on success, so the longer good parses are asserted on
 * it before their options are read.
 */
#include "frontends/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using gillwick::Options;
using gillwick::parseCommandLine;

TEST(CommandLine, ReadsTheHeadlessOptions)
{
    auto r = parseCommandLine({"--headless", "--seconds", "12.5", "--frame-size", "1080x1920", "--clock",
                               "1700000000", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--trace", "t.jsonl",
                               "--tap", "1,2.5@100,200,3", "--back", "4,5", "--screenshot", "2:shot.png",
                               "--autoplay"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.mode, Options::Mode::Headless);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.frameSize, (engine::Size{1080, 1920}));
    EXPECT_DOUBLE_EQ(o.clock.value(), 1700000000);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/tmp/a");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    // Commas separate both taps and coordinates, so 1,2.5@100,200,3 has to split into a tap at 1 s
    // without a place, one at 2.5 s at (100, 200), and one at 3 s.
    ASSERT_EQ(o.taps.size(), 3u);
    EXPECT_DOUBLE_EQ(o.taps[0].seconds, 1);
    EXPECT_FALSE(o.taps[0].at);
    EXPECT_DOUBLE_EQ(o.taps[1].seconds, 2.5);
    EXPECT_EQ(o.taps[1].at.value(), (engine::Vec2{100, 200}));
    EXPECT_DOUBLE_EQ(o.taps[2].seconds, 3);
    EXPECT_EQ(o.backPresses, (std::vector<double>{4, 5}));
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].path, "shot.png");
    EXPECT_TRUE(o.autoplay);
}

TEST(CommandLine, ReadsTheRecordCommand)
{
    auto r = parseCommandLine({"record", "show", "--data-dir", "x", "--raw"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, Options::Mode::RecordShow);
    EXPECT_TRUE(r.options.raw);
    EXPECT_EQ(parseCommandLine({}).options.mode, Options::Mode::Window);
}

TEST(CommandLine, RejectsWhatItCannotRead)
{
    // The refusals cover a missing value, text where a number belongs, a zero width, a tap with x
    // but no y, a screenshot without its time, and an unknown option.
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

} // namespace

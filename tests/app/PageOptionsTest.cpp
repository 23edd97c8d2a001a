#include "frontends/web/PageOptions.h"

#include <gtest/gtest.h>

namespace {

using gillwick::PageOptions;
using gillwick::parsePageOptions;

TEST(PageOptions, AnEmptyAddressIsRealTimeOnTheDefaultScreen)
{
    for (const char* query : {"", "?"}) {
        SCOPED_TRACE(query);
        auto parsed = parsePageOptions(query);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.step, PageOptions::Step::RealTime);
        EXPECT_FALSE(parsed.options.clock);
        EXPECT_FALSE(parsed.options.bootClock);
        EXPECT_EQ(parsed.options.frameSize.width, 640);
        EXPECT_EQ(parsed.options.frameSize.height, 1136);
    }
}

TEST(PageOptions, ReadsEveryKeyAndLeavesUnknownOnesToThePage)
{
    auto parsed =
        parsePageOptions("?utm=x&step=driven&clock=1700000000&boot=1234.5&frame-size=750x1334&debug");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.step, PageOptions::Step::Driven);
    EXPECT_EQ(parsed.options.clock, 1700000000.0);
    EXPECT_EQ(parsed.options.bootClock, 1234.5);
    EXPECT_EQ(parsed.options.frameSize.width, 750);
    EXPECT_EQ(parsed.options.frameSize.height, 1334);
    EXPECT_EQ(parsePageOptions("step=fixed").options.step, PageOptions::Step::Fixed);
}

TEST(PageOptions, RefusesBadValuesOfKnownKeys)
{
    const char* bad[] = {
        "step=fast",       "step",           "clock=nan",          "clock=inf",     "clock=-1",
        "clock=3e9",       "clock=",         "boot=1e10",          "boot=0x10",     "frame-size=640",
        "frame-size=0x10", "frame-size=axb", "frame-size=99999x1", "clock=17%2000",
    };
    for (const char* query : bad) {
        SCOPED_TRACE(query);
        EXPECT_NE(parsePageOptions(query).error, "");
    }
}

} // namespace

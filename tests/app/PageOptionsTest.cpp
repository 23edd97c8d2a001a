/*
 * Pins down how a page's query string becomes launch options and how a viewport's size becomes the
 * frame the game draws. parsePageOptions returns the options together with an error text: an empty
 * text means the query was accepted, any other that a known key had a bad value. The frame's shape
 * is checked apart from the parser, through frameForViewport.
 */
#include "frontends/web/PageOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
    // Neither utm nor debug is a known key, and debug has no value at all, yet the error stays
    // empty. The leading question mark is optional: the last check below parses a query without
    // one.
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
    // A known key needs a value, so a bare step is refused where a bare unknown key passes.
    // Numbers must be plain decimals: hexadecimal and percent escapes fail too.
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

namespace {

TEST(PageOptions, TheScreenFollowsAnUprightViewportWithinThePhonesShapes)
{
    // The width stays 640 and the height is 640 * height / width, rounded: 390x844 gives 1385.03,
    // so 1385. Upright shapes outside the limits are clamped, as 300x2000 to 640 * 21 / 9 = 1493,
    // while sizes that are not upright, positive and finite fall back to 1136.
    struct Case {
        double width, height;
        float frameHeight;
    } cases[] = {
        {320, 568, 1136},  // the game's own shape
        {390, 844, 1385},  // a 19.5:9 phone
        {360, 640, 1138},  // 16:9
        {768, 1024, 853},  // a tablet, 3:4
        {600, 600, 1136},  // square: not upright
        {844, 390, 1136},  // landscape: the page asks to turn the phone
        {300, 2000, 1493}, // taller than 9:21 is held at 9:21
        {900, 1000, 853},  // wider than 3:4 is held at 3:4
        {0, 568, 1136},    {320, -1, 1136}, {std::nan(""), 568, 1136}, {320, INFINITY, 1136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const engine::Size frame = gillwick::frameForViewport(c.width, c.height);
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, c.frameHeight);
    }
    // The flag tells a size named in the query from the default one, which frameSize alone cannot
    // show.
    EXPECT_FALSE(parsePageOptions("").options.frameSizeGiven);
    EXPECT_TRUE(parsePageOptions("frame-size=750x1334").options.frameSizeGiven);
}

} // namespace

/*
 * Checks that a frame size selects the expected asset folders in the expected order, with one
 * table of sizes driving the single test. The lists are compared element by element, so the right
 * folders in the wrong order also fail.
 */
#include "game/app/SearchPaths.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

TEST(SearchPaths, FollowTheDeviceClassOfTheFrame)
{
    struct Case {
        engine::Size frame;
        Paths expected;
    };
    const Case cases[] = {
        {{1536, 2048}, {"ipadhd", "ipad", "iphonehd5", "iphonehd", "iPhone"}},
        {{768, 1024}, {"ipad", "iphonehd5", "iphonehd", "iPhone"}}, // through its height
        {{1242, 2208}, {"iphonehd", "iphonehd5"}},
        {{750, 1334}, {"iphonehd", "iphonehd5", "mac"}},
        {{640, 1136}, {"iphonehd5", "iphonehd", "iphone"}},
        {{640, 960}, {"iphonehd", "iphonehd5", "mac"}},
        {{1080, 1920}, {"iphonehd5"}}, // no row
        {{2048, 1024}, {"ipadhd", "ipad", "iphonehd5", "iphonehd", "iPhone"}}, // earlier rows win
    };
    for (const auto& c : cases) {
        // Names the size in a failure, since the cases share one assertion.
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        EXPECT_EQ(gillwick::searchPathsForFrameSize(c.frame), c.expected);
    }
}

} // namespace

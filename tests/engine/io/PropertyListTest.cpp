/*
 * Parses property lists from text and checks typed access to the values, then how broken or very
 * deep input ends.
 */
#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using engine::PlistValue;

TEST(PropertyList, ReadsNestedValues)
{
    PlistValue v = PlistValue::parse(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string><key>rotated</key><true/></dict>
  </dict>
  <key>count</key><integer>7</integer>
  <key>scale</key><real>0.5</real>
  <key>list</key><array><string>x</string><integer>2</integer></array>
  <key>blob</key><data>H4sI</data>
</dict></plist>)");
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v["frames"]["a.png"]["frame"].asString(), "{{1,2},{3,4}}");
    EXPECT_TRUE(v["frames"]["a.png"]["rotated"].asBool());
    EXPECT_EQ(v["count"].asNumber(), 7);
    EXPECT_EQ(v["scale"].asNumber(), 0.5);
    ASSERT_EQ(v["list"].array().size(), 2u);
    EXPECT_EQ(v["list"].array()[1].asNumber(), 2);
    // Data elements come back as their text, still encoded; decoding is left to the caller.
    EXPECT_EQ(v["blob"].asString(), "H4sI");
    // A missing key gives an empty value that can itself be indexed, so a chain of lookups needs
    // no checks and ends in the default.
    EXPECT_EQ(v["missing"]["deeper"].asNumber(-1), -1);
}

TEST(PropertyList, BadInputGivesNoValue)
{
    // The third text breaks off inside a dictionary, and the parser must give no dictionary rather
    // than a partly filled one.
    for (const char* text : {"", "not xml", "<plist><dict><key>a</key>", "<other/>"}) {
        SCOPED_TRACE(text);
        PlistValue v = PlistValue::parse(text);
        EXPECT_FALSE(v.isDictionary());
    }
    // Deep nesting is cut off rather than recursed without end.
    std::string deep = "<plist>";
    for (int i = 0; i < 10000; ++i) deep += "<array>";
    for (int i = 0; i < 10000; ++i) deep += "</array>";
    deep += "</plist>";
    // The outermost array survives; only what lies beyond the depth limit is lost.
    EXPECT_TRUE(PlistValue::parse(deep).isArray());
}

} // namespace

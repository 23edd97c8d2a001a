/*
 * Checks the save line codec: a record is written as a line of decimal digits, masked byte by
 * byte, and recognised again by version and digest. The record tests build their lines with
 * encode, which drives encodeLine with a freshly seeded generator, so the filler digits repeat
 * from run to run. Layout tests pin the position of the fields, round-trip and overflow tests
 * compare whole decoded records, and the rest covers malformed lines, the mask, detectFormat and
 * the digit helpers. Fields after playCount shift with W, the two digits at the front of the line,
 * so their offsets need W added.
 */
#include "game/data/SaveFormat.h"
#include "game/data/Sha256.h"

#include "engine/base/Random48.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace gillwick::saveformat {
namespace {

// At ten digits this fills a ten-digit field exactly and leaves no room for filler.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Seeds its own generator on each call, so the same record, version and seed give the same line,
// fillers included, and one call cannot disturb the next.
std::string encode(const StoredRecord& record, int version, long seed = 7)
{
    engine::Random48 random;
    random.seed(seed);
    return encodeLine(record, version, random);
}

// An empty line passes too, so callers have to check the length as well.
bool allDigits(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Some values have more digits than their field (deathCounts[6], bestReachedCount, launchCount),
// others leave room for zeros or fillers. The expected texts in the layout test and the expected
// records in the round-trip test depend on these values.
StoredRecord sampleRecord()
{
    StoredRecord r;
    r.soundMuted = 1;
    r.reservedDigit = 6;
    r.playCount = 1234;
    r.bestScore = 4321;
    r.achievementFlags = 0x00800205u;
    r.totalScore = 2'000'000'000;
    r.deathCounts = {1, 22, 333, 4444, 55555, 7, 123456};
    r.bestReachedCount = 1234;
    r.launchCount = 12345;
    r.titlePoster = 7;
    r.coins = 321;
    // A word holds 25 skins in bits 0 to 24, so word 2 starts at skin 50 and its bit 15 is skin
    // 65. The bits from 25 up are the markers: 0x2000000, 0x6000000 and 0xE000000 for words 0, 1
    // and 2.
    r.unlockedSkinWords = {0x2000003u, 0x6000080u, 0xE000800u | (1u << 15)};
    r.liked = 1;
    r.rated = 0;
    r.notificationsOn = 1;
    r.hiddenConditionWord = 0x2A000041u;
    r.hiddenCapsuleCount = 3;
    // The fraction is dropped on writing: this is stored as 12345 with a digit count of 5.
    r.giftUptime = 12345.9f;
    r.giftWallTime = 1'700'000'000;
    r.selectedSkin = 44;
    r.firstUserOfferStep = 9;
    r.offerRotation = 3;
    return r;
}

// The test adds w to the offset: bestScore at offset 6 lands at position 11 when W is 5. The
// fields up to playCount do not move with W, so their entries subtract w to cancel the addition.
struct FieldCase {
    const char* name;
    int offset; // position minus W
    int width;
    const char* text; // the field's text; '?' marks a filler digit
};

TEST(SaveLayout, EveryFieldSitsWhereTheFormatPutsIt)
{
    const std::string line = encode(sampleRecord(), kVersion203);
    // W is one more than the number of digits in playCount. 1234 has four, so W is 5 and the line
    // has 163 + 5 = 168 characters.
    const int w = 5; // playCount 1234
    ASSERT_EQ(line.size(), 163u + w);
    ASSERT_TRUE(allDigits(line));
    const FieldCase cases[] = {
        {"W", -w, 2, "05"},
        {"B", 2 - w, 2, "04"},
        {"soundMuted", 4 - w, 1, "1"},
        {"reserved", 5 - w, 1, "6"},
        {"playCount", 6 - w, w, "?1234"},
        {"bestScore", 6, 6, "??4321"},
        {"achievementFlags", 12, 10, "0008389125"},
        {"totalScore", 22, 10, "2000000000"},
        {"deathCounts", 32, 35, "00001000220033304444555550000723456"},
        {"bestReachedCount", 67, 3, "234"},
        {"launchCount", 70, 4, "2345"},
        {"titlePoster", 74, 2, "07"},
        {"coinDigits", 76, 2, "03"},
        {"coins", 78, 10, "???????321"},
        {"word0", 88, 10, "0033554435"},
        {"word1", 98, 10, "0100663424"},
        {"word2", 108, 10, "0234915840"},
        {"hiddenConditionWord", 118, 10, "0704643137"},
        {"liked rated notificationsOn", 128, 3, "101"},
        {"hiddenCapsuleCount", 131, 2, "03"},
        {"uptimeDigits", 133, 2, "05"},
        {"giftUptime", 135, 10, "?????12345"},
        {"wallDigits", 145, 2, "10"},
        {"giftWallTime", 147, 10, "1700000000"},
        {"skinDigits", 157, 1, "2"},
        {"selectedSkin", 158, 3, "?44"},
        {"firstUserOfferStep (capped)", 161, 1, "8"},
        {"offerRotation", 162, 1, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string field =
            line.substr(static_cast<std::size_t>(c.offset + w), static_cast<std::size_t>(c.width));
        // Must hold before the loop, which indexes the expected text by the field's length.
        ASSERT_EQ(field.size(), std::strlen(c.text));
        for (std::size_t i = 0; i < field.size(); ++i) {
            // Fillers stand in front of the value and depend on the generator, so they are not
            // compared. Coins 321 is written as seven fillers and then 321; the separate count
            // "03" tells the reader how many digits at the end are the value.
            if (c.text[i] != '?') {
                EXPECT_EQ(field[i], c.text[i]) << "at " << i << " of " << field;
            }
        }
    }
    // Repeated filler: one digit throughout the free positions.
    EXPECT_EQ(line[6 + w], line[7 + w]);
}

TEST(SaveLayout, LengthFollowsThePlayCountDigits)
{
    // The length is 163 + W. Zero counts as no digits, so playCount 0 gives W 1 and 164
    // characters; 999999 gives W 7 and 170; the largest int gives W 11 and 174. A negative count
    // is written at the width of zero.
    const struct {
        int playCount;
        std::size_t length;
    } cases[] = {{0, 164}, {9, 165}, {10, 166}, {999'999, 170}, {kIntMax, 174}, {-5, 164}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playCount);
        StoredRecord r;
        r.playCount = c.playCount;
        const std::string line = encode(r, kVersion203);
        EXPECT_EQ(line.size(), c.length);
        EXPECT_EQ(line.size(),
                  static_cast<std::size_t>(lineLength(kVersion203, std::stoi(line.substr(0, 2)))));
    }
}

TEST(SaveLayout, NewRecordStartsWithItsFixedDigits)
{
    // W is 1 for this record, which is the 1 added to the offsets below. A digit count of 99 marks
    // a gift time that was never set; a real count goes no higher than 10.
    const std::string line = encode(StoredRecord{}, kVersion203);
    ASSERT_EQ(line.size(), 164u);
    EXPECT_EQ(line.substr(0, 7), "0100000");  // W 1, B 0, not muted, reserved 0, playCount "0"
    EXPECT_EQ(line.substr(145 + 1, 2), "99"); // no gift yet: wall-clock count "never"
    EXPECT_EQ(line.substr(133 + 1, 2), "99");
}

TEST(SaveLayout, OlderVersionsArePrefixesOfTheNewest)
{
    // No skin whose bit moves between the old and the new numbering.
    StoredRecord record = sampleRecord();
    record.unlockedSkinWords = {0x2000003u, 0x6000080u, 0xE000800u};
    // Both encode calls use the default seed, so the fillers come out the same and an older line
    // can match the start of the newest one character by character.
    const std::string full = encode(record, kVersion203);
    // fixed is the offset at which the version's last field ends: bestScore for 106, titlePoster
    // for 107, giftUptime for 110 and selectedSkin for 201. W, here 5, comes on top.
    const struct {
        int version;
        int fixed;
    } cases[] = {{kVersion106, 12}, {kVersion107, 76}, {kVersion110, 145}, {kVersion201, 161}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string line = encode(record, c.version);
        EXPECT_EQ(line.size(), static_cast<std::size_t>(c.fixed + 5));
        EXPECT_EQ(line, full.substr(0, line.size()));
    }
}

TEST(SaveRoundTrip, EachVersionReadsBackItsOwnFields)
{
    StoredRecord record = sampleRecord();
    // Whole seconds and a step below the cap of 8 survive writing unchanged. What remains to
    // adjust in as203 are the counters that lose leading digits, such as 123456, which keeps
    // 23456.
    record.giftUptime = 12345.0f;
    record.firstUserOfferStep = 5;
    const StoredRecord defaults;

    StoredRecord as203 = record;
    as203.deathCounts[6] = 23456;
    as203.bestReachedCount = 234;
    as203.launchCount = 2345;

    // The expected records go from newest to oldest, putting back the default of each field the
    // older version lacks. 107 and 106 start from the defaults instead and add the fields they
    // carry.
    StoredRecord as201 = as203;
    as201.firstUserOfferStep = defaults.firstUserOfferStep;
    as201.offerRotation = defaults.offerRotation;
    // Old skin numbering: word 1's bits 0..6 are skins 65..71 (word 2's bits 15..21).
    as201.unlockedSkinWords = {0x2000003u, 0x6000080u, 0xE000800u | (1u << 15)};

    StoredRecord as110 = as201;
    as110.giftWallTime = defaults.giftWallTime;
    as110.selectedSkin = defaults.selectedSkin;

    StoredRecord as107 = defaults;
    as107.soundMuted = 1;
    as107.reservedDigit = 6;
    as107.playCount = 1234;
    as107.bestScore = 4321;
    as107.achievementFlags = record.achievementFlags;
    as107.totalScore = record.totalScore;
    as107.deathCounts = as203.deathCounts;
    as107.bestReachedCount = 234;
    as107.launchCount = 2345;
    as107.titlePoster = 7;

    StoredRecord as106 = defaults;
    as106.soundMuted = 1;
    as106.reservedDigit = 6;
    as106.playCount = 1234;
    as106.bestScore = 4321;

    const std::pair<int, StoredRecord> cases[] = {{kVersion106, as106},
                                                  {kVersion107, as107},
                                                  {kVersion110, as110},
                                                  {kVersion201, as201},
                                                  {kVersion203, as203}};
    for (const auto& [version, expected] : cases) {
        SCOPED_TRACE(version);
        // For 110 and 201 this also sends skin 65 through the old numbering: it is written as bit
        // 0 of word 1 and read back as bit 15 of word 2.
        auto decoded = decodeLine(encode(record, version), version);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, expected);
    }
}

TEST(SaveRoundTrip, FillersDifferBetweenWritesButReadTheSame)
{
    StoredRecord record = sampleRecord();
    record.giftUptime = -1.0f;
    record.giftWallTime = -1;
    // Just the seed differs, so each difference between the two lines is filler, and decodeLine
    // has to drop all of it for the records to be equal.
    const std::string first = encode(record, kVersion203, 1);
    const std::string second = encode(record, kVersion203, 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(decodeLine(first, kVersion203), decodeLine(second, kVersion203));
}

TEST(SaveRenumbering, OldWordOneLowBitsBecomeSkinsSixtyFiveOn)
{
    StoredRecord stored;
    // Word 2 has bit 11, the golden fish, set already, so the reader's adding it changes nothing
    // and the words can be compared as they are.
    stored.unlockedSkinWords = {0x2000001u, 0x6000001u | (1u << 6) | (1u << 7), 0x7FFFFFFu};
    for (int version : {kVersion110, kVersion201}) {
        SCOPED_TRACE(version);
        // The writer maps today's numbering back, so build the old-numbered line by hand: skins
        // 65 (bit 15) and 71 (bit 21) in word 2 come out as bits 0 and 6 of the stored word 1.
        StoredRecord today;
        today.unlockedSkinWords = {0x2000001u, 0x6000080u, 0xE000000u | (1u << 15) | (1u << 21)};
        const std::string line = encode(today, version);
        // The word is 100663489, nine digits, and the zero put in front fills the ten-digit field.
        // Bit 7 (skin 32) keeps its place, since the old numbering differs in bits 0 to 6 of this
        // word.
        EXPECT_EQ(line.substr(98 + 1, 10),
                  std::to_string(0x6000000u | 0x80u | 1u | (1u << 6)).insert(0, 1, '0'));
        auto decoded = decodeLine(line, version);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->unlockedSkinWords[1], 0x6000080u); // skin 25 (bit 0) stays locked
        // Bits 15 and 21 are back in word 2. Bit 11 (50 + 11 = 61, the golden fish) is set by the
        // reader, as the record written did not have it.
        EXPECT_EQ(decoded->unlockedSkinWords[2], 0xE000000u | (1u << 15) | (1u << 21) | (1u << 11));
    }
    // In 203 the words are taken as they are (plus the golden fish).
    auto decoded = decodeLine(encode(stored, kVersion203), kVersion203);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->unlockedSkinWords, stored.unlockedSkinWords);
}

// change sets the value under test in a default record, and expect turns that changed record into
// what the reader should return. A null expect means the value comes back unchanged.
struct OverflowCase {
    const char* name;
    void (*change)(StoredRecord&);
    void (*expect)(StoredRecord&);
};

TEST(SaveOverflow, ValuesThatOutgrowTheirFieldStayInIt)
{
    // Fields differ in how they treat a value that is too large. Counters keep their last digits:
    // 2147483647 in a death counter leaves 83647. bestScore, titlePoster, hiddenCapsuleCount and
    // the offer fields stop at their largest value, selectedSkin falls back to 0, and the flag and
    // skin words lose bit 31 so that they fit an int.
    const OverflowCase cases[] = {
        {"bestScore of a million", [](StoredRecord& r) { r.bestScore = 1'000'000; },
         [](StoredRecord& r) { r.bestScore = kMaxStoredBestScore; }},
        {"largest bestScore", [](StoredRecord& r) { r.bestScore = kIntMax; },
         [](StoredRecord& r) { r.bestScore = kMaxStoredBestScore; }},
        {"negative bestScore", [](StoredRecord& r) { r.bestScore = -4; },
         [](StoredRecord& r) { r.bestScore = 0; }},
        {"largest playCount", [](StoredRecord& r) { r.playCount = kIntMax; }, nullptr},
        {"totalScore keeps ten digits", [](StoredRecord& r) { r.totalScore = kIntMax; }, nullptr},
        {"negative totalScore", [](StoredRecord& r) { r.totalScore = -1; },
         [](StoredRecord& r) { r.totalScore = 0; }},
        {"death counters keep five digits",
         [](StoredRecord& r) { r.deathCounts = {100000, 123456, 99999, 0, 0, 0, kIntMax}; },
         [](StoredRecord& r) { r.deathCounts = {0, 23456, 99999, 0, 0, 0, 83647}; }},
        {"bestReachedCount keeps three", [](StoredRecord& r) { r.bestReachedCount = 1005; },
         [](StoredRecord& r) { r.bestReachedCount = 5; }},
        {"launchCount keeps four", [](StoredRecord& r) { r.launchCount = 10'000; },
         [](StoredRecord& r) { r.launchCount = 0; }},
        {"titlePoster above 99", [](StoredRecord& r) { r.titlePoster = 150; },
         [](StoredRecord& r) { r.titlePoster = 99; }},
        {"negative coins", [](StoredRecord& r) { r.coins = -100; }, [](StoredRecord& r) { r.coins = 0; }},
        {"largest coins", [](StoredRecord& r) { r.coins = kIntMax; }, nullptr},
        {"flag word with bit 31", [](StoredRecord& r) { r.achievementFlags = 0xFFFFFFFFu; },
         [](StoredRecord& r) { r.achievementFlags = 0x7FFFFFFFu; }},
        {"skin word with bit 31", [](StoredRecord& r) { r.unlockedSkinWords[0] = 0x82000001u; },
         [](StoredRecord& r) { r.unlockedSkinWords[0] = 0x2000001u; }},
        {"hidden word with bit 31", [](StoredRecord& r) { r.hiddenConditionWord = 0xAA000000u; },
         [](StoredRecord& r) { r.hiddenConditionWord = 0x2A000000u; }},
        {"flags other than 0 and 1",
         [](StoredRecord& r) {
             // A flag is stored as a single 0 or 1, so both 7 and -1 read back as 1.
             r.soundMuted = 7;
             r.liked = -1;
         },
         [](StoredRecord& r) {
             r.soundMuted = 1;
             r.liked = 1;
         }},
        {"hiddenCapsuleCount above 99", [](StoredRecord& r) { r.hiddenCapsuleCount = 100; },
         [](StoredRecord& r) { r.hiddenCapsuleCount = 99; }},
        {"huge uptime", [](StoredRecord& r) { r.giftUptime = 3e9f; },
         [](StoredRecord& r) { r.giftUptime = static_cast<float>(kIntMax); }},
        {"uptime not a number", [](StoredRecord& r) { r.giftUptime = std::nanf(""); },
         [](StoredRecord& r) { r.giftUptime = -1.0f; }},
        {"uptime below one second", [](StoredRecord& r) { r.giftUptime = 0.5f; },
         [](StoredRecord& r) { r.giftUptime = 0.0f; }},
        {"wall time 0", [](StoredRecord& r) { r.giftWallTime = 0; }, nullptr},
        {"selectedSkin beyond three digits", [](StoredRecord& r) { r.selectedSkin = 1000; },
         [](StoredRecord& r) { r.selectedSkin = 0; }},
        {"negative selectedSkin", [](StoredRecord& r) { r.selectedSkin = -3; },
         [](StoredRecord& r) { r.selectedSkin = 0; }},
        {"offer step capped at 8", [](StoredRecord& r) { r.firstUserOfferStep = 40; },
         [](StoredRecord& r) { r.firstUserOfferStep = 8; }},
        {"offer rotation above 9", [](StoredRecord& r) { r.offerRotation = 12; },
         [](StoredRecord& r) { r.offerRotation = 9; }},
        {"reserved digit above 9", [](StoredRecord& r) { r.reservedDigit = 12; },
         [](StoredRecord& r) { r.reservedDigit = 9; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoredRecord record;
        c.change(record);
        // Copied after the change, so the fields a case leaves alone must read back as their
        // defaults. A value that spills into its neighbour shows up in the comparison.
        StoredRecord expected = record;
        if (c.expect) c.expect(expected);
        const std::string line = encode(record, kVersion203);
        ASSERT_TRUE(allDigits(line)) << line;
        // The fields follow one another without separators, so a value written too wide or too
        // narrow changes the total length.
        ASSERT_EQ(static_cast<int>(line.size()), lineLength(kVersion203, std::stoi(line.substr(0, 2))));
        auto decoded = decodeLine(line, kVersion203);
        ASSERT_TRUE(decoded.has_value()) << line;
        if (std::isnan(expected.giftUptime)) expected.giftUptime = -1.0f;
        EXPECT_EQ(*decoded, expected);
    }
}

struct MalformedCase {
    const char* name;
    std::string (*make)(std::string line);
};

// Overwrites as many characters as text has, which keeps the length and makes the case fail on
// content alone. The position is absolute, offset plus W, and the text must end within the line or
// the line grows.
std::string setAt(std::string line, std::size_t at, const char* text)
{
    return line.replace(at, std::strlen(text), text);
}

TEST(SaveDecode, RejectsEveryLineOurWriterCannotHaveWritten)
{
    StoredRecord r;
    r.playCount = 5; // W = 2
    const std::string valid = encode(r, kVersion203);
    ASSERT_TRUE(decodeLine(valid, kVersion203));
    // Position 40 lies in the second death counter, which has no digit count, so the letter and
    // the zero byte test the digit check alone. A W of 12 fits the length 163 + 12 = 175, but the
    // largest int needs no more than 11. For coins and wall time the digit count is raised to 10
    // first, since with a smaller count the extra digits would be filler.
    const MalformedCase cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"one digit", [](std::string) { return std::string("1"); }},
        {"truncated by one",
         [](std::string l) {
             l.pop_back();
             return l;
         }},
        {"one digit too many", [](std::string l) { return l + "0"; }},
        {"half of it", [](std::string l) { return l.substr(0, l.size() / 2); }},
        {"a letter", [](std::string l) { return setAt(l, 40, "x"); }},
        {"a zero byte",
         [](std::string l) {
             l[40] = '\0';
             return l;
         }},
        {"a high byte",
         [](std::string l) {
             // 0xB1 is the digit '1' with its top bit set, so a check that ignored that bit would
             // accept it.
             l[0] = static_cast<char>(0xB1);
             return l;
         }},
        {"W of 0", [](std::string l) { return setAt(l, 0, "00"); }},
        {"W that does not match the length", [](std::string l) { return setAt(l, 0, "03"); }},
        {"W of 12 at the right length",
         [](std::string) { return std::string(175, '0').replace(0, 2, "12"); }},
        {"best score digits beyond the field", [](std::string l) { return setAt(l, 2, "07"); }},
        {"flags beyond an int", [](std::string l) { return setAt(l, 12 + 2, "9999999999"); }},
        {"totalScore beyond an int", [](std::string l) { return setAt(l, 22 + 2, "2147483648"); }},
        {"coin digits beyond the field", [](std::string l) { return setAt(l, 76 + 2, "11"); }},
        {"coins beyond an int",
         [](std::string l) { return setAt(setAt(l, 76 + 2, "10"), 78 + 2, "5000000000"); }},
        {"skin word beyond an int", [](std::string l) { return setAt(l, 98 + 2, "4294967295"); }},
        {"uptime digits neither a count nor 99", [](std::string l) { return setAt(l, 133 + 2, "42"); }},
        {"wall-time digits 11", [](std::string l) { return setAt(l, 145 + 2, "11"); }},
        {"wall time beyond an int",
         [](std::string l) { return setAt(setAt(l, 145 + 2, "10"), 147 + 2, "9999999999"); }},
        {"skin digits beyond the field", [](std::string l) { return setAt(l, 157 + 2, "4"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeLine(c.make(valid), kVersion203).has_value());
    }
    // The same line is no line of another version: each has its own length.
    for (int version : {kVersion106, kVersion107, kVersion110, kVersion201})
        EXPECT_FALSE(decodeLine(valid, version));
    // An unknown version number must give no record instead of falling back to a known layout.
    EXPECT_FALSE(decodeLine(valid, 202));

    StoredRecord huge;
    huge.playCount = kIntMax;
    // W is 11 here: position 6 holds the filler and positions 7 to 16 the ten digits of playCount,
    // which the text below replaces in full.
    std::string line = encode(huge, kVersion203);
    EXPECT_TRUE(decodeLine(line, kVersion203));
    EXPECT_FALSE(decodeLine(setAt(line, 7, "9999999999"), kVersion203)) << "playCount beyond an int";
}

TEST(SaveScramble, MasksNeverGiveZeroOrUnprintableBytesAndDifferPerVersion)
{
    for (int position = 0; position < kMaxLineLength; ++position) {
        // The set drops equal masks, so it reaches the number of versions only if they all differ
        // at this position. Unmasking with the wrong version then gets each byte wrong.
        std::set<int> masks;
        for (int version : kVersions) {
            masks.insert(maskByte(position, version));
            for (char digit = '0'; digit <= '9'; ++digit) {
                // For each digit the masked byte must stay within 0x20 to 0x7F. A zero byte would
                // end a C string, and a byte from 0x80 up would not be plain ASCII.
                auto scrambled = static_cast<unsigned char>(digit ^ maskByte(position, version));
                ASSERT_NE(scrambled, 0);
                ASSERT_GE(scrambled, 0x20);
                ASSERT_LT(scrambled, 0x80);
            }
        }
        EXPECT_EQ(masks.size(), kVersions.size()) << "position " << position;
    }
    const std::string line = encode(sampleRecord(), kVersion203);
    for (int version : kVersions) {
        std::string text = line;
        // Masking is an exclusive or, so a second pass with the same version restores the line.
        scramble(text, version);
        EXPECT_NE(text, line);
        scramble(text, version);
        EXPECT_EQ(text, line);
    }
}

TEST(SaveDetect, FindsTheVersionWhoseMaskAndDigestMatch)
{
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        const std::string line = encode(sampleRecord(), version);
        std::string data = line;
        scramble(data, version);
        // The digest belongs to the plain line, not to the masked data, so detectFormat has to
        // unmask before it can compare.
        const std::string hash = Sha256::hexDigest(line);
        std::string found;
        EXPECT_EQ(detectFormat(data, hash, &found), version);
        EXPECT_EQ(found, line);

        std::string edited = hash;
        // The choice between two letters guarantees that the digit really changes.
        edited[10] = edited[10] == 'a' ? 'b' : 'a';
        EXPECT_EQ(detectFormat(data, edited), kNoVersion);
        EXPECT_EQ(detectFormat(data, ""), kNoVersion);
        std::string upper = hash;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A digest without any letter has no upper case form to test.
        if (upper != hash) {
            EXPECT_EQ(detectFormat(data, upper), kNoVersion);
        }
        std::string changed = data;
        // Flipping the lowest bit of the masked byte flips it in the plain line too. The digit
        // count of bestScore goes from 04 to 05, which is still a possible count, so the digest
        // has to catch the change.
        changed[3] = static_cast<char>(changed[3] ^ 1);
        EXPECT_EQ(detectFormat(changed, hash), kNoVersion);
    }
    // A digest that matches a line our writer cannot produce still gives no version.
    std::string bad(170, '9');
    // 170 characters is a possible length in 203, for W 7, but this line claims W 99. Mask and
    // digest are both right, so just the check of the line itself can refuse it.
    std::string data = bad;
    scramble(data, kVersion203);
    EXPECT_EQ(detectFormat(data, Sha256::hexDigest(bad)), kNoVersion);
    EXPECT_EQ(detectFormat("", Sha256::hexDigest("")), kNoVersion);
}

TEST(SaveNumbers, DigitCountAndCutByDigits)
{
    // Zero has no digits by this count, which is why a playCount of 0 gives W 1. The sign is not
    // counted: -15 has two digits.
    const struct {
        long long value;
        int digits;
    } counts[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {999999, 6}, {1000000, 7}, {kIntMax, 10}, {-15, 2}};
    for (const auto& c : counts)
        EXPECT_EQ(digitCount(c.value), c.digits) << c.value;

    // The last digits are kept as text together with their zeros, so 10000 cut to four gives 0000.
    // A count larger than the number does not pad it.
    const struct {
        int value;
        int count;
        const char* text;
    } cuts[] = {{12345, 4, "2345"}, {12345, 5, "12345"}, {12345, 9, "12345"},
                {0, 3, "0"},        {10000, 4, "0000"},  {7, 0, ""}};
    for (const auto& c : cuts)
        EXPECT_EQ(cutByDigits(c.value, c.count), c.text) << c.value << "/" << c.count;
}

} // namespace
} // namespace gillwick::saveformat

// Standard UTF-8 to JNI's modified UTF-8 and back: NUL as C0 80, characters past U+FFFF as two
// three-byte surrogates, and malformed input replaced rather than passed on to the VM.
#include "android/jni/ModifiedUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gillwick::android::fromModifiedUtf8;
using gillwick::android::toModifiedUtf8;
using namespace std::string_literals;

// U+FFFD. It lies below U+10000 and is not NUL, so its bytes are the same in both forms and it can
// stand in either column.
const std::string kReplacement = "\xEF\xBF\xBD";

// The columns keep their meaning in every table, but which one is the input depends on the test.
// They are strings, not char pointers, so that a value can hold a NUL; its literal then needs the
// s suffix, or it would end at the NUL.
struct Case {
    const char* what;
    std::string utf8;
    std::string modified;
};

// Well-formed text: the two forms of each other.
const Case kBothWays[] = {
    {"empty", "", ""},
    {"ASCII", "Zovuvu runs", "Zovuvu runs"},
    {"two and three bytes", "caf\xC3\xA9 \xED\x95\x9C\xEA\xB8\x80", "caf\xC3\xA9 \xED\x95\x9C\xEA\xB8\x80"},
    {"NUL", "a\0b"s,
     "a\xC0\x80"
     "b"},
    {"fish emoji U+1F41F", "\xF0\x9F\x90\x9F", "\xED\xA0\xBD\xED\xB0\x9F"},
    {"first past U+FFFF", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
    {"last code point", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
    {"last before surrogates and first after", "\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},
    {"mixed", "Best \xF0\x9F\x8F\x86 \xEC\xA0\x90\xEC\x88\x98",
     "Best \xED\xA0\xBC\xED\xBF\x86 \xEC\xA0\x90\xEC\x88\x98"},
};

TEST(ModifiedUtf8Test, WellFormedTextConvertsBothWays)
{
    for (const Case& c : kBothWays) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified);
        EXPECT_EQ(fromModifiedUtf8(c.modified), c.utf8);
    }
}

// A lead byte from C0 to F4 and the continuation bytes that follow it give one replacement between
// them, even when cut short: E2 82 before "z" gives one, and the "z" survives. F5 and FF are no
// leads, so F5 80 80 80 gives four, one for each byte.
TEST(ModifiedUtf8Test, MalformedUtf8BecomesReplacementCharacters)
{
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", "a" + kReplacement + "z"},
        {"byte never used", "\xFF", kReplacement},
        {"lead past U+10FFFF", "\xF5\x80\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
        {"four-byte beyond U+10FFFF", "\xF4\x90\x80\x80", kReplacement},
        {"truncated four-byte at the end", "ok\xF0\x9F\x90", "ok" + kReplacement},
        {"truncated three-byte before ASCII", "\xE2\x82z", kReplacement + "z"},
        {"overlong NUL", "\xC0\x80", kReplacement},
        {"overlong four-byte", "\xF0\x80\x80\xAF", kReplacement},
        {"encoded surrogate", "\xED\xA0\xBD", kReplacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified);
    }
}

// Here the modified column is the input. With two highs before a low, only the first is replaced;
// the second must still be free to pair with the low and give the fish.
TEST(ModifiedUtf8Test, LoneSurrogatesFromJavaBecomeReplacementCharacters)
{
    const Case cases[] = {
        {"high then ASCII", "x" + kReplacement + "y", "x\xED\xA0\xBDy"},
        {"high at the end", kReplacement, "\xED\xA0\xBD"},
        {"low alone", kReplacement, "\xED\xB0\x9F"},
        {"two highs", kReplacement + "\xF0\x9F\x90\x9F", "\xED\xA0\xBD\xED\xA0\xBD\xED\xB0\x9F"},
        {"low before high", kReplacement + kReplacement, "\xED\xB0\x9F\xED\xA0\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fromModifiedUtf8(c.modified), c.utf8);
    }
}

// Every code point there is, in one string: through modified UTF-8 and back unchanged, and the
// modified form never holds a zero byte or a four-byte lead (what the VM refuses).
TEST(ModifiedUtf8Test, EveryCodePointSurvivesTheRoundTrip)
{
    std::string all;
    // Encodes by itself, so the expected text does not depend on the converters under test.
    // U+1F41F takes the last branch and gives F0 9F 90 9F.
    auto append = [&all](char32_t c) {
        if (c < 0x80) {
            all += static_cast<char>(c);
        } else if (c < 0x800) {
            all += static_cast<char>(0xC0 | (c >> 6));
            all += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            all += static_cast<char>(0xE0 | (c >> 12));
            all += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            all += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            all += static_cast<char>(0xF0 | (c >> 18));
            all += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            all += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            all += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates have no UTF-8 form of their own and would come back as replacements, so the
        // round trip leaves them out.
        if (c < 0xD800 || c > 0xDFFF) append(c);
    }
    std::string modified = toModifiedUtf8(all);
    EXPECT_EQ(modified.find('\0'), std::string::npos);
    // An assertion, so that a broken converter stops at the first bad byte instead of reporting
    // millions.
    for (unsigned char byte : modified)
        ASSERT_LT(byte, 0xF0);
    // NUL grows from one byte to two, and each of the 0x100000 code points past U+FFFF from four
    // bytes to six. All others keep their length.
    EXPECT_EQ(modified.size(), all.size() + 1 + 2 * (0x110000 - 0x10000));
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of over four
    // million bytes.
    EXPECT_TRUE(fromModifiedUtf8(modified) == all);
}

} // namespace

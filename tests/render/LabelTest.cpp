// Labels: UTF-8 decoding, measuring with the font's own metrics (no GL needed), line breaking at
// newlines, spaces and between CJK characters, the two width modes, and alignment.
#include "engine/scene/Label.h"
#include "engine/render/font/FontAtlas.h"
#include "engine/render/font/TextLayout.h"
#include "engine/render/font/Utf8.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Label;
using engine::TextHAlignment;

// Debian's WenQuanYi Micro Hei has Latin, kana, Hangul and ideographs in one face.
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Used both for the fixture's font and for most labels. Widths measured with font_ equal a label's
// only while font and size are the same.
constexpr float kSize = 20;

// One row of the decoding table. `name` becomes part of the test's name, so it must be unique and
// made of letters and digits only.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesOrReplaces)
{
    EXPECT_EQ(engine::decodeUtf8(GetParam().bytes), GetParam().expected);
}

// A malformed sequence gives one U+FFFD for the whole of it, not one per byte: \xED\xA0\x80 is
// three bytes and one mark. A sequence cut short ends before the first byte that does not belong
// to it, so \xE4\xBD followed by "a" gives the mark and keeps the "a". Some literals are split
// because a hex escape takes in every hex digit that follows: "\x80b" would be read as a single
// escape.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Test,
                         ::testing::Values(Utf8Case{"ascii", "Az 9", U"Az 9"},
                                           Utf8Case{"twoThreeFour", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x90\x9F",
                                                    U"\u00E9\u4F60\U0001F41F"},
                                           Utf8Case{"hangulAndKana", "\xED\x95\x9C\xE3\x81\x82",
                                                    U"\uD55C\u3042"},
                                           Utf8Case{"strayContinuation",
                                                    "a\x80"
                                                    "b",
                                                    U"a\uFFFDb"},
                                           Utf8Case{"badLead",
                                                    "\xFF"
                                                    "a",
                                                    U"\uFFFDa"},
                                           Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD"},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD"},
                                           Utf8Case{"beyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD"},
                                           Utf8Case{"truncatedThenAscii",
                                                    "\xE4\xBD"
                                                    "a",
                                                    U"\uFFFDa"},
                                           Utf8Case{"truncatedAtEnd", "a\xF0\x9F", U"a\uFFFD"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixture for measuring and breaking lines. Expected widths are summed here glyph by glyph from
// the font, then compared with what breakLines and Label report for the same text, so no pixel
// widths are written into the tests.
class LabelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(kFont)) << testing_support::kNoMicroHei << kFont;
        font_ = engine::FontAtlasCache::get(kFont, kSize);
        ASSERT_NE(font_, nullptr);
    }
    // Empties the cache font_ came from, so that the next test starts with a fresh atlas.
    void TearDown() override { engine::FontAtlasCache::removeAll(); }

    // Pen advance over a string, as the label measures it.
    float advanceOf(const std::u32string& text)
    {
        float width = 0;
        const engine::Glyph* previous = nullptr;
        for (char32_t c : text) {
            const engine::Glyph& g = font_->glyph(c);
            // Kerning belongs to a pair of neighbours, so the first character adds none.
            if (previous) width += font_->kerning(*previous, g);
            width += g.advance;
            // Keeps the address of a glyph across the next glyph() call, so the atlas must not
            // move its glyphs when it adds one.
            previous = &g;
        }
        return width;
    }
    // Turns the ranges from breakLines back into text. Characters that belong to no line, such as
    // the newline or the spaces at a wrap, are simply absent from the result.
    std::vector<std::u32string> linesOf(const std::u32string& text, float maxWidth)
    {
        std::vector<std::u32string> out;
        for (const auto& line : engine::breakLines(*font_, text, maxWidth))
            out.push_back(text.substr(line.begin, line.end - line.begin));
        return out;
    }

    // Borrowed from FontAtlasCache and never freed here.
    engine::FontAtlas* font_ = nullptr;
};

TEST_F(LabelLayoutTest, MissingFontGivesNoLabel)
{
    EXPECT_EQ(Label::createWithTTF("x", "/no/such/font.ttf", kSize), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "/etc/hostname", kSize), nullptr) << "not a font";
}

TEST_F(LabelLayoutTest, ContentSizeComesFromTheFontMetrics)
{
    auto label = Label::createWithTTF("Gillwick 123", kFont, kSize);
    ASSERT_TRUE(label);
    // A loose lower bound, 18 for size 20. It keeps the height comparison below from passing with
    // two zeros.
    EXPECT_GT(font_->lineHeight(), kSize * 0.9f);
    EXPECT_FLOAT_EQ(label->getContentSize().width, advanceOf(U"Gillwick 123"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, font_->lineHeight());
    EXPECT_EQ(label->getStringNumLines(), 1);

    // Longer text is wider; another size scales the metrics.
    label->setString("Gillwick 1234");
    EXPECT_FLOAT_EQ(label->getContentSize().width, advanceOf(U"Gillwick 1234"));
    auto big = Label::createWithTTF("Gillwick 123", kFont, kSize * 2);
    // Doubling the size need not double every advance exactly. The tolerance of 6 allows half a
    // point for each of the 12 characters.
    EXPECT_NEAR(big->getContentSize().width, 2 * advanceOf(U"Gillwick 123"), 6);

    // An empty string has no lines and no height, unlike an empty line between newlines, which
    // counts as a full one.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(label->getStringNumLines(), 0);
}

TEST_F(LabelLayoutTest, NewlinesStartLinesAndEmptyLinesCount)
{
    // The lines are "ab", an empty one and "abcd". The height counts all three, the width only the
    // longest.
    auto label = Label::createWithTTF("ab\n\nabcd", kFont, kSize);
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * font_->lineHeight());
    EXPECT_FLOAT_EQ(label->getContentSize().width, advanceOf(U"abcd"));
    // A newline at the very end still opens a line, which stays empty.
    EXPECT_EQ(linesOf(U"ab\n", 0), (std::vector<std::u32string>{U"ab", U""}));
}

TEST_F(LabelLayoutTest, WrapsAtTheLastSpaceThatFits)
{
    // One point of slack, so that the text meant to fit does not depend on the last bit of a float
    // sum.
    float width = advanceOf(U"one two") + 1;
    EXPECT_EQ(linesOf(U"one two three", width), (std::vector<std::u32string>{U"one two", U"three"}));
    EXPECT_EQ(linesOf(U"one   two", advanceOf(U"one") + 1), (std::vector<std::u32string>{U"one", U"two"}))
        << "spaces at a wrap belong to no line";
    // A word longer than the line is cut between characters.
    float three = advanceOf(U"abc") + 0.5f;
    // Seven letters at three to a line give 3, 3 and 1. The "g" stays alone, since the text offers
    // no better place to break.
    EXPECT_EQ(linesOf(U"abcdefg", three), (std::vector<std::u32string>{U"abc", U"def", U"g"}));
    // Width 0 never wraps.
    EXPECT_EQ(linesOf(U"one two three", 0).size(), 1u);
}

TEST_F(LabelLayoutTest, SpacesAtTheEndOfALineTakeNoRoom)
{
    struct Case {
        const char32_t* text;
        float maxWidth;
        std::vector<std::u32string> widthOf; // each line's width is that of this text
    };
    const float narrow = advanceOf(U"one two") + 1;
    // Only the spaces and tabs that end a line are left out of its width; leading ones count. A
    // text of nothing but spaces still makes one line, of width 0. The last case has such spaces
    // both at the wrap and at the end of the text.
    const Case cases[] = {
        {U"PLAY  ", 0, {U"PLAY"}},
        {U"  PLAY", 0, {U"  PLAY"}},
        {U"PLAY \nGO\t", 0, {U"PLAY", U"GO"}},
        {U"   ", 0, {U""}},
        {U"one two   three ", narrow, {U"one two", U"three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u32string(c.text)));
        auto lines = engine::breakLines(*font_, c.text, c.maxWidth);
        // Fatal, because the loop below indexes widthOf by line number.
        ASSERT_EQ(lines.size(), c.widthOf.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_FLOAT_EQ(lines[i].width, advanceOf(c.widthOf[i])) << "line " << i;
    }
    // A label that shrinks to its text, as a right-aligned or centred one places it.
    auto label = Label::createWithTTF("PLAY  ", kFont, kSize, 0, TextHAlignment::Right);
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getContentSize().width, advanceOf(U"PLAY"));
}

TEST_F(LabelLayoutTest, CjkWrapsBetweenCharactersButNotBeforeClosingMarks)
{
    std::u32string chinese = U"你好世界你好";
    float three = advanceOf(U"你好世") + 0.5f;
    // Six characters with room for three: without spaces the text is cut after the third.
    EXPECT_EQ(linesOf(chinese, three), (std::vector<std::u32string>{U"你好世", U"界你好"}));
    // "。" may not begin a line: it takes the character before it along.
    EXPECT_EQ(linesOf(U"你好世。界", three), (std::vector<std::u32string>{U"你好", U"世。界"}));
    // Japanese breaks between its characters as well; a Korean word wider than the line is cut
    // as any word is.
    EXPECT_EQ(linesOf(U"한국어한국어", advanceOf(U"한국어") + 0.5f).size(), 2u);
    // Eight kana with room for four, so two lines.
    EXPECT_EQ(linesOf(U"ひらがなひらがな", advanceOf(U"ひらがな") + 0.5f).size(), 2u);
    // Latin next to CJK may break there too (here rather than leave "好" alone on the last line).
    EXPECT_EQ(linesOf(U"abc你好", advanceOf(U"abc你") + 0.5f),
              (std::vector<std::u32string>{U"abc", U"你好"}));

    // The same text through a label: the width handed to createWithTTF wraps just as breakLines
    // does.
    auto label = Label::createWithTTF("你好世界你好", kFont, kSize, three);
    EXPECT_EQ(label->getStringNumLines(), 2);
}

TEST_F(LabelLayoutTest, EachLanguageBreaksWhereItsReadersExpect)
{
    struct Case {
        const char* what;
        std::u32string text;
        std::u32string widthOf; // the line is as wide as this, and half a point
        std::vector<std::u32string> lines;
    };
    // In each case the width has room for more than the first line ends up with, so filling lines
    // greedily would give another result. For "あと6時間00分後" the room reaches to "00", but the number
    // goes down to join "分". In the sixteen-character line fifteen would fit, and "ま" moves down
    // so that "す" is not left alone. In "ける！" the closing mark does not count as company, so "け"
    // moves as well.
    const Case cases[] = {
        {"Korean breaks at spaces, never inside a word", U"다음 선물은 뒤에 받아요", U"다음 선물은 뒤",
         {U"다음 선물은", U"뒤에 받아요"}},
        {"a number keeps its unit", U"あと6時間00分後", U"あと6時間00",
         {U"あと6時間", U"00分後"}},
        {"a number keeps its unit in Chinese", U"还差100枚", U"还差100", {U"还差", U"100枚"}},
        {"no lone last character where a break above allows more", U"遊んでくれてありがとうございます",
         U"遊んでくれてありがとうございま", {U"遊んでくれてありがとうござい", U"ます"}},
        {"a lone character with its closing mark is still lone", U"あいうえおかきくける！", U"あいうえおかきくけ",
         {U"あいうえおかきく", U"ける！"}},
        {"a small kana never begins a line", U"あいうえおかきっさ", U"あいうえおかき", {U"あいうえおか", U"きっさ"}},
        {"an opening bracket stays with what it opens", U"あいうえお「かき」", U"あいうえお「",
         {U"あいうえお", U"「かき」"}},
        {"a lone Latin letter takes the word before it along", U"one two three four a", U"one two three four",
         {U"one two three", U"four a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(c.text, advanceOf(c.widthOf) + 0.5f), c.lines);
    }
    // A paragraph is balanced on its own: a lone character before a newline is left to that line
    // only if nothing better fits.
    EXPECT_EQ(linesOf(U"あいうえおか\nき", advanceOf(U"あいうえおか") + 0.5f),
              (std::vector<std::u32string>{U"あいうえおか", U"き"}));
}

TEST_F(LabelLayoutTest, SetWidthFixesTheBoxWhileMaxLineWidthShrinksToTheText)
{
    // The content width is the 200 asked for, not the text's own, and that is room enough for one
    // line.
    auto label = Label::createWithTTF("one two three", kFont, kSize, 200, TextHAlignment::Center);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 200);
    EXPECT_EQ(label->getStringNumLines(), 1);

    float width = advanceOf(U"one two") + 1;
    // The box keeps the full width although its longest line, "one two", is one point narrower.
    label->setWidth(width);
    EXPECT_FLOAT_EQ(label->getContentSize().width, width);
    EXPECT_EQ(label->getStringNumLines(), 2);

    // The fixed width is cleared first, so that from here on only the maximum line width is at
    // work.
    label->setWidth(0);
    label->setMaxLineWidth(width);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The wrap is the same as with setWidth, but the box is now one point narrower: it takes the
    // width of its longest line, not the limit.
    EXPECT_FLOAT_EQ(label->getContentSize().width, advanceOf(U"one two"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * font_->lineHeight());
}

} // namespace

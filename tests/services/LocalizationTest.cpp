/*
 * Loads pipe-separated text into the localization table and checks what comes back for keys,
 * placeholders and row counts, plus the font path chosen for a language code. The current language
 * sits in the UserInfo singleton and the texts in the LocalizationManager singleton, so a test
 * loads the table, sets the language and then looks keys up. Both singletons outlive a test, which
 * is why the fixture resets them afterwards.
 */
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"

#include <gtest/gtest.h>

namespace {

using gillwick::LocalizationManager;
namespace Language = gillwick::LanguageCode;

class LocalizationTest : public ::testing::Test {
protected:
    // The placeholder test never calls speak() yet expects the English column, so a language left
    // over from an earlier test would break it.
    void TearDown() override
    {
        gillwick::UserInfo::getInstance()->language = Language::English;
        table()->loadFromText("");
    }
    static LocalizationManager* table() { return LocalizationManager::getInstance(); }
    static void speak(int language) { gillwick::UserInfo::getInstance()->language = language; }
};

constexpr const char* kTable = "Key|Korean|English|Chinese|Japanese\r\n"
                               "Hello|\"안녕\"|Hello|你好|こんにちは|extra|fields\n"
                               "Score|점수 {0}|Score {0} of {00}|分数 {0}|スコア {0}\n"
                               "Lines|a\\nb|one\\ntwo\\n|x|y\n"
                               "Hello|dup|Duplicate|dup|dup\n"
                               "Short|only|three\n"
                               "After|a|b|c|d";

TEST_F(LocalizationTest, LooksUpByKeyInThePlayersLanguage)
{
    table()->loadFromText(kTable);
    // Hello, Score, Lines and the second Hello make four: a duplicate key counts as an entry, yet
    // the lookups below return the first row.
    EXPECT_EQ(table()->entryCount(), 4u); // the short line ends the table
    struct Case {
        int language;
        const char* expected;
    };
    for (const Case& c : {Case{Language::Korean, "안녕"}, Case{Language::English, "Hello"},
                          Case{Language::Chinese, "你好"}, Case{Language::Japanese, "こんにちは"},
                          Case{3, "Hello"}}) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        EXPECT_EQ(table()->getLocalizationString("Hello"), c.expected);
        EXPECT_EQ(table()->getLocalizationStringWithEnglish("Hello"), "Hello");
    }
    speak(Language::English);
    EXPECT_EQ(table()->getLocalizationString("After"), "");
    EXPECT_EQ(table()->getLocalizationString("Missing"), "");
    EXPECT_EQ(table()->getLocalizationString("hello"), ""); // case matters
}

TEST_F(LocalizationTest, ExpandsLineBreaksAndFillsPlaceholders)
{
    table()->loadFromText(kTable);
    EXPECT_EQ(table()->getLocalizationString("Lines"), "one\ntwo\n");
    // The one-value form fills {0} and leaves {00} alone; the two-value form puts its second value
    // there.
    EXPECT_EQ(table()->getLocalizationStringWithReplace("Score", 42), "Score 42 of {00}");
    EXPECT_EQ(table()->getLocalizationStringWithReplaceTwo("Score", "7", "9"), "Score 7 of 9");
    EXPECT_EQ(table()->getLocalizationStringWithReplace("Hello", "x"), "Hello");
}

TEST_F(LocalizationTest, EmptyAndHeaderOnlyFilesGiveAnEmptyTable)
{
    // In the last text the blank line ends the table before the complete A row is reached, so it
    // gives zero entries too.
    for (const char* text : {"", "Key|Korean|English|Chinese|Japanese", "Key|K|E|C|J\n", "Key\n\nA|b|c|d|e\n"}) {
        table()->loadFromText(text);
        EXPECT_EQ(table()->entryCount(), 0u) << text;
    }
}

TEST_F(LocalizationTest, TheFontFollowsTheLanguage)
{
    EXPECT_STREQ(gillwick::fontPathForLanguage(Language::Korean), "fonts/BMHANNA_11yrs_ttf.ttf");
    EXPECT_STREQ(gillwick::fontPathForLanguage(Language::Chinese), "fonts/DFPHaiBaoW12-GB_sma.ttf");
    EXPECT_STREQ(gillwick::fontPathForLanguage(Language::Japanese), "fonts/LightNovelPOP_FONT.ttf");
    EXPECT_STREQ(gillwick::fontPathForLanguage(Language::English), "fonts/kimberley bl.ttf");
    EXPECT_STREQ(gillwick::fontPathForLanguage(5), "fonts/kimberley bl.ttf");
}

} // namespace

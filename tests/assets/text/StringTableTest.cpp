// The generated string table: its exact format, every key the game asks for with a text in every
// language, and the placeholders the screens fill in.
#include "assets/text/AssetFolder.h"

#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace assettest;
namespace Language = gillwick::LanguageCode;

// The table is read and parsed once for the suite and shared by its tests through static members,
// which the tests treat as read-only.
class StringTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // With no asset folder the members stay empty, and SetUp then fails each test with a
        // message.
        if (assetRoot().empty()) return;
        bytes_ = readText(assetRoot() / "Tables/Localization.csv");
        entries_ = parseLocalization(bytes_);
    }
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
        ASSERT_FALSE(bytes_.empty()) << "Tables/Localization.csv is missing or empty";
    }
    // Returns the first entry with this key, or null. The pointer refers into entries_, so it
    // holds as long as that vector is left alone.
    static const CsvEntry* find(const std::string& key)
    {
        for (const CsvEntry& e : entries_)
            if (e.key == key) return &e;
        return nullptr;
    }
    static std::vector<std::string> sharedKeys() { return readList(GILLWICK_STRING_KEYS_FILE); }

    static inline std::string bytes_;
    static inline std::vector<CsvEntry> entries_;
};

TEST_F(StringTable, EveryLineIsReadAndHoldsExactlyFiveFields)
{
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test. The column order fixed here is also the order of the texts in each entry.
    EXPECT_EQ(bytes_.rfind("Key|Korean|English|Chinese|Japanese\n", 0), 0u) << "header";
    EXPECT_EQ(bytes_.back(), '\n');
    EXPECT_EQ(bytes_.find('"'), std::string::npos) << "quotes are dropped by the reader";
    EXPECT_EQ(bytes_.find('\r'), std::string::npos);
    // A short or empty line would end the table early and hide every entry after it.
    const auto lines = static_cast<std::size_t>(std::count(bytes_.begin(), bytes_.end(), '\n'));
    // Each line ends in a newline and the first is the header, so a file with 301 newlines must
    // give 300 entries.
    EXPECT_EQ(entries_.size(), lines - 1);
    std::size_t start = bytes_.find('\n') + 1;
    while (start < bytes_.size()) {
        const std::size_t end = bytes_.find('\n', start);
        const std::string line = bytes_.substr(start, end - start);
        // Four separators mean five fields: the key and four texts. A text that contained the
        // separator itself would show up here as a fifth.
        EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 4) << line;
        start = end + 1;
    }
    std::set<std::string> keys;
    for (const CsvEntry& e : entries_)
        EXPECT_TRUE(keys.insert(e.key).second) << "duplicate key " << e.key;
}

TEST_F(StringTable, EveryKeyHasATextInEveryLanguage)
{
    const std::vector<std::string> keys = sharedKeys();
    // Guards against an empty key list, with which the loop would pass without checking anything.
    ASSERT_GT(keys.size(), 200u) << "cannot read " << GILLWICK_STRING_KEYS_FILE;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const CsvEntry* e = find(key);
        // Fatal because the entry is dereferenced next; the test therefore stops at the first
        // missing key.
        ASSERT_NE(e, nullptr) << "missing key";
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(e->texts[i].empty()) << kLanguageNames[i];
    }
}

// The game's own reader, in each of its four languages.
TEST_F(StringTable, TheGamesReaderFindsEveryKeyInEveryLanguage)
{
    // Both the manager and the player record are singletons that outlive this test. The checks are
    // non-fatal, so the clean-up at the end still runs after a failure and later tests find an
    // empty table and English selected.
    auto* table = gillwick::LocalizationManager::getInstance();
    table->loadFromText(bytes_);
    // The game's reader and the test's own parser must agree on how many entries the same bytes
    // hold.
    EXPECT_EQ(table->entryCount(), entries_.size());
    // Kept in the column order of the table, so that the index also picks the right language name
    // for the message.
    const int languages[] = {Language::Korean, Language::English, Language::Chinese, Language::Japanese};
    for (const std::string& key : sharedKeys()) {
        for (int i = 0; i < 4; ++i) {
            gillwick::UserInfo::getInstance()->language = languages[i];
            EXPECT_FALSE(table->getLocalizationString(key).empty()) << key << " in " << kLanguageNames[i];
        }
    }
    gillwick::UserInfo::getInstance()->language = Language::English;
    table->loadFromText("");
}

// The texts the screens fill in, with the placeholders each needs; every other text has none.
TEST_F(StringTable, PlaceholdersAreThoseTheScreensFill)
{
    const std::map<std::string, std::vector<std::string>> filled = {
        {"ResultGiftTime", {"{0}", "{00}"}},
        {"FreeGift", {"{0}", "{00}"}},
        {"ResultDrawCoin", {"{0}"}},
        {"ResultVideoReward", {"{0}"}},
        {"Share1", {"{0}"}},
        {"BGMName", {"{0}"}},
        {"SongWriter", {"{0}"}},
    };
    for (const CsvEntry& e : entries_) {
        const auto it = filled.find(e.key);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(e.key + " in " + kLanguageNames[i]);
            const std::string& t = e.texts[i];
            if (it == filled.end()) {
                EXPECT_EQ(t.find('{'), std::string::npos);
                continue;
            }
            // As many opening braces as placeholders, together with each placeholder being found,
            // means each occurs exactly once. "{0}" is not found inside "{00}", because its
            // closing brace would have to follow the first zero, so the two are told apart.
            std::size_t braces = static_cast<std::size_t>(std::count(t.begin(), t.end(), '{'));
            EXPECT_EQ(braces, it->second.size()) << "each placeholder exactly once";
            for (const std::string& p : it->second)
                EXPECT_NE(t.find(p), std::string::npos) << p;
        }
    }
    // An expected key that is absent from the table would never be visited by the loop above, so
    // its presence is checked separately.
    for (const auto& [key, wanted] : filled)
        EXPECT_NE(find(key), nullptr) << key;
}

// A backslash is only ever the start of a line break; anything else would be drawn as is.
TEST_F(StringTable, BackslashesOnlyMarkLineBreaks)
{
    for (const CsvEntry& e : entries_) {
        for (int i = 0; i < 4; ++i) {
            const std::string& t = e.texts[i];
            // Resumes two characters on, past the backslash and the letter it belongs to. For a
            // text with two breaks in a row the search stops at both backslashes.
            for (std::size_t p = t.find('\\'); p != std::string::npos; p = t.find('\\', p + 2))
                EXPECT_TRUE(p + 1 < t.size() && t[p + 1] == 'n') << e.key << " in " << kLanguageNames[i];
            EXPECT_FALSE(t.size() >= 2 && t.compare(t.size() - 2, 2, "\\n") == 0)
                << e.key << ": trailing line break";
        }
    }
}

} // namespace

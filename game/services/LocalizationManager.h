// The string table: every text the player reads, by key, in the player's language.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gillwick {

// The record's language codes that have texts of their own; every other code reads English.
namespace LanguageCode {
inline constexpr int English = 0;
inline constexpr int Chinese = 1;
inline constexpr int Korean = 8;
inline constexpr int Japanese = 9;
} // namespace LanguageCode

class LocalizationManager {
public:
    static LocalizationManager* getInstance();

    bool readTables();
    // Always true: a missing file leaves the table empty.
    bool readLocalizationTable();
    std::string getTablePathForFilename(const std::string& name) const;

    // The empty string when the key is missing.
    std::string getLocalizationString(const std::string& key) const;
    std::string getLocalizationStringWithReplace(const std::string& key, const std::string& value) const;
    std::string getLocalizationStringWithReplace(const std::string& key, int value) const;
    std::string getLocalizationStringWithReplaceTwo(const std::string& key, const std::string& first,
                                                    const std::string& second) const;
    std::string getLocalizationStringWithEnglish(const std::string& key) const;

    // Replaces the table with the one in `bytes` (the file's format).
    void loadFromText(std::string_view bytes);
    std::size_t entryCount() const { return entries_.size(); }

private:
    LocalizationManager() = default;
    struct Entry {
        std::array<std::string, 5> fields; // key, Korean, English, Chinese, Japanese
    };
    const Entry* find(const std::string& key) const;
    std::string lookup(const std::string& key, int column) const;

    std::vector<Entry> entries_;
};

// The label font for a record language code.
const char* fontPathForLanguage(int language);
// The label font for the player's language.
const char* currentFontPath();

} // namespace gillwick

/*
 * Loads a bar-separated table into memory and answers lookups by key in the language of the
 * player's record. A lookup scans the rows in order, takes the language's column, turns written
 * line breaks into real ones and then fills in placeholders. The language is read at each call, so
 * a change takes effect with the next lookup and needs no reload. Until the table is read, lookups
 * give the empty string.
 */
#include "game/services/LocalizationManager.h"

#include "game/data/UserInfo.h"

#include "engine/io/FileUtils.h"

namespace gillwick {

namespace {
constexpr const char* kTableFile = "Tables/Localization.csv";
constexpr std::size_t kFieldCount = 5;
enum Column { Key = 0, KoreanText = 1, EnglishText = 2, ChineseText = 3, JapaneseText = 4 };

int columnForLanguage(int language)
{
    switch (language) {
    case LanguageCode::Korean: return KoreanText;
    case LanguageCode::Chinese: return ChineseText;
    case LanguageCode::Japanese: return JapaneseText;
    default: return EnglishText;
    }
}

// The table writes a line break as the two characters \ and n. Built into a new string: replacing
// in place leads GCC 12 to a false -Wrestrict inside std::string.
std::string expandLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check lets a lone backslash at the end of the text through unchanged, as is
        // one before any character but n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string replaceFirst(std::string text, std::string_view placeholder, const std::string& value)
{
    std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}
} // namespace

LocalizationManager* LocalizationManager::getInstance()
{
    static LocalizationManager instance;
    return &instance;
}

bool LocalizationManager::readTables() { return readLocalizationTable(); }

std::string LocalizationManager::getTablePathForFilename(const std::string& name) const
{
    return engine::FileUtils::getInstance().fullPathForFilename(name);
}

bool LocalizationManager::readLocalizationTable()
{
    std::string path = getTablePathForFilename(kTableFile);
    // A file that is not found is loaded as empty text, which also clears the entries of an
    // earlier read.
    loadFromText(path.empty() ? std::string() : engine::FileUtils::getInstance().getStringFromFile(path));
    return true;
}

void LocalizationManager::loadFromText(std::string_view bytes)
{
    entries_.clear();
    bool header = true;
    std::size_t start = 0;
    // `start` may equal the size, with empty input or after a final line feed; substr allows that
    // and gives an empty line.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        bool lastLine = end == std::string_view::npos;
        std::string_view line = bytes.substr(start, lastLine ? std::string_view::npos : end - start);
        // In a file with CR LF line ends the carriage return would otherwise become part of the
        // last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lastLine && line.empty() && !header) break; // the file ended with a line feed
        if (header) {
            header = false;
        } else {
            Entry entry;
            std::size_t field = 0;
            for (char c : line) {
                if (c == '"') continue; // quotes are dropped, never grouping
                if (c == '|') {
                    // A fifth bar ends the row and the rest of the line is ignored: a|b|c|d|e|f
                    // keeps a to e.
                    if (++field >= kFieldCount) break;
                    continue;
                }
                entry.fields[field].push_back(c);
            }
            // Five fields need four bars, which bring `field` to 4. A line such as a|b|c stops at
            // 2, and 3 < 5, so neither it nor any row after it is stored; an empty line between
            // rows counts as short too.
            if (field + 1 < kFieldCount) break; // a short line ends the table
            entries_.push_back(std::move(entry));
        }
        if (lastLine) break;
        start = end + 1;
    }
}

const LocalizationManager::Entry* LocalizationManager::find(const std::string& key) const
{
    // When a key occurs twice, the earlier row wins.
    for (const auto& entry : entries_) {
        if (entry.fields[Key] == key) return &entry;
    }
    return nullptr;
}

std::string LocalizationManager::lookup(const std::string& key, int column) const
{
    const Entry* entry = find(key);
    // Line breaks are expanded before the callers fill in placeholders, so a backslash and n
    // inside a replacement value stay as written.
    return entry ? expandLineBreaks(entry->fields[static_cast<std::size_t>(column)]) : std::string();
}

std::string LocalizationManager::getLocalizationString(const std::string& key) const
{
    return lookup(key, columnForLanguage(UserInfo::getInstance()->language));
}

std::string LocalizationManager::getLocalizationStringWithReplace(const std::string& key,
                                                                  const std::string& value) const
{
    return replaceFirst(getLocalizationString(key), "{0}", value);
}

std::string LocalizationManager::getLocalizationStringWithReplace(const std::string& key, int value) const
{
    return getLocalizationStringWithReplace(key, std::to_string(value));
}

std::string LocalizationManager::getLocalizationStringWithReplaceTwo(const std::string& key,
                                                                     const std::string& first,
                                                                     const std::string& second) const
{
    // "{0}" does not occur inside "{00}", so the first pass leaves the second marker alone: "{0}
    // of {00}" with 3 and 10 becomes "3 of 10".
    return replaceFirst(replaceFirst(getLocalizationString(key), "{0}", first), "{00}", second);
}

std::string LocalizationManager::getLocalizationStringWithEnglish(const std::string& key) const
{
    return lookup(key, EnglishText);
}

// The cases match those of columnForLanguage; keep the two in step, or a text is drawn in a font
// chosen for another language.
const char* fontPathForLanguage(int language)
{
    switch (language) {
    case LanguageCode::Korean: return "fonts/BMHANNA_11yrs_ttf.ttf";
    case LanguageCode::Chinese: return "fonts/DFPHaiBaoW12-GB_sma.ttf";
    case LanguageCode::Japanese: return "fonts/LightNovelPOP_FONT.ttf";
    default: return "fonts/kimberley bl.ttf";
    }
}

const char* currentFontPath() { return fontPathForLanguage(UserInfo::getInstance()->language); }

} // namespace gillwick

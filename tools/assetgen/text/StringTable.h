// The string table: read from the tab-separated source of this folder, checked, and written as
// "Tables/Localization.csv" in the game's format (a header line, then key|Korean|English|
// Chinese|Japanese lines; the game drops every double quote and splits on "|", so no text may
// hold either).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct StringEntry {
    std::string key;
    std::array<std::string, 4> texts; // Korean, English, Chinese, Japanese
};

// Parses the source. On a fault (a line without exactly five fields, an empty text, a duplicate
// key, a quote or "|" in a text, invalid UTF-8, placeholders that differ between languages)
// returns false and says which line in `error`.
bool parseStringSource(std::string_view source, std::vector<StringEntry>& entries, std::string& error);

// The table file's bytes.
std::string formatLocalizationCsv(const std::vector<StringEntry>& entries);

} // namespace assetgen

/*
 * Cuts the localization table into entries with plain string searches, one line at a time, after
 * stepping over the header.
 */
#include "assets/text/AssetFolder.h"

namespace assettest {

std::vector<CsvEntry> parseLocalization(const std::string& bytes)
{
    std::vector<CsvEntry> entries;
    std::size_t pos = bytes.find('\n');
    if (pos == std::string::npos) return entries;
    ++pos;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Quotes go before the split, so they do not protect a "|" inside them.
        std::string clean;
        for (char c : line) {
            if (c != '"') clean += c;
        }
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = clean.find('|', start);
            // The last field has no bar after it and runs to the end of the line; "a||b" yields an
            // empty middle field.
            fields.push_back(clean.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // A blank line splits into one empty field, so it ends the table too.
        if (fields.size() < 5) break;
        CsvEntry e;
        e.key = fields[0];
        for (int i = 0; i < 4; ++i)
            e.texts[i] = fields[i + 1];
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace assettest

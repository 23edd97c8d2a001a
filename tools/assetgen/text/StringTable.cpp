/*
 * Turns tab-separated source text into checked entries and writes such entries out as
 * '|'-separated lines. The parser cuts the source into lines and each line into fields, then
 * checks key, texts and placeholders before it appends the entry. It stops at the first fault, and
 * entries from earlier lines then remain in the caller's vector. The writer neither escapes nor
 * checks, so it relies on the parser having refused the separator characters.
 */
#include "tools/assetgen/text/StringTable.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace assetgen {

namespace {

bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xC3 starts a two-byte
        // sequence, so extra is 1. A stray continuation byte such as 0x80 matches no pattern and
        // gives -1.
        const int extra = c < 0x80             ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        // The last byte of the sequence must lie inside the view; this keeps the reads of s[i + k]
        // below in bounds when a text ends mid-character.
        if (extra < 0 || i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

// The placeholders a text holds, in order ("{0}", "{00}").
std::vector<std::string> placeholders(std::string_view s)
{
    std::vector<std::string> found;
    for (std::size_t p = s.find('{'); p != std::string_view::npos; p = s.find('{', p + 1)) {
        const std::size_t close = s.find('}', p);
        if (close != std::string_view::npos) found.emplace_back(s.substr(p, close - p + 1));
    }
    // Sorting lets translations reorder their placeholders: "{0} of {1}" and "{1}: {0}" compare
    // equal. Repeats are kept, so using "{0}" twice differs from using it once.
    std::sort(found.begin(), found.end());
    return found;
}

// Empty fields are kept, so n separators give n + 1 fields: "a\t\tb" yields "a", "" and "b". The
// views point into the line and must not outlive its buffer.
std::vector<std::string_view> split(std::string_view line, char sep)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(sep, start);
        fields.push_back(
            line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return fields;
}

} // namespace

bool parseStringSource(std::string_view source, std::vector<StringEntry>& entries, std::string& error)
{
    static const char* const kLanguages[] = {"Korean", "English", "Chinese", "Japanese"};
    std::set<std::string, std::less<>> keys;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const std::size_t end = source.find('\n', pos);
        std::string_view line =
            source.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? source.size() : end + 1;
        // Counted before blank and '#' lines are skipped, so the number in a message matches the
        // source file.
        ++lineNo;
        // Done before the emptiness test, so that a blank line ending in CRLF is also skipped.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const std::string where = "strings line " + std::to_string(lineNo);
        const std::vector<std::string_view> fields = split(line, '\t');
        // The comma expression stores the message and then returns false; the checks below use the
        // same form.
        if (fields.size() != 5)
            return error =
                       where + ": expected 5 tab-separated fields, found " + std::to_string(fields.size()),
                   false;
        StringEntry e;
        e.key = std::string(fields[0]);
        if (e.key.empty() || !std::all_of(e.key.begin(), e.key.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            }))
            return error = where + ": bad key '" + e.key + "'", false;
        if (!keys.insert(e.key).second) return error = where + ": key " + e.key + " appears twice", false;
        for (int i = 0; i < 4; ++i) {
            const std::string_view t = fields[i + 1];
            const std::string what = where + " (" + e.key + ", " + kLanguages[i] + ")";
            if (t.empty()) return error = what + ": empty text", false;
            if (t.find_first_of("\"|\r") != std::string_view::npos)
                return error = what + ": a text may not hold a double quote, '|' or a carriage return", false;
            if (!validUtf8(t)) return error = what + ": not valid UTF-8", false;
            e.texts[i] = std::string(t);
        }
        // English, at index 1, is the reference. This waits for a second loop because Korean, at
        // index 0, is read before it.
        const std::vector<std::string> wanted = placeholders(e.texts[1]);
        for (int i = 0; i < 4; ++i) {
            if (placeholders(e.texts[i]) != wanted)
                return error = where + " (" + e.key + ", " + kLanguages[i] +
                               "): placeholders differ from the English text",
                       false;
        }
        entries.push_back(std::move(e));
    }
    if (entries.empty()) return error = "the string source holds no entry", false;
    return true;
}

std::string formatLocalizationCsv(const std::vector<StringEntry>& entries)
{
    std::string out = "Key|Korean|English|Chinese|Japanese\n";
    for (const StringEntry& e : entries) {
        out += e.key;
        for (const std::string& t : e.texts) {
            out += '|';
            out += t;
        }
        out += '\n';
    }
    return out;
}

} // namespace assetgen

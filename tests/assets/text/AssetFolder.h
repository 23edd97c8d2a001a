// Where the generated assets are (the build's, or GILLWICK_ASSETS) and small readers for the manifest tests.
#pragma once

#include "support/GameBinary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assettest {

inline std::filesystem::path assetRoot()
{
    return testing_support::gameAssets();
}

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<unsigned char> readBytes(const std::filesystem::path& path)
{
    const std::string s = readText(path);
    return {s.begin(), s.end()};
}

// Non-comment, non-empty lines of one of the shared lists.
inline std::vector<std::string> readList(const std::filesystem::path& path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

// The CSV's entries by the game's rules: header skipped, fields split on "|", quotes dropped,
// the table ends at the first line with fewer than five fields.
struct CsvEntry {
    std::string key;
    std::string texts[4]; // Korean, English, Chinese, Japanese
};

std::vector<CsvEntry> parseLocalization(const std::string& bytes);

inline constexpr const char* kLanguageNames[4] = {"Korean", "English", "Chinese", "Japanese"};

} // namespace assettest

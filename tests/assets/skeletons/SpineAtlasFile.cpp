/*
 * Turns a text atlas into pages, regions and a list of problems in one forward pass. A blank line
 * ends a page's block, so the next line without a colon names a page; later colon-free lines name
 * regions, and `key: value` lines belong to whichever of the two came last. Bad input is recorded
 * in `problems` and reading goes on, so one call can report several faults. The PNG size reader is
 * independent of that pass.
 */
#include "SpineAtlasFile.h"

#include <fstream>
#include <sstream>

namespace {

std::string trim(const std::string& s)
{
    // For " ab " a is 1 and b is 2, so two characters are kept. A blank string leaves both at
    // npos, which must be tested before the subtraction.
    std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// "1, 2" gives {1, 2}. "12px" still pushes 12 but clears `ok`, and an empty value gives no numbers
// with `ok` true, so callers must check both the flag and the count.
std::vector<int> numbers(const std::string& value, bool& ok)
{
    std::vector<int> out;
    std::stringstream in(value);
    std::string part;
    ok = true;
    while (std::getline(in, part, ',')) {
        try {
            std::size_t used = 0;
            std::string t = trim(part);
            out.push_back(std::stoi(t, &used));
            if (used != t.size()) ok = false;
        } catch (...) {
            ok = false;
        }
    }
    return out;
}

} // namespace

SpineAtlasFile readSpineAtlas(const std::filesystem::path& file)
{
    SpineAtlasFile atlas;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        atlas.problems.push_back("cannot open " + file.string());
        return atlas;
    }
    std::string line, region;
    bool expectPage = true, inPage = false;
    while (std::getline(in, line)) {
        // The stream is binary, so the trim also removes the '\r' of CRLF endings; otherwise a
        // blank line would not look empty.
        line = trim(line);
        if (line.empty()) {
            expectPage = true;
            region.clear();
            continue;
        }
        std::size_t colon = line.find(':');
        if (expectPage) {
            if (colon != std::string::npos) {
                atlas.problems.push_back("page expected, got " + line);
                continue;
            }
            atlas.pages.push_back({line, 0, 0});
            expectPage = false;
            inPage = true;
            continue;
        }
        if (colon == std::string::npos) {
            region = line;
            inPage = false;
            // The check must come before operator[], which creates the entry.
            if (atlas.regions.count(region)) atlas.problems.push_back("region " + region + " defined twice");
            atlas.regions[region].page = static_cast<int>(atlas.pages.size()) - 1;
            continue;
        }
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        bool ok = true;
        if (inPage) {
            if (key == "size") {
                auto n = numbers(value, ok);
                if (!ok || n.size() != 2) {
                    atlas.problems.push_back("bad size: " + line);
                } else {
                    atlas.pages.back().width = n[0];
                    atlas.pages.back().height = n[1];
                }
            } else if (key != "format" && key != "filter" && key != "repeat" && key != "pma") {
                atlas.problems.push_back("unknown page key " + key);
            }
        } else if (key == "bounds") {
            auto n = numbers(value, ok);
            if (!ok || n.size() != 4) {
                atlas.problems.push_back("bad bounds: " + line);
            } else {
                AtlasRegion& r = atlas.regions[region];
                r.x = n[0];
                r.y = n[1];
                r.width = n[2];
                r.height = n[3];
                r.hasBounds = true;
            }
        } else if (key != "offsets" && key != "rotate" && key != "index") {
            atlas.problems.push_back("unknown region key " + key + " in " + region);
        }
    }
    return atlas;
}

bool pngSize(const std::filesystem::path& file, int& width, int& height)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != signature[i]) return false;
    }
    // PNG stores integers high byte first: 00 00 02 00 is 512. Width and height follow the 8-byte
    // signature and the first chunk's 8-byte length and type, hence offsets 16 and 20.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

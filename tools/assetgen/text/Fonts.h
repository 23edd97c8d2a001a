// The four fonts of the game, copied from Debian's free font packages under the names the game
// uses, each with its package's licence beside it in fonts/LICENSES/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct FontSource {
    std::string target;  // the name the game loads, e.g. "fonts/kimberley bl.ttf"
    std::string package; // the Debian package that ships it
    std::string file;    // the installed font file
    std::string face;    // what it is, for the licence notes
};

const std::vector<FontSource>& fontSources();

// Copies every font and licence; false (saying which package to install) when one is missing.
bool copyFonts(const std::filesystem::path& out);

} // namespace assetgen

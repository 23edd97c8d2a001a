#include "tools/assetgen/text/Fonts.h"

#include "tools/assetgen/text/FileOut.h"
#include "tools/assetgen/text/FontCollection.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

bool readFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes)
{
    // False only when the file cannot be opened. A file that opens but holds nothing gives true,
    // so callers test for empty bytes as well.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string licencePath(const FontSource& f)
{
    return "fonts/LICENSES/" + f.package + ".txt";
}

} // namespace

const std::vector<FontSource>& fontSources()
{
    static const std::vector<FontSource> sources = {
        {"fonts/kimberley bl.ttf", "fonts-comfortaa",
         "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
         "Comfortaa Bold, a rounded Latin face (SIL Open Font License 1.1)"},
        {"fonts/BMHANNA_11yrs_ttf.ttf", "fonts-woowa-bm",
         "/usr/share/fonts/truetype/woowa-bm/BMHANNA_11yrs_ttf.ttf",
         "BM HANNA 11yrs, a Hangul face (SIL Open Font License 1.1)"},
        {"fonts/DFPHaiBaoW12-GB_sma.ttf", "fonts-wqy-microhei",
         "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
         "WenQuanYi Micro Hei, a Chinese face, the first face of its collection (Apache 2.0 or GPL 3 with "
         "font exception)"},
        {"fonts/LightNovelPOP_FONT.ttf", "fonts-rocknroll",
         "/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf",
         "RocknRoll One, a pop-style Japanese face with kana and kanji (SIL Open Font License 1.1)"},
    };
    return sources;
}

bool copyFonts(const std::filesystem::path& out)
{
    bool ok = true;
    std::string notes =
        "Fonts of the game, from Debian's free font packages. Each package's copyright file,\n"
        "with the full licence, is in this folder under the package's name.\n\n";
    for (const FontSource& f : fontSources()) {
        std::vector<unsigned char> bytes;
        if (!readFile(f.file, bytes) || bytes.empty()) {
            std::fprintf(stderr,
                         "assetgen: font %s is missing (needed for %s): install the Debian package %s\n",
                         f.file.c_str(), f.target.c_str(), f.package.c_str());
            ok = false;
            continue;
        }
        if (isFontCollection(bytes)) {
            std::vector<unsigned char> face;
            std::string error;
            if (!extractFace(bytes, 0, face, error)) {
                std::fprintf(stderr, "assetgen: %s: %s\n", f.file.c_str(), error.c_str());
                ok = false;
                continue;
            }
            // From here on bytes holds a stand-alone font, whichever kind of file was read.
            bytes.swap(face);
        }
        const std::filesystem::path copyright = "/usr/share/doc/" + f.package + "/copyright";
        std::vector<unsigned char> licence;
        if (!readFile(copyright, licence) || licence.empty()) {
            std::fprintf(stderr, "assetgen: the licence %s is missing: reinstall the Debian package %s\n",
                         copyright.string().c_str(), f.package.c_str());
            ok = false;
            continue;
        }
        // The write stands to the left of && so that it runs even when an earlier font has failed.
        ok = writeTextFile(out / f.target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}) && ok;
        ok = writeTextFile(out / licencePath(f),
                           {reinterpret_cast<const char*>(licence.data()), licence.size()}) &&
             ok;
        // The offsets cut off "fonts/" (6 characters) and "fonts/LICENSES/" (15), leaving
        // "kimberley bl.ttf" and "fonts-comfortaa.txt" for the first entry. Each target must
        // therefore begin with "fonts/".
        notes += f.target.substr(6) + ": " + f.face + ".\n    Debian package " + f.package + ", file " +
                 f.file + "; licence: " + licencePath(f).substr(15) + "\n";
    }
    // Written even after failures; entries skipped above are not listed in it.
    return writeTextFile(out / "fonts/LICENSES/README.txt", notes) && ok;
}

} // namespace assetgen

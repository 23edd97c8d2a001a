// The four fonts: each is a single TrueType face that draws every character its language's texts
// use. Labels that always use the Latin font (score titles, music credit, copyright) must be
// drawable by it in every language.
#include "assets/text/AssetFolder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace assettest;

// Gathers the code points a set of texts needs and asks FreeType which of them a font has no glyph
// for. The suite opens one FreeType library and parses the string table once; SetUp then stops a
// test when the assets or the table are absent. codePoints turns each text into a set, the sets
// are merged, and missingGlyphs answers with an empty string when the font covers them. The
// licence test uses neither helper and works on the notes alone.
constexpr const char* kLatinFont = "fonts/kimberley bl.ttf";

// Code points of a UTF-8 text, with the "\n" escapes (line breaks, never drawn) left out.
std::set<char32_t> codePoints(const std::string& s)
{
    std::set<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        // Both characters of the escape are skipped, or the font would be asked for a backslash. A
        // backslash at the very end of the text counts as an ordinary character.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            i += 2;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow, each adding six bits; the text
        // must be valid UTF-8. EA B0 80 has two: 0x0A becomes 0x2B0, then U+AC00.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The bound keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.insert(cp);
        i += extra + 1;
    }
    return out;
}

class FontCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the suite, so the tests share the library and the table. Without an asset
        // root the table stays empty and SetUp reports it.
        FT_Init_FreeType(&library_);
        if (!assetRoot().empty())
            entries_ = parseLocalization(readText(assetRoot() / "Tables/Localization.csv"));
    }
    static void TearDownTestSuite() { FT_Done_FreeType(library_); }
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
        ASSERT_FALSE(entries_.empty()) << "no string table to check against";
    }

    // The characters `font` cannot draw among `needed`, as U+XXXX; "unreadable" when FreeType
    // cannot open it as one face.
    static std::string missingGlyphs(const std::string& font, const std::set<char32_t>& needed)
    {
        // FreeType reads from this buffer without copying it, so it must outlive the face.
        const std::vector<unsigned char> bytes = readBytes(assetRoot() / font);
        FT_Face face = nullptr;
        if (bytes.empty() ||
            FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
            return "unreadable";
        std::string missing;
        if (face->num_faces != 1) missing = "a collection, not a single face; ";
        if (!(face->face_flags & FT_FACE_FLAG_SCALABLE)) missing += "not scalable; ";
        for (char32_t cp : needed) {
            if (cp == ' ') continue;
            // Index 0 is FreeType's answer for a character the font does not map.
            if (FT_Get_Char_Index(face, cp) == 0) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(cp));
                missing += buf;
            }
        }
        FT_Done_Face(face);
        return missing;
    }

    static inline FT_Library library_ = nullptr;
    static inline std::vector<CsvEntry> entries_;
};

TEST_F(FontCoverage, EachLanguagesFontDrawsItsTexts)
{
    struct Case {
        const char* font;
        int column; // 0 Korean, 1 English, 2 Chinese, 3 Japanese
    };
    const Case cases[] = {{"fonts/BMHANNA_11yrs_ttf.ttf", 0},
                          {kLatinFont, 1},
                          {"fonts/DFPHaiBaoW12-GB_sma.ttf", 2},
                          {"fonts/LightNovelPOP_FONT.ttf", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        // Digits and signs come from filled-in numbers and from labels built in code.
        std::set<char32_t> needed = codePoints("0123456789+-:.,!?%");
        for (const CsvEntry& e : entries_) {
            const std::set<char32_t> more = codePoints(e.texts[c.column]);
            needed.insert(more.begin(), more.end());
        }
        EXPECT_EQ(missingGlyphs(c.font, needed), "");
    }
}

TEST_F(FontCoverage, LatinFontDrawsTheLabelsItAlwaysDraws)
{
    const std::set<std::string> latinOnly = {"BGMName",    "BGMName1",    "BGMName4",       "BGMName7",
                                             "SongWriter", "SongWriter1", "CreditCopyRight"};
    std::set<char32_t> needed = codePoints("Best Score! 0123456789+");
    std::size_t found = 0;
    for (const CsvEntry& e : entries_) {
        if (!latinOnly.count(e.key)) continue;
        ++found;
        // All four languages count here, because the Latin font draws these labels whichever
        // language is chosen.
        for (const std::string& t : e.texts) {
            const std::set<char32_t> more = codePoints(t);
            needed.insert(more.begin(), more.end());
        }
    }
    // A key gone from the table would quietly shrink the needed set; the count makes that fail,
    // and a duplicated key too.
    EXPECT_EQ(found, latinOnly.size());
    EXPECT_EQ(missingGlyphs(kLatinFont, needed), "");
}

TEST_F(FontCoverage, EveryFontShipsWithItsLicence)
{
    const std::string notes = readText(assetRoot() / "fonts/LICENSES/README.txt");
    for (const char* font :
         {"kimberley bl.ttf", "BMHANNA_11yrs_ttf.ttf", "DFPHaiBaoW12-GB_sma.ttf", "LightNovelPOP_FONT.ttf"}) {
        SCOPED_TRACE(font);
        const std::size_t at = notes.find(std::string(font) + ":");
        ASSERT_NE(at, std::string::npos) << "not listed in the licence notes";
        const std::size_t licence = notes.find("licence: ", at);
        ASSERT_NE(licence, std::string::npos);
        // The file name runs from after the nine characters of "licence: " to the line's end: with
        // the label at 40 and the newline at 60, 11 characters from 49. Without a newline the
        // length is huge and substr stops at the end of the notes.
        const std::string file = notes.substr(licence + 9, notes.find('\n', licence) - licence - 9);
        const std::string text = readText(assetRoot() / "fonts/LICENSES" / file);
        // A licence file that cannot be opened reads as empty text, so it fails here as well.
        EXPECT_NE(text.find("License"), std::string::npos) << file << " holds no licence";
    }
}

} // namespace

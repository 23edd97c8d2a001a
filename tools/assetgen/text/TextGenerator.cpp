// The text share of the assets: the string table, the fonts, the particle effects and the two
// fragment shaders.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/text/Embedded.h"
#include "tools/assetgen/text/FileOut.h"
#include "tools/assetgen/text/Fonts.h"
#include "tools/assetgen/text/Particles.h"
#include "tools/assetgen/text/StringTable.h"

#include <cstdio>

namespace assetgen {

namespace {

// A parse failure returns before the write, so a faulty source leaves the output table untouched.
bool writeStringTable(const std::filesystem::path& out)
{
    std::vector<StringEntry> entries;
    std::string error;
    if (!parseStringSource(embedded::view(embedded::kStringsTsv, embedded::kStringsTsvSize), entries,
                           error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return false;
    }
    return writeTextFile(out / "Tables/Localization.csv", formatLocalizationCsv(entries));
}

bool writeShaders(const std::filesystem::path& out)
{
    // The first result is held in ok and joined after the second write, so the second shader is
    // attempted even if the first fails.
    bool ok = writeTextFile(out / "Shaders/example_greyScale.fsh",
                            embedded::view(embedded::kGreyShader, embedded::kGreyShaderSize));
    return writeTextFile(out / "Shaders/flow.fsh",
                         embedded::view(embedded::kFlowShader, embedded::kFlowShaderSize)) &&
           ok;
}

} // namespace

bool generateText(const std::filesystem::path& out)
{
    // Each later call stands to the left of "&& ok", because && would skip it if a failed ok came
    // first. One run therefore attempts all four steps, and the result is true only if every one
    // succeeded.
    bool ok = writeStringTable(out);
    ok = copyFonts(out) && ok;
    ok = writeParticles(out) && ok;
    ok = writeShaders(out) && ok;
    return ok;
}

} // namespace assetgen

// Writes every skeleton, its atlas and the atlas pages.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/skeletons/SkeletonAssets.h"
#include "tools/assetgen/skeletons/SpineJson.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace assetgen {

namespace {

constexpr int kMaxPageSide = 2048; // the texture size every GLES2 device takes

bool writeText(const std::filesystem::path& file, const std::string& text)
{
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, opening the file fails and is
    // reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a failed last write, as on a full disk, shows in the test
    // that follows.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

} // namespace

bool generateSkeletons(const std::filesystem::path& out)
{
    std::vector<AtlasGroup> groups = buildAtlasGroups();
    std::vector<std::string> problems;
    // Table mismatches end the run before a file is written. Later a group that fails to pack or
    // write is reported and skipped, and the rest still go ahead.
    if (!checkAgainstTable(groups, problems)) {
        for (const std::string& p : problems)
            std::fprintf(stderr, "assetgen: skeletons: %s\n", p.c_str());
        return false;
    }
    bool ok = true;
    for (const AtlasGroup& g : groups) {
        std::set<std::string> names;
        for (const RegionArt& r : g.regions) {
            // insert reports false for a name already in the set. Groups handled earlier have been
            // written by then.
            if (!names.insert(r.name).second) {
                std::fprintf(stderr, "assetgen: skeletons: region %s defined twice\n", r.name.c_str());
                return false;
            }
        }
        AtlasLayout layout;
        std::string error;
        std::filesystem::path atlasPath = out / g.atlas;
        if (!packAtlas(g.regions, g.pageStem, kMaxPageSide, g.shortPages, layout, error) ||
            !writeAtlas(atlasPath.parent_path(), atlasPath.filename().string(), g.regions, layout, error)) {
            std::fprintf(stderr, "assetgen: skeletons: %s\n", error.c_str());
            ok = false;
            continue;
        }
        // writeText stands left of && so that it runs even after an earlier failure.
        for (const SkeletonFile& s : g.skeletons)
            ok = writeText(out / s.file, spineJson(s.rig)) && ok;
    }
    return ok;
}

} // namespace assetgen

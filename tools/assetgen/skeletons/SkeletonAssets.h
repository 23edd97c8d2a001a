// Every skeleton file of the game with its rig, grouped by the atlas they share.
#pragma once

#include "tools/assetgen/skeletons/Atlas.h"
#include "tools/assetgen/skeletons/Rig.h"

#include <string>
#include <vector>

namespace assetgen {

struct SkeletonFile {
    std::string file; // below the asset root, as the game names it
    rig::Rig rig;
};

struct AtlasGroup {
    std::string atlas;    // below the asset root
    std::string pageStem; // page images are pageStem.png, pageStem2.png, ...
    std::vector<RegionArt> regions;
    std::vector<SkeletonFile> skeletons;
    // Pages only as tall as their regions need (to 64 texels) rather than a power of two: the
    // play page is, so that the game fits it on one texture with the sheet of the sprites drawn
    // among its traps and capsules.
    bool shortPages = false;
};

std::vector<AtlasGroup> buildAtlasGroups();

// The skeletons' rigs checked against the skeleton table: a missing file, skin, animation or event,
// or an attachment without a region, is described in `problems`.
bool checkAgainstTable(const std::vector<AtlasGroup>& groups, std::vector<std::string>& problems);

} // namespace assetgen

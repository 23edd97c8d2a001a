// Skeleton data by file, read once and shared by every node made from it. Entries live until
// removeAll(); a file that cannot be read is not remembered, so a later call tries again.
#pragma once

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>
#include <unordered_map>

namespace engine {

class SkeletonDataCache {
public:
    static SkeletonDataCache& getInstance();

    // The data of `skeletonFile`, read with `atlas` the first time; null when it cannot be read.
    SkeletonData* load(const std::string& skeletonFile, const SkeletonAtlas* atlas);
    // As above, reading the atlas file only when the skeleton is not cached yet.
    SkeletonData* load(const std::string& skeletonFile, const std::string& atlasFile);
    // Cached data only, or null.
    SkeletonData* get(const std::string& skeletonFile) const;
    void removeAll() { entries_.clear(); }

private:
    SkeletonDataCache() = default;
    std::string keyFor(const std::string& skeletonFile) const;

    std::unordered_map<std::string, RefPtr<SkeletonData>> entries_;
};

} // namespace engine

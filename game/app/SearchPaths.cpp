/*
 * Picks asset folders by comparing both frame sides with a fixed table, read from top to bottom.
 */
#include "game/app/SearchPaths.h"

#include <array>

namespace gillwick {

namespace {
struct DeviceClass {
    float dimension;
    // Listed in the order they are handed to the file search.
    std::vector<std::string> paths;
};

// Folder names are case-sensitive: "iPhone" and "iphone" are different folders.
const std::array<DeviceClass, 6>& deviceClasses()
{
    static const std::array<DeviceClass, 6> table = {{
        {2048, {"ipadhd", "ipad", "iphonehd5", "iphonehd", "iPhone"}},
        {1024, {"ipad", "iphonehd5", "iphonehd", "iPhone"}},
        {2208, {"iphonehd", "iphonehd5"}},
        {1334, {"iphonehd", "iphonehd5", "mac"}},
        {1136, {"iphonehd5", "iphonehd", "iphone"}},
        {960, {"iphonehd", "iphonehd5", "mac"}},
    }};
    return table;
}
} // namespace

std::vector<std::string> searchPathsForFrameSize(engine::Size frameSize)
{
    for (const auto& row : deviceClasses()) {
        // The comparison is exact and ignores orientation: 2048 x 1536 takes the first row by
        // width, 640 x 1136 the fifth by height, and 1080 x 1920 matches none.
        if (frameSize.width == row.dimension || frameSize.height == row.dimension) return row.paths;
    }
    return {"iphonehd5"};
}

} // namespace gillwick

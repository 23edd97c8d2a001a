// Reads back what the generator wrote: the frames of a TexturePacker property list (formats 2 and
// 3) cut out of their texture as upright pictures of their original size. Used by the contact sheet.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::art {

struct SheetFrameInfo {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0; // on the texture; w, h unrotated
    bool rotated = false;
    int trimX = 0, trimY = 0; // trimmed area inside the original, y down
    int sourceW = 0, sourceH = 0;
};

struct SheetInfo {
    std::string textureFile; // relative to the property list
    int width = 0, height = 0;
    std::vector<SheetFrameInfo> frames;
};

// False when the file is missing or not a sheet property list.
bool readSheet(const std::filesystem::path& plist, SheetInfo& out);

// The frame as its own surface of the original size (caller destroys it); null on failure.
cairo_surface_t* cutFrame(cairo_surface_t* texture, const SheetFrameInfo& frame);

} // namespace assetgen::art

// Builds one sprite sheet: trims each picture to its ink, packs the pieces, copies them onto the
// texture (turned where the packer turned them, edges extruded by a pixel against filtering seams)
// and writes the texture with its TexturePacker property list (format 2).
#pragma once

#include "tools/assetgen/art/Bitmap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::art {

struct SheetFrame {
    std::string name;
    const Bitmap* bitmap = nullptr;
    bool plain = false; // neither trimmed nor rotated
};

inline constexpr int kMaxSheetSide = 2048;

// Writes <dir>/<baseName>.png and <dir>/<baseName>.plist. False (after a message) when the frames
// do not fit a kMaxSheetSide square or a file cannot be written.
bool writeSpriteSheet(const std::vector<SheetFrame>& frames, const std::filesystem::path& dir,
                      const std::string& baseName);

} // namespace assetgen::art

// The contact sheet: one PNG that shows every picture of a generated asset folder (the frames of
// the sprite sheets and the image files), each labelled with its name and size, and a pose of every
// fish skin when the skeleton generator offers one.
//   gillwick_assetgen --contact-sheet FILE.png --assets DIR
#pragma once

#include <filesystem>

namespace assetgen {

// False (after a message) when the folder holds no sheet or the PNG cannot be written.
bool writeContactSheet(const std::filesystem::path& file, const std::filesystem::path& assets);

} // namespace assetgen

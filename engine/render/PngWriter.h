// Writes RGBA8 pixels (rows from the top) as a PNG file, replacing any file of that name whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False when the pixels do not match the size or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// The PNG file's bytes; empty when the pixels do not match the size.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace engine

// Writing generated files: the folder is created, the bytes written whole.
#pragma once

#include <filesystem>
#include <string_view>

namespace assetgen {

// False (after printing why) when the file could not be written.
bool writeTextFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace assetgen

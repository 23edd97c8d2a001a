// The generator's parts. Each writes its share of the assets below `out` and returns false (after
// printing why to stderr) when it could not.
#pragma once

#include <filesystem>

namespace assetgen {

bool generateArt(const std::filesystem::path& out);       // sprite sheets and standalone images
bool generateSkeletons(const std::filesystem::path& out); // Spine skeletons and their atlases
bool generateAudio(const std::filesystem::path& out);     // effects, music and voices (Ogg Vorbis)
bool generateText(const std::filesystem::path& out);      // string table, fonts, particles, shaders

} // namespace assetgen

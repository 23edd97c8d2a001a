// Replaced when this part of the generator is written.
#include "tools/assetgen/Generators.h"

bool assetgen::generateArt(const std::filesystem::path&) { return true; }

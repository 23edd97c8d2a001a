// A plain reader of the 4.x text atlas for the manifest test: pages with their sizes, regions with
// their bounds. Strict: anything it does not understand is reported, not skipped.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    bool hasBounds = false;
};

struct AtlasPageInfo {
    std::string file;
    int width = 0, height = 0;
};

struct SpineAtlasFile {
    std::vector<AtlasPageInfo> pages;
    std::map<std::string, AtlasRegion> regions;
    std::vector<std::string> problems;
};

SpineAtlasFile readSpineAtlas(const std::filesystem::path& file);

// Width and height from a PNG file's header; false when the file is not a PNG.
bool pngSize(const std::filesystem::path& file, int& width, int& height);

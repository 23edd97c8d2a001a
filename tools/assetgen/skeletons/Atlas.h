// Region art and the text atlas (Spine/libGDX 4.x form) with its page images.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// A rectangle in a drawing frame with y up (skeleton units).
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    double centreX() const { return (x0 + x1) / 2; }
    double centreY() const { return (y0 + y1) / 2; }
};

// One atlas region: `draw` paints it in its frame coordinates (y up) and sees only `box`, which
// has whole-pixel sides. The region is drawn one skeleton unit to one pixel.
struct RegionArt {
    std::string name;
    Box box;
    std::function<void(cairo_t*)> draw;

    int pixelWidth() const;
    int pixelHeight() const;
};

// A region with the box rounded out to whole pixels around (x0, y0)-(x1, y1).
RegionArt makeRegion(std::string name, Box box, std::function<void(cairo_t*)> draw);

// Renders the region alone into a new ARGB32 surface of its pixel size (the caller destroys it).
cairo_surface_t* renderRegion(const RegionArt& region);

struct PlacedRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasPage {
    std::string file;
    int width = 0, height = 0;
};

struct AtlasLayout {
    std::vector<AtlasPage> pages;
    std::vector<PlacedRegion> regions;
};

// Packs the regions onto pages of at most maxSide pixels (power-of-two sides; with shortPages,
// heights only to the next 64 texels), names the pages pageStem + ".png", pageStem + "2.png", ...;
// false when a region cannot fit any page.
bool packAtlas(const std::vector<RegionArt>& regions, const std::string& pageStem, int maxSide,
               bool shortPages, AtlasLayout& layout, std::string& error);

// Draws the pages and writes them and the atlas text into `folder`; false (with the reason) when a
// file cannot be written.
bool writeAtlas(const std::filesystem::path& folder, const std::string& atlasFile,
                const std::vector<RegionArt>& regions, const AtlasLayout& layout, std::string& error);

} // namespace assetgen

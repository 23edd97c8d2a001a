/*
 * Lays drawn regions out on page images and writes those pages with a text index of where each
 * region sits. packAtlas works on pixel sizes alone and fills an AtlasLayout; writeAtlas then runs
 * each region's draw callback at its assigned spot. The two are joined by index: layout.regions[i]
 * describes regions[i], so the same unchanged vector must go to both. A region's y-up frame is
 * turned into cairo's y-down pixels in one helper, shared by page output and standalone rendering.
 */
#include "tools/assetgen/skeletons/Atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

namespace assetgen {

namespace {

constexpr int kPadding = 2; // transparent gap so filtering never pulls in a neighbour

// Maps a frame point (x, y) to the pixel (x - x0, y1 - y). Cairo applies the latest transform
// first, so the flip happens before the shift. For a box from (-10, 0) to (30, 50), the corner
// (-10, 50) lands on (0, 0) and (30, 0) on (40, 50).
void applyFrame(cairo_t* cr, const Box& box)
{
    cairo_translate(cr, -box.x0, box.y1);
    cairo_scale(cr, 1, -1);
}

} // namespace

int RegionArt::pixelWidth() const
{
    return static_cast<int>(std::lround(box.width()));
}
int RegionArt::pixelHeight() const
{
    return static_cast<int>(std::lround(box.height()));
}

RegionArt makeRegion(std::string name, Box box, std::function<void(cairo_t*)> draw)
{
    // Rounding outwards never cuts off art: 0.4 to 10.2 becomes 0 to 11, eleven pixels wide.
    Box whole{std::floor(box.x0), std::floor(box.y0), std::ceil(box.x1), std::ceil(box.y1)};
    return {std::move(name), whole, std::move(draw)};
}

cairo_surface_t* renderRegion(const RegionArt& region)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, region.pixelWidth(), region.pixelHeight());
    cairo_t* cr = cairo_create(surface);
    applyFrame(cr, region.box);
    region.draw(cr);
    cairo_destroy(cr);
    // Finishes pending drawing so the caller may read the pixels directly.
    cairo_surface_flush(surface);
    return surface;
}

bool packAtlas(const std::vector<RegionArt>& regions, const std::string& pageStem, int maxSide,
               bool shortPages, AtlasLayout& layout, std::string& error)
{
    layout = {};
    std::vector<std::size_t> order(regions.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then by name, so shelves fill evenly and the layout never depends on sort luck.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (regions[a].pixelHeight() != regions[b].pixelHeight()) {
            return regions[a].pixelHeight() > regions[b].pixelHeight();
        }
        return regions[a].name < regions[b].name;
    });

    // Sized up front because regions are placed in sorted order but stored under their input
    // index.
    layout.regions.resize(regions.size());
    int page = -1, shelfX = 0, shelfY = 0, shelfH = 0, usedW = 0, usedH = 0;
    auto closePage = [&] {
        if (page < 0) return;
        auto pow2 = [](int v) {
            int p = 64;
            while (p < v)
                p *= 2;
            return p;
        };
        // ES 2 takes sides that are no power of two, without repeat or mipmaps.
        layout.pages[page].width = pow2(usedW);
        // A used height of 130 gives 192 here with shortPages, and 256 without. The cap matters
        // when maxSide is not a multiple of 64.
        layout.pages[page].height = shortPages ? std::min(maxSide, (usedH + 63) / 64 * 64) : pow2(usedH);
    };
    auto openPage = [&] {
        closePage();
        ++page;
        std::string file = pageStem + (page == 0 ? "" : std::to_string(page + 1)) + ".png";
        layout.pages.push_back({file, 0, 0});
        shelfX = kPadding;
        shelfY = kPadding;
        shelfH = 0;
        usedW = usedH = 0;
    };
    openPage();
    for (std::size_t i : order) {
        const RegionArt& r = regions[i];
        int w = r.pixelWidth(), h = r.pixelHeight();
        // Padding is counted on both sides, so whatever passes is sure to fit on a fresh page.
        if (w + 2 * kPadding > maxSide || h + 2 * kPadding > maxSide || w <= 0 || h <= 0) {
            error = "region " + r.name + " does not fit a page";
            return false;
        }
        if (shelfX + w + kPadding > maxSide) { // next shelf
            shelfY += shelfH + kPadding;
            shelfX = kPadding;
            shelfH = 0;
        }
        // Heights only fall, so the first region on a shelf is its tallest; a page can therefore
        // run out only when a shelf begins, never midway.
        if (shelfY + h + kPadding > maxSide) openPage();
        layout.regions[i] = {r.name, page, shelfX, shelfY, w, h};
        shelfX += w + kPadding;
        shelfH = std::max(shelfH, h);
        // shelfX has already moved past the right-hand gap, so the used width includes it.
        usedW = std::max(usedW, shelfX);
        usedH = std::max(usedH, shelfY + shelfH + kPadding);
    }
    closePage();
    return true;
}

bool writeAtlas(const std::filesystem::path& folder, const std::string& atlasFile,
                const std::vector<RegionArt>& regions, const AtlasLayout& layout, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // Collected in memory and written last, so a failed page image leaves the atlas text
    // untouched.
    std::ostringstream text;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        const AtlasPage& page = layout.pages[p];
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
        cairo_t* cr = cairo_create(surface);
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const PlacedRegion& placed = layout.regions[i];
            if (placed.page != static_cast<int>(p)) continue;
            cairo_save(cr);
            // The clip is set in page pixels, before the frame transform, and keeps art that
            // overshoots its box off the neighbours.
            cairo_rectangle(cr, placed.x, placed.y, placed.width, placed.height);
            cairo_clip(cr);
            cairo_translate(cr, placed.x, placed.y);
            applyFrame(cr, regions[i].box);
            regions[i].draw(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_status_t status = cairo_surface_write_to_png(surface, (folder / page.file).c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + (folder / page.file).string() + ": " + cairo_status_to_string(status);
            return false;
        }

        if (p > 0) text << "\n";
        text << page.file << "\n";
        text << "size: " << page.width << ", " << page.height << "\n";
        text << "format: RGBA8888\n";
        text << "filter: Linear, Linear\n";
        text << "repeat: none\n";
        // Cairo holds premultiplied colour in memory but writes PNG with straight alpha, hence
        // false.
        text << "pma: false\n";
        std::vector<std::size_t> onPage;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (layout.regions[i].page == static_cast<int>(p)) onPage.push_back(i);
        }
        std::sort(onPage.begin(), onPage.end(),
                  [&](std::size_t a, std::size_t b) { return regions[a].name < regions[b].name; });
        for (std::size_t i : onPage) {
            const PlacedRegion& r = layout.regions[i];
            text << r.name << "\n";
            text << "bounds: " << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "\n";
        }
    }
    std::ofstream out(folder / atlasFile, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    // Checked after close, since buffered data may fail to reach the disk only then.
    if (!out) {
        error = "cannot write " + (folder / atlasFile).string();
        return false;
    }
    return true;
}

} // namespace assetgen

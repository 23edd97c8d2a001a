/*
 * Draws one PNG of labelled thumbnails from an asset folder that already exists. writeContactSheet
 * first gathers entries: the frames cut from the sprite sheets, then the remaining PNG and JPG
 * files. Their counts and the number of skeleton poses fix the canvas height. Three headed grids
 * are then drawn from top to bottom, moved along by one shared y position, and the pictures are
 * freed once drawing is over.
 */
#include "tools/assetgen/art/ContactSheet.h"

#include "tools/assetgen/art/SheetReader.h"
#include "tools/assetgen/art/StrokeFont.h"

#include "tools/assetgen/skeletons/Pose.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// A plain value without a destructor: copying an entry copies the pointer, so writeContactSheet
// destroys the pictures once, from the final list.
struct Entry {
    std::string label;
    std::string detail;
    cairo_surface_t* picture = nullptr; // owned
};

constexpr int kColumns = 10;
// A cell has (200 - 180) / 2 = 10 pixels on either side of the thumbnail and 236 - 180 = 56 below
// it for the two label lines.
constexpr double kCellW = 200, kThumb = 180, kCellH = 236, kMargin = 30, kHeader = 60;

// Returns a surface the caller must destroy, or null when the image cannot be read. Cairo reads
// PNG directly; other types go through stb_image, whose straight RGBA must be converted to cairo's
// premultiplied ARGB.
cairo_surface_t* loadImage(const fs::path& path)
{
    std::string ext = path.extension().string();
    if (ext == ".png") {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
        // A surface in an error state is still an object that has to be released.
        cairo_surface_destroy(s);
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 4;
            unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 25527 / 255 = 100,
            // where plain division would give 99.
            auto pm = [a](unsigned c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
        }
    }
    cairo_surface_mark_dirty(s);
    stbi_image_free(data);
    return s;
}

void checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.55, 0.57, 0.62);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.45, 0.47, 0.52);
    const double t = 10;
    // Odd rows start one tile further right, which makes the chequered pattern. The first colour
    // already covers the box, so just the darker tiles are added, and the clip trims those that
    // pass the edge.
    for (double yy = y; yy < y + h; yy += t)
        for (double xx = x + (static_cast<int>((yy - y) / t) % 2) * t; xx < x + w; xx += 2 * t) cairo_rectangle(cr, xx, yy, t, t);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Labels use the generator's own lettering, so the sheet needs no system font.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, double maxW, bool bold)
{
    art::Lettering style{size * 0.72, bold ? 0.17 : 0.12, 0.1};
    double w = art::textWidth(text, style);
    // Text that is too wide is squeezed sideways and keeps its height: 388 wide in a space of 194
    // gives 0.5. Shorter text is centred unscaled.
    double s = w > maxW ? maxW / w : 1.0;
    cairo_save(cr);
    cairo_translate(cr, x + (maxW - w * s) / 2, y - style.capHeight);
    cairo_scale(cr, s, 1);
    art::textPath(cr, text, 0, 0, style);
    // The scale is dropped before stroking; the path stays squeezed, but the pen keeps its round
    // shape and full width.
    cairo_restore(cr);
    cairo_set_line_width(cr, style.weight * style.capHeight);
    art::roundPen(cr);
    cairo_stroke(cr);
}

void drawEntry(cairo_t* cr, const Entry& e, double x, double y)
{
    const double tx = x + (kCellW - kThumb) / 2;
    checker(cr, tx, y, kThumb, kThumb);
    if (e.picture) {
        double w = cairo_image_surface_get_width(e.picture), h = cairo_image_surface_get_height(e.picture);
        // The limit of 1 keeps small pictures at their own size. A 640 x 260 picture is scaled by
        // 180 / 640 and appears as 180 x 73.
        double s = std::min({kThumb / w, kThumb / h, 1.0});
        cairo_save(cr);
        cairo_translate(cr, tx + (kThumb - w * s) / 2, y + (kThumb - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, e.picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    label(cr, e.label, x, y + kThumb + 16, 12, kCellW - 6, true);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
    label(cr, e.detail, x, y + kThumb + 32, 11, kCellW - 6, false);
}

// Draws the pose once off-screen to measure it, then fitted into the thumbnail box.
void drawPose(cairo_t* cr, const std::string& skeleton, const std::string& skin, double x, double y)
{
    checker(cr, x, y, kThumb, kThumb);
    // A recording surface without extents is unbounded, so the pose is measured in full wherever
    // its parts lie around the origin.
    cairo_surface_t* probe = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* pc = cairo_create(probe);
    bool drawn = drawSkeletonPose(pc, skeleton, skin, 0, 0, 1.0);
    cairo_destroy(pc);
    double ex = 0, ey = 0, ew = 0, eh = 0;
    cairo_recording_surface_ink_extents(probe, &ex, &ey, &ew, &eh);
    cairo_surface_destroy(probe);
    // An unavailable or empty pose leaves the bare chequered box; going on would divide by zero.
    if (!drawn || ew <= 0 || eh <= 0) return;
    // The pose takes at most 90% of the box: one of 360 x 240 gets min(162 / 360, 162 / 240) =
    // 0.45.
    double scale = std::min(kThumb * 0.9 / ew, kThumb * 0.9 / eh);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kThumb, kThumb);
    cairo_clip(cr);
    drawSkeletonPose(cr, skeleton, skin, x + kThumb / 2, y + kThumb / 2, scale);
    cairo_restore(cr);
}

// Part rows count as whole ones: 11 entries take 2 rows, 472 pixels, and none take 0.
double gridHeight(size_t count) { return std::ceil(count / static_cast<double>(kColumns)) * kCellH; }

} // namespace

bool writeContactSheet(const fs::path& file, const fs::path& assets)
{
    std::vector<Entry> entries;
    // Textures are remembered by canonical path, so the file pass below can leave them out however
    // the path was spelled.
    std::set<fs::path> sheetTextures;
    for (int s = 0; s < 5; ++s) {
        // The folders are tried in this order for each sheet, and the break below stops at the
        // first one whose plist can be read.
        for (const char* folder : {"iphonehd5", "iphonehd", "iphone", ""}) {
            fs::path plist = assets / folder / ("gillwick" + std::to_string(s) + ".plist");
            art::SheetInfo sheet;
            if (!art::readSheet(plist, sheet)) continue;
            fs::path texturePath = plist.parent_path() / sheet.textureFile;
            sheetTextures.insert(fs::weakly_canonical(texturePath));
            cairo_surface_t* texture = loadImage(texturePath);
            std::sort(sheet.frames.begin(), sheet.frames.end(), [](auto& a, auto& b) { return a.name < b.name; });
            for (const art::SheetFrameInfo& f : sheet.frames) {
                Entry e;
                e.label = f.name;
                e.detail = std::to_string(f.sourceW) + " x " + std::to_string(f.sourceH) + "  sheet " + std::to_string(s) +
                           (f.rotated ? " (turned)" : "");
                // If the texture cannot be loaded, the frames are still listed, with labels under
                // an empty box.
                if (texture) e.picture = art::cutFrame(texture, f);
                entries.push_back(e);
            }
            if (texture) cairo_surface_destroy(texture);
            break;
        }
    }
    // Loose image files are not enough: at least one readable sheet with a frame is required.
    if (entries.empty()) {
        std::fprintf(stderr, "assetgen: no sprite sheet under %s\n", assets.c_str());
        return false;
    }
    // Marks the split in the shared list: frames lie before this index, files from it onwards. The
    // heights and both grids depend on it.
    const size_t frameCount = entries.size();
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be walked ends the loop instead of throwing, and
    // the files found so far are kept.
    for (auto it = fs::recursive_directory_iterator(assets, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        if (sheetTextures.count(fs::weakly_canonical(it->path()))) continue;
        files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the same layout on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        Entry e;
        e.label = fs::relative(p, assets).string();
        e.picture = loadImage(p);
        e.detail = e.picture ? std::to_string(cairo_image_surface_get_width(e.picture)) + " x " +
                                   std::to_string(cairo_image_surface_get_height(e.picture)) + "  file"
                             : "unreadable";
        entries.push_back(e);
    }

    const std::vector<std::pair<std::string, std::string>> poses = skeletonPoses();
    const size_t skinCount = poses.size();
    const double width = kMargin * 2 + kColumns * kCellW;
    // This sum must match what the headers and grids add to y while drawing, or the last rows
    // would fall off the canvas.
    const double height = kMargin * 2 + 3 * kHeader + gridHeight(frameCount) + gridHeight(entries.size() - frameCount) +
                          gridHeight(skinCount);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);

    double y = kMargin;
    auto header = [&](const std::string& text) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        art::Lettering style{22, 0.16, 0.1};
        art::textPath(cr, text, kMargin, y + 18, style);
        cairo_set_line_width(cr, style.weight * style.capHeight);
        art::roundPen(cr);
        cairo_stroke(cr);
        y += kHeader;
    };
    auto grid = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            size_t k = i - from;
            // The 14th entry has k = 13, so it lands in column 3 of row 1, at x = 30 + 600 and 236
            // below the grid's top.
            drawEntry(cr, entries[i], kMargin + (k % kColumns) * kCellW, y + (k / kColumns) * kCellH);
        }
        y += gridHeight(to - from);
    };
    header("Sprite-sheet frames (" + std::to_string(frameCount) + ")");
    grid(0, frameCount);
    header("Image files (" + std::to_string(entries.size() - frameCount) + ")");
    grid(frameCount, entries.size());
    header("Skeleton skins (" + std::to_string(skinCount) + ")");
    for (size_t i = 0; i < skinCount; ++i) {
        double x = kMargin + (i % kColumns) * kCellW, cy = y + (i / kColumns) * kCellH;
        drawPose(cr, poses[i].first, poses[i].second, x + (kCellW - kThumb) / 2, cy);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        label(cr, poses[i].second, x, cy + kThumb + 16, 12, kCellW - 6, true);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
        label(cr, poses[i].first, x, cy + kThumb + 32, 11, kCellW - 6, false);
    }
    cairo_destroy(cr);
    for (Entry& e : entries)
        if (e.picture) cairo_surface_destroy(e.picture);
    cairo_status_t status = cairo_surface_write_to_png(out, file.c_str());
    cairo_surface_destroy(out);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace assetgen

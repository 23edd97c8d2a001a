// generateArt: draws every picture of the catalogue, writes the files of their own and packs the
// frames into the five sprite sheets, all below <out>/iphonehd5 (the 640 x 1136 screen class that
// the other classes fall back to).
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/art/Bitmap.h"
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/SpriteSheet.h"

#include "engine/render/ContentTiles.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace assetgen {

namespace {

using art::ArtImage;
using art::Bitmap;

// A bitmap that could not be made is returned as it is, and generateArt reports it by name. The
// flush comes after the drawing so that later direct pixel reads see the finished picture.
Bitmap render(const ArtImage& image)
{
    Bitmap bitmap(image.width, image.height);
    if (!bitmap.ok()) return bitmap;
    cairo_t* cr = cairo_create(bitmap.surface());
    image.draw(cr, image.width, image.height);
    cairo_destroy(cr);
    bitmap.flush();
    return bitmap;
}

// Pictures are independent, so they are drawn on all cores; the output does not depend on the order.
std::vector<Bitmap> renderAll(const std::vector<ArtImage>& images)
{
    std::vector<Bitmap> out;
    out.reserve(images.size());
    // Bitmap has no default constructor and cannot be copied, so the slots start as 1 x 1
    // placeholders that the workers replace by moving.
    for (size_t i = 0; i < images.size(); ++i) out.emplace_back(1, 1);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one worker, so no two write the same slot. The
        // draw functions run side by side and must not change shared state.
        for (size_t i = next++; i < images.size(); i = next++) out[i] = render(images[i]);
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1. The
    // calling thread works too, so the pool starts one short, and with one thread it stays empty.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    return out;
}

bool endsWith(const std::string& s, const char* suffix)
{
    std::string x(suffix);
    // The size test comes first because the subtraction is unsigned: for "a" and ".jpg" it would
    // wrap round, and compare would throw.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Beside a mostly transparent picture, where it has content, so the game draws only that.
bool writeContentTiles(const Bitmap& bitmap, const std::filesystem::path& png)
{
    bitmap.flush();
    const int w = bitmap.width(), h = bitmap.height();
    // Only whether a texel is zero matters: cairo writes a transparent pixel as four zeros.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bitmap.pixel(x, y) != 0) rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = 255;
    const engine::ContentTiles tiles = engine::findContentTiles(rgba.data(), w, h);
    // Having nothing worth writing counts as success.
    if (!tiles.worthDrawing()) return true;
    std::filesystem::path path = png;
    path += ".tiles";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const std::string text = engine::writeContentTiles(tiles);
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered data may reach the disk only on closing, so a failed close is a failed write.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

bool writeFile(const ArtImage& image, const Bitmap& bitmap, const std::filesystem::path& dir)
{
    // The name may hold a folder of its own, hence the parent path.
    std::filesystem::path path = dir / image.name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", path.parent_path().c_str(), ec.message().c_str());
        return false;
    }
    if (endsWith(image.name, ".jpg")) return art::writeJpeg(bitmap, path, 90);
    return art::writePng(bitmap, path) && writeContentTiles(bitmap, path);
}

} // namespace

bool generateArt(const std::filesystem::path& out)
{
    const art::Catalogue catalogue = art::buildCatalogue();
    const std::vector<ArtImage>& images = catalogue.images();
    std::set<std::string> names;
    for (const ArtImage& image : images) {
        // A name must be unique over sheets and files together; the check runs before any drawing
        // or writing.
        if (!names.insert(image.name).second) {
            std::fprintf(stderr, "assetgen: picture %s is defined twice\n", image.name.c_str());
            return false;
        }
    }
    // The sheet frames below hold pointers into this vector, so it must stay alive and unchanged
    // until the sheets are written.
    const std::vector<Bitmap> bitmaps = renderAll(images);
    const std::filesystem::path dir = out / "iphonehd5";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = !ec;
    std::vector<std::vector<art::SheetFrame>> sheets(art::kSheetCount);
    for (size_t i = 0; i < images.size(); ++i) {
        const ArtImage& image = images[i];
        if (!bitmaps[i].ok()) {
            std::fprintf(stderr, "assetgen: cannot draw %s\n", image.name.c_str());
            ok = false;
            continue;
        }
        // The call stands before `&& ok` so that one failure does not stop the remaining pictures
        // from being written. A SheetAndFile picture passes both this test and the next.
        if (image.storage != art::Storage::Sheet) ok = writeFile(image, bitmaps[i], dir) && ok;
        if (image.storage != art::Storage::File) {
            // The number is used as an index just below, so it has to be in range first.
            if (image.sheet < 0 || image.sheet >= art::kSheetCount) {
                std::fprintf(stderr, "assetgen: %s names no sheet\n", image.name.c_str());
                ok = false;
                continue;
            }
            sheets[image.sheet].push_back({image.name, &bitmaps[i], image.packPlain});
        }
    }
    for (int s = 0; s < art::kSheetCount; ++s)
        ok = art::writeSpriteSheet(sheets[s], dir, "gillwick" + std::to_string(s)) && ok;
    return ok;
}

} // namespace assetgen

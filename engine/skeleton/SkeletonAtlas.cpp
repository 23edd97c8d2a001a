/*
 * Turns atlas text into pages and named regions, then loads the page images. read() goes line by
 * line and decides from blank lines and colons whether a line names a page, names a region or
 * carries a key; the small parsers above it check the values, and one they cannot read refuses the
 * whole atlas. A region is checked, its angle reduced and its name indexed when it closes, once
 * its key lines are in. createFromFile() attaches textures after parsing, so a missing image costs
 * one page its texture and not the atlas.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include "engine/base/DecimalNumber.h"
#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

namespace {

// Keeps numbers well inside int, so the cast in parseInt() cannot overflow. Whole numbers up to
// 1048576 are also exact in a float, which the offsets and uvs() convert to.
constexpr double kMaxCoordinate = 1 << 20;
// A line with five values is refused even when its key is unknown, because the split comes before
// the key is looked at.
constexpr std::size_t kMaxValues = 4;

std::string_view trim(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

struct Values {
    // Views into the atlas text, good only while that text lives.
    std::string_view items[kMaxValues];
    std::size_t count = 0;
};

// Splits "a, b, c"; false when there are more values than any key takes.
bool splitValues(std::string_view text, Values& out)
{
    while (true) {
        std::size_t comma = text.find(',');
        // Tested before storing, so a fifth value fails instead of running past the array. Text
        // without a comma still gives one item: "size:" yields a count of 1 with an empty item,
        // which parseInts() then refuses.
        if (out.count == kMaxValues) return false;
        out.items[out.count++] = trim(text.substr(0, comma));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool parseNumber(std::string_view s, double& out)
{
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    if (!parseDecimal(s, value) || std::fabs(value) > kMaxCoordinate) return false;
    out = value;
    return true;
}

bool parseInt(std::string_view s, int& out)
{
    double v;
    // A fraction such as 12.5 is refused, not rounded.
    if (!parseNumber(s, v) || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

// The count must match exactly. A failure midway leaves earlier elements of `out` written, so
// callers parse into a local array and copy to the page or region only after success.
bool parseInts(const Values& values, std::size_t count, int* out)
{
    if (values.count != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!parseInt(values.items[i], out[i])) return false;
    }
    return true;
}

bool parseBool(std::string_view s, bool& out)
{
    if (s == "true") {
        out = true;
    } else if (s == "false") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// What the key lines of a region said, before defaults are filled in.
struct RegionKeys {
    // These tell a missing key from one that said 0. The separate size and orig keys set them just
    // as bounds and offsets do.
    bool hasSize = false, hasOriginal = false;
};

bool readPageKey(AtlasPage& page, std::string_view key, const Values& values)
{
    if (key == "size") {
        int size[2];
        // Zero passes here; createFromFile() later replaces it with the size of the loaded image.
        if (!parseInts(values, 2, size) || size[0] < 0 || size[1] < 0) return false;
        page.width = size[0];
        page.height = size[1];
    } else if (key == "pma") {
        return values.count == 1 && parseBool(values.items[0], page.premultipliedAlpha);
    } else if (key == "filter") {
        if (values.count != 2) return false;
        // The second filter, the one for magnifying, decides: "Nearest, Linear" counts as linear.
        page.linearFilter = values.items[1] != "Nearest";
    }
    return true; // format, repeat and anything newer
}

bool readRegionKey(AtlasRegion& region, RegionKeys& seen, std::string_view key, const Values& values)
{
    int v[4];
    if (key == "bounds") {
        if (!parseInts(values, 4, v)) return false;
        region.x = v[0];
        region.y = v[1];
        region.width = v[2];
        region.height = v[3];
        seen.hasSize = true;
    } else if (key == "xy") {
        if (!parseInts(values, 2, v)) return false;
        region.x = v[0];
        region.y = v[1];
    } else if (key == "size") {
        if (!parseInts(values, 2, v)) return false;
        region.width = v[0];
        region.height = v[1];
        seen.hasSize = true;
    } else if (key == "offsets") {
        if (!parseInts(values, 4, v)) return false;
        region.offsetX = static_cast<float>(v[0]);
        region.offsetY = static_cast<float>(v[1]);
        region.originalWidth = static_cast<float>(v[2]);
        region.originalHeight = static_cast<float>(v[3]);
        seen.hasOriginal = true;
    } else if (key == "offset") {
        if (!parseInts(values, 2, v)) return false;
        region.offsetX = static_cast<float>(v[0]);
        region.offsetY = static_cast<float>(v[1]);
    } else if (key == "orig") {
        if (!parseInts(values, 2, v)) return false;
        region.originalWidth = static_cast<float>(v[0]);
        region.originalHeight = static_cast<float>(v[1]);
        seen.hasOriginal = true;
    } else if (key == "rotate") {
        if (values.count != 1) return false;
        bool rotated;
        // The word form is tried first, with true meaning 90. A number is stored as it stands and
        // reduced to 0..359 when the region closes.
        if (parseBool(values.items[0], rotated)) {
            region.degrees = rotated ? 90 : 0;
        } else if (parseInt(values.items[0], v[0])) {
            region.degrees = v[0];
        } else {
            return false;
        }
    } else if (key == "index") {
        if (!parseInts(values, 1, v)) return false;
        region.index = v[0];
    }
    return true; // split, pad and custom values
}

// Fills defaults and checks the region; false when it is unusable.
bool finishRegion(AtlasRegion& region, const RegionKeys& seen)
{
    if (!seen.hasSize || region.width <= 0 || region.height <= 0) return false;
    // An untrimmed region may give no original size, so the packed size stands in: a 30 by 10
    // image gets an original of 30 by 10.
    if (!seen.hasOriginal) {
        region.originalWidth = static_cast<float>(region.width);
        region.originalHeight = static_cast<float>(region.height);
    }
    if (region.originalWidth <= 0 || region.originalHeight <= 0) return false;
    return region.x >= 0 && region.y >= 0;
}

} // namespace

void AtlasRegion::uvs(float pageWidth, float pageHeight, Vec2 out[4]) const
{
    // A quarter turn swaps the sides on the page. A 30 by 10 image at 0, 0 turned by 90 covers 10
    // by 30, so on a 100 by 100 page u1 is 0.1 and v1 is 0.3, and the image's bottom-left corner
    // is found at (0.1, 0.3). v grows downwards, so v1 is the bottom edge. The page size must not
    // be zero.
    bool sideways = degrees == 90 || degrees == 270;
    float footprintW = static_cast<float>(sideways ? height : width);
    float footprintH = static_cast<float>(sideways ? width : height);
    float u0 = x / pageWidth, v0 = y / pageHeight;
    float u1 = (x + footprintW) / pageWidth, v1 = (y + footprintH) / pageHeight;
    Vec2 bottomLeft{u0, v1}, bottomRight{u1, v1}, topLeft{u0, v0}, topRight{u1, v0};
    // Where each corner of the image (bottom-left, bottom-right, top-left, top-right) lies on
    // the page once the image has been turned counter-clockwise.
    switch (degrees) {
    case 90:
        out[0] = bottomRight;
        out[1] = topRight;
        out[2] = bottomLeft;
        out[3] = topLeft;
        break;
    case 180:
        out[0] = topRight;
        out[1] = topLeft;
        out[2] = bottomRight;
        out[3] = bottomLeft;
        break;
    case 270:
        out[0] = topLeft;
        out[1] = bottomLeft;
        out[2] = topRight;
        out[3] = bottomRight;
        break;
    default:
        out[0] = bottomLeft;
        out[1] = bottomRight;
        out[2] = topLeft;
        out[3] = topRight;
        break;
    }
}

RefPtr<SkeletonAtlas> SkeletonAtlas::parse(std::string_view text)
{
    auto atlas = RefPtr<SkeletonAtlas>::adopt(new SkeletonAtlas());
    return atlas->read(text) ? atlas : nullptr;
}

bool SkeletonAtlas::read(std::string_view text)
{
    bool expectPage = true;
    bool inRegion = false;
    RegionKeys seen;
    // Runs wherever a region can end: at a blank line, at the next region's name and at the end of
    // the text. Clearing inRegion first makes a repeated call harmless, and with no region open it
    // succeeds.
    auto closeRegion = [&]() {
        if (!inRegion) return true;
        inRegion = false;
        AtlasRegion& region = regions_.back();
        if (!finishRegion(region, seen)) return false;
        // The remainder of a negative angle is negative in C++, hence the added turn: -90 becomes
        // 270, and 450 becomes 90.
        region.degrees = ((region.degrees % 360) + 360) % 360;
        // Only quarter turns can be undone by texture coordinates; such a region is left out.
        if (region.degrees % 90 != 0) {
            regions_.pop_back();
        } else {
            // Stores an index, since regions_ still grows and may move its elements. try_emplace
            // keeps the first region when a name repeats.
            byName_.try_emplace(region.name, regions_.size() - 1);
        }
        return true;
    };

    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view line = trim(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        // A blank line ends the page, and the next line with text names a new one. Repeated or
        // leading blank lines change nothing.
        if (line.empty()) {
            if (!closeRegion()) return false;
            expectPage = true;
            continue;
        }
        // Comes before the colon test, so an image name containing a colon still works. It also
        // guarantees a page exists before pages_.back() is used below.
        if (expectPage) {
            AtlasPage page;
            page.name = std::string(line);
            pages_.push_back(std::move(page));
            expectPage = false;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!closeRegion()) return false;
            AtlasRegion region;
            region.name = std::string(line);
            region.page = static_cast<int>(pages_.size()) - 1;
            regions_.push_back(std::move(region));
            // Without this reset, the previous region's size would count as given for this one.
            seen = RegionKeys();
            inRegion = true;
            continue;
        }
        Values values;
        if (!splitValues(line.substr(colon + 1), values)) return false;
        std::string_view key = trim(line.substr(0, colon));
        // Keys between a page's name and its first region belong to the page.
        bool ok = inRegion ? readRegionKey(regions_.back(), seen, key, values)
                           : readPageKey(pages_.back(), key, values);
        if (!ok) return false;
    }
    // The last region may have no blank line after it, so it is closed here. Text without a page
    // is refused.
    return closeRegion() && !pages_.empty();
}

RefPtr<SkeletonAtlas> SkeletonAtlas::createFromFile(const std::string& atlasFile)
{
    const std::string path = FileUtils::getInstance().fullPathForFilename(atlasFile);
    if (path.empty()) {
        AssetReport::failed(atlasFile, "it is not found; the skeletons drawn from it are missing");
        return nullptr;
    }
    std::string text = FileUtils::getInstance().getStringFromFile(path, kMaxFileBytes);
    if (text.empty()) {
        AssetReport::failed(path, "it is empty or cannot be read; the skeletons drawn from it are missing");
        return nullptr;
    }
    RefPtr<SkeletonAtlas> atlas = parse(text);
    if (!atlas) {
        AssetReport::failed(path, "it is not a Spine atlas (damaged or cut short); the skeletons drawn from it "
                                  "are missing");
        return nullptr;
    }
    // Taken from the name as passed, not the resolved path: "hero/hero.atlas" gives "hero/", and a
    // name without a slash gives an empty folder.
    std::size_t slash = atlasFile.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : atlasFile.substr(0, slash + 1);
    for (AtlasPage& page : atlas->pages_) {
        // A straight, linearly filtered page may share a texture with sprite sheets (pages filter
        // linearly), so that sprites drawn among its slots join their batches; any other is drawn
        // from a texture of its own, filtered as the page says (never set on one that sprites
        // share).
        TextureCache& cache = TextureCache::getInstance();
        RefPtr<Texture2D> texture = page.linearFilter && !page.premultipliedAlpha
                                        ? cache.addImageBesideSheets(folder + page.name)
                                        : cache.addUnpackedImage(folder + page.name, page.linearFilter);
        if (!texture) continue;
        // The file's colours are what they are, whoever else draws it.
        if (page.premultipliedAlpha) texture->setPremultipliedAlpha(true);
        page.texture = texture;
        // A stated size wins over the image's own, because region coordinates are in the file's
        // units. If either side is 0, both are replaced.
        if (page.width == 0 || page.height == 0) {
            page.width = texture->getPixelsWide();
            page.height = texture->getPixelsHigh();
        }
    }
    return atlas;
}

const AtlasRegion* SkeletonAtlas::findRegion(std::string_view name) const
{
    // The map is keyed by std::string, so the view is copied for the lookup. The pointer returned
    // is into regions_ and lasts as long as the atlas.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &regions_[it->second];
}

} // namespace engine

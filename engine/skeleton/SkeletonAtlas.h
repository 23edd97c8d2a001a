// The Spine/libGDX text atlas, old and 4.x forms: pages (an image each) and named regions on them.
//
// Keys are read by name, unknown ones skipped. A region rotated on the page (rotate: true, or
// degrees) is stored turned counter-clockwise; its width and height are the image's own.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct AtlasPage {
    std::string name; // the image file, relative to the atlas
    int width = 0, height = 0;
    bool premultipliedAlpha = false;
    bool linearFilter = true;
    RefPtr<Texture2D> texture; // null until loaded, or when the image is missing
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;                            // top-left on the page
    int width = 0, height = 0;                   // of the packed image, unrotated
    float offsetX = 0, offsetY = 0;              // of the packed image in the original, from its bottom-left
    float originalWidth = 0, originalHeight = 0; // before trimming
    int degrees = 0;                             // 0, 90, 180 or 270, counter-clockwise on the page
    int index = -1;

    // Texture coordinates of the image's bottom-left, bottom-right, top-left and top-right corners
    // on a page of the given size.
    void uvs(float pageWidth, float pageHeight, Vec2 out[4]) const;
};

class SkeletonAtlas : public Ref {
public:
    // Reads atlas text; null when it is malformed. Page textures are not loaded.
    static RefPtr<SkeletonAtlas> parse(std::string_view text);
    // Reads an atlas file through FileUtils and its page images through the TextureCache (relative
    // to the atlas file); null when the atlas cannot be read, or is larger than kMaxFileBytes. A
    // missing page image leaves that page without a texture.
    static RefPtr<SkeletonAtlas> createFromFile(const std::string& atlasFile);
    // An atlas of thousands of regions is a few hundred kilobytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;

private:
    SkeletonAtlas() = default;
    bool read(std::string_view text);

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, std::size_t> byName_;
};

} // namespace engine

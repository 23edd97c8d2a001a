// The textures glyphs are rasterised into, shared by every font and size that labels use, so that
// labels in different fonts and sizes draw from the same page and join one batch.
//
// Placed glyphs never move: a full page grows downwards, so a glyph's texel rectangle stays valid
// (texture coordinates follow the page's current size), until it reaches the side limit; then a
// new page opens. Each page keeps a block of opaque white (its white texel, Texture2D::
// setWhiteTexel), so solid colour drawn between labels can join their batch too.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace engine {

class GlyphPages : public Ref {
public:
    // No page grows past `maxPageSide` texels a side.
    static RefPtr<GlyphPages> create(int maxPageSide);

    // A free w x h rectangle (kept apart from the others); false when no page can hold one.
    bool place(int w, int h, int& page, int& x, int& y);

    Texture2D* texture(int page);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int maxPageSide() const { return maxPageSide_; }

private:
    struct Page {
        RefPtr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    GlyphPages() = default;
    bool placeOn(Page& page, int w, int h, int& x, int& y);
    void openPage(int minWidth);
    void grow(Page& page, int height);

    int maxPageSide_ = 0;
    std::vector<Page> pages_;
};

} // namespace engine

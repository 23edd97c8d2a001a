// An image for the renderer: its size, filtering and, while they are needed, its pixels (RGBA8,
// rows from the top).
//
// A texture made from an image file knows its size from the file's header at once and decodes
// its pixels only when a backend asks for them (loadPixels). The renderer calls prefetchPixels
// when a texture is first drawn, which queues the decoding on the one decode pool (DecodePool.h),
// so that the images a frame draws decode side by side and an image no screen shows is never
// decoded; this happens only while a backend that uploads pixels is installed (setDecodeAhead, set
// by Renderer::setBackend), so a headless run with the null backend never decodes them at all. A
// backend that must not wait asks decodesDone first and draws the texture a frame later. After uploading them a backend drops them
// (releasePixels): the file gives them again, after a lost graphics context for instance.
// Textures made from bytes or pixels keep their pixels, since nothing could give them back.
//
// A page (createPage, filled by TextureCache) is a texture made of image files set side by side,
// each inside a border that repeats its edge texels, so that filtering at its edges is as for the
// image alone. It reads its pixels from those files as a file texture does, and drops them the same
// way. A file texture placed on a page (setPage) keeps its own file and size, but is drawn from its
// place on the page: the renderer maps its texture coordinates there.
//
// Decoded images are held to the limits stated in engine/io/ImageDecoder.h.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ContentTiles;

// Told when a texture goes away, so a backend can free what it uploaded for it.
class TextureReleaseListener {
public:
    virtual void textureReleased(std::uint64_t textureId) = 0;

protected:
    ~TextureReleaseListener() = default;
};

class Texture2D : public Ref {
public:
    static void addReleaseListener(TextureReleaseListener* listener);
    static void removeReleaseListener(TextureReleaseListener* listener);

    // Decodes image bytes now; null (and why, when asked) when they are not an image or one past
    // the limits.
    static RefPtr<Texture2D> createWithImageData(const std::uint8_t* bytes, std::size_t size,
                                                 std::string* why = nullptr);
    // Reads only the header of the image file at `path` (a full path); null (and why, when asked)
    // when the file is missing, not an image, or one past the limits.
    static RefPtr<Texture2D> createWithImageFile(const std::string& path, std::string* why = nullptr);
    // Takes RGBA8 pixels, rows from the top.
    static RefPtr<Texture2D> createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                              bool premultiplied = false);
    // An empty page (transparent, no images yet); null for a size that is not positive.
    static RefPtr<Texture2D> createPage(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // For an image file whose colours are stored premultiplied (a sheet or an atlas page that
    // says so).
    void setPremultipliedAlpha(bool on) { premultiplied_ = on; }

    // The pixels in memory: empty for a file texture whose pixels are not loaded (or were dropped).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    // True when the pixels come from a file (or a page's files), so they can be dropped and read
    // again.
    bool canReloadPixels() const { return !sourceFile_.empty() || page_.isPage; }

    // Whether prefetchPixels does anything (off by default: nothing would use the pixels).
    static void setDecodeAhead(bool on);
    static bool isDecodeAhead();

    // The pixels are a cache of the file, so these change nothing a caller can see but memory.
    // Queues decoding the file on the decode pool, for loadPixels to find the work done; once per
    // texture (after a backend has released the pixels, loadPixels decodes on the spot).
    void prefetchPixels() const;
    // Makes pixels() hold the image: waits for a prefetch or decodes the file now. False when
    // the file no longer reads as the image its header declared; the texture then has no pixels.
    bool loadPixels() const;
    // Makes pixels() hold at least the regions written since the pixels were last released, for
    // a backend that sends only those: for a page, the images added since, each decoded alone
    // (the rest of the page stays empty in memory); any other texture holds them already.
    bool loadRegionPixels() const;
    // Whether loadPixels (with `regionsOnly`, loadRegionPixels) would find every decode it needs
    // done, so that it would not wait; queues on the pool what has not begun. True also where the
    // pool has no thread (the load then decodes on the spot: nothing to wait for).
    bool decodesDone(bool regionsOnly) const;
    // Drops the pixels of a file texture; a texture of any other kind keeps them.
    void releasePixels() const;

    // Linear (true) or nearest filtering.
    void setAntiAlias(bool on)
    {
        antiAlias_ = on;
        ++revision_;
    }
    bool isAntiAlias() const { return antiAlias_; }

    // Replaces the pixels (same or new size); backends re-upload when the revision changes. The
    // texture owns these pixels from then on: it no longer reloads them from its file.
    void updatePixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t revision() const { return revision_; }

    // A rectangle of texels, from the top-left.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Region&) const = default;
    };
    // Writes `rgba` (region.width x region.height, rows from the top) over that region of the
    // pixels. A backend that has the texture uploads only the regions written since it did. False,
    // changing nothing, when the region is empty or not inside the texture, or `size` is not its
    // byte count.
    bool updateRegion(const Region& region, const std::uint8_t* rgba, std::size_t size);
    // Fills `out` with the regions written after `revision`, oldest first. False when the texture
    // changed in any other way since (or more regions were written than it remembers): then the
    // whole texture must go up.
    bool regionsSince(std::uint64_t revision, std::vector<Region>& out) const;

    // Marks texel (x, y) as opaque white with opaque white all round it, so that untextured
    // triangles can draw from this texture and join its batches (see Renderer). A texel outside
    // the texture clears the mark.
    void setWhiteTexel(int x, int y);
    bool hasWhiteTexel() const { return whiteX_ >= 0; }
    // The centre of that texel in texture coordinates, at the texture's current size.
    Vec2 whiteTexCoord() const;

    // For a page: puts the image file at `path` (of the size its header gave) at `at` of the page,
    // its one-texel border round it where that lies inside the page (at the page's edge, edge
    // clamping repeats the edge instead). On a page already drawn, only that place changes (a
    // region, see regionsSince). False, changing nothing, when this is no page or `at` does not
    // fit.
    bool addPageImage(const std::string& path, const Region& at);
    // For a page: a new height (the rows below the old ones empty); false for a height that would
    // cut off an image.
    bool setPageHeight(int height);
    bool isPage() const { return page_.isPage; }
    // Where this texture is drawn from: its page and its rectangle there, when it has one.
    void setPage(Borrowed<Texture2D> page, const Region& at);
    Texture2D* page() const { return page_.page.get(); }
    const Region& pageRect() const { return page_.at; }

    // Where the image has content (see ContentTiles), when known; null draws it whole. New
    // pixels forget it.
    void setContentTiles(std::shared_ptr<const ContentTiles> tiles) { contentTiles_ = std::move(tiles); }
    const ContentTiles* contentTiles() const { return contentTiles_.get(); }

    // Unique for the process, never reused: backends key their GPU objects by it.
    std::uint64_t id() const { return id_; }

    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

protected:
    ~Texture2D() override;

private:
    struct Decode;
    Texture2D();
    bool takeDecoded() const;
    static std::shared_ptr<Decode> startDecode(const std::string& path);
    bool loadPage(bool addedOnly) const;
    void rememberRegion(const Region& region);

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::shared_ptr<Decode> pendingDecode_; // a prefetch not yet taken
    std::string sourceFile_;                        // where the pixels come from, when a file
    mutable bool released_ = false;                 // a backend has had them
    bool premultiplied_ = false;
    bool antiAlias_ = true;
    std::uint64_t revision_ = 0;
    struct RegionChange {
        Region region;
        std::uint64_t revision;
    };
    std::vector<RegionChange> regionChanges_; // the latest, each a revision of its own
    std::uint64_t id_;
    std::string path_;
    std::shared_ptr<const ContentTiles> contentTiles_;
    int whiteX_ = -1, whiteY_ = -1;
    struct PageImage {
        std::string path;
        Region at;
        mutable std::shared_ptr<Decode> pendingDecode; // a prefetch not yet taken
        mutable bool inPixels = false; // decoded into the page's pixels
        mutable bool added = false;    // since the page was drawn: on no device yet
    };
    struct PagePlacement {
        bool isPage = false;
        std::vector<PageImage> images; // when a page
        RefPtr<Texture2D> page;        // when on one
        Region at;
    } page_;
};

} // namespace engine

// Where a mostly transparent image has content: rectangles of whole tiles (16 texels wide, two
// 16-texel rows high), so that a sprite can draw a mesh over them instead of one quad over the
// whole picture, and blend only the pixels that may change (as sprite packers' polygon sprites
// do).
//
// A tile counts when any texel in it, or within one texel of it, has a byte that is not zero, so
// a sample filtered from outside the rectangles reads only transparent black: leaving those
// pixels out changes nothing under any blend.
//
// The asset generator writes them beside the image as NAME.png.tiles; TextureCache reads that
// file when it loads the image, and an image without one draws whole.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ContentTiles {
    static constexpr int kTile = 16;
    // Tile rows are taken in pairs: half the boxes (each costs vertices on the CPU every frame)
    // for a little more fill.
    static constexpr int kRowsJoined = 2;
    // A rectangle of texels, from the top-left.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };
    // More boxes cost more vertices than the pixels they save; a file with more is refused.
    static constexpr std::size_t kMostBoxes = 1024;
    int width = 0, height = 0; // the image's
    std::vector<Box> boxes;    // no two overlap

    // The share of the image the boxes cover.
    double coverage() const;
    // Whether a mesh over the boxes is worth drawing instead of the whole image.
    bool worthDrawing() const { return !boxes.empty() && boxes.size() <= kMostBoxes && coverage() <= 0.6; }
};

// From RGBA8 pixels (rows from the top). Tiles with content are joined along a row, then rows
// of the same span are joined downwards.
ContentTiles findContentTiles(const std::uint8_t* rgba, int width, int height);

// The text of a .tiles file: "tiles WIDTH HEIGHT", then one "X Y W H" line a box.
std::string writeContentTiles(const ContentTiles& tiles);
// Nothing when the text is not such a file for an image of that size (a box outside the image,
// a number that is not one, more boxes than tiles).
std::optional<ContentTiles> readContentTiles(std::string_view text, int width, int height);

// Writes, from the start of `vertices` and `indices` (grown when they must be, never shrunk, so
// that a mesh made every frame allocates nothing), the quads that show the boxes of an image
// drawn over `area` (node space, y up; texture coordinates 0 to 1 across it, v down) with its
// texture coordinates shifted by `scroll` (fractions of the image, wrapping round, as the flow
// shader samples): each box where its content appears, cut where it wraps. The texture
// coordinates are the unshifted ones the shader expects; vertex colours are white; each quad's
// indices are 0 1 2 2 1 3 from its first vertex. Returns the number of vertices written.
std::size_t writeContentMesh(const ContentTiles& tiles, const Rect& area, Vec2 scroll,
                             std::vector<Vertex>& vertices, std::vector<std::uint16_t>& indices);

} // namespace engine

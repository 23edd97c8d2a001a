/*
 * Finds where an RGBA image holds anything but zero bytes, keeps those places as rectangles, turns
 * them into text and back, and builds the quads that draw only them. The search marks tiles, joins
 * marked neighbours along a row, then extends a box downwards while the same span repeats. The
 * text starts with the image's size, so boxes made for an image of another size are refused. The
 * mesh builder needs only the finished list, whether it was searched for or read. Nothing is kept
 * between calls except the buffers the caller passes in.
 */
#include "engine/render/ContentTiles.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
constexpr int kTile = ContentTiles::kTile;
// Marking works on tiles 16 texels wide and 32 high, so a 100 by 100 image has 7 columns and 4
// rows of them.
constexpr int kTileHigh = ContentTiles::kTile * ContentTiles::kRowsJoined;
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Takes one decimal integer off the front of the text, after any blanks, and leaves the view just
// past it. On failure the offending characters stay in the view, which lets the caller tell the
// end of the text from rubbish. A number too large for int fails too.
bool readInt(std::string_view& text, int& out)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' ||
                             text.front() == '\t')) {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// The parts of [low, high] shifted back by `scroll` (in [0, 1)) and wrapped that fall in [0, 1].
int wrappedSpans(float low, float high, float scroll, float (&spans)[2][2])
{
    int count = 0;
    // For a span within [0, 1] only these two shifts can land in the picture. Low 0.5, high 1 and
    // scroll 0.75 give -0.25 to 0.25, kept as 0 to 0.25, and 0.75 to 1.25, kept as 0.75 to 1.
    for (float shift : {-scroll, 1 - scroll}) {
        const float a = std::max(0.f, low + shift), b = std::min(1.f, high + shift);
        // Strict, so a span that only touches an edge makes no quad of zero width.
        if (a < b) {
            spans[count][0] = a;
            spans[count][1] = b;
            ++count;
        }
    }
    return count;
}
} // namespace

double ContentTiles::coverage() const
{
    if (width <= 0 || height <= 0) return 0;
    double area = 0;
    // The plain sum is the covered area only because no two boxes overlap.
    for (const Box& box : boxes)
        area += static_cast<double>(box.width) * box.height;
    return area / (static_cast<double>(width) * height);
}

ContentTiles findContentTiles(const std::uint8_t* rgba, int width, int height)
{
    ContentTiles out;
    // The result then keeps size 0 by 0, for which coverage and writeContentMesh both give 0.
    if (!rgba || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    // Rounded up, so a partial tile at the right or bottom edge has its own flag.
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTileHigh - 1) / kTileHigh;
    std::vector<bool> marked(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* t = rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(x)) * 4;
            // Colour under zero alpha still counts, since a blend with source factor One would
            // show it. A texel at x = 16 marks columns 0 and 1, because the range runs from 15 /
            // 16 to 17 / 16.
            if ((t[0] | t[1] | t[2] | t[3]) == 0) continue;
            // Filtering reads a texel from a pixel up to one texel away: the tiles round it count.
            for (int ty = std::max(0, y - 1) / kTileHigh; ty <= std::min(height - 1, y + 1) / kTileHigh; ++ty)
                for (int tx = std::max(0, x - 1) / kTile; tx <= std::min(width - 1, x + 1) / kTile; ++tx)
                    marked[static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns) +
                           static_cast<std::size_t>(tx)] = true;
        }
    }
    // Boxes still open at the row above, in tiles: first column, end column, box.
    struct Open {
        int first, end;
        std::size_t box;
    };
    // Only the row directly above is remembered: one unmarked row ends a box, and the same span
    // further down starts a new one.
    std::vector<Open> above, here;
    for (int row = 0; row < rows; ++row) {
        here.clear();
        for (int c = 0; c < columns;) {
            if (!marked[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(c)]) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns &&
                   marked[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                          static_cast<std::size_t>(c)]) {
                ++c;
            }
            // The list's size stands for "no box to extend". Both ends must match exactly, so a
            // wider or narrower run starts its own box and the boxes stay rectangles.
            std::size_t box = out.boxes.size();
            for (const Open& open : above)
                if (open.first == first && open.end == c) box = open.box;
            const int y0 = row * kTileHigh, y1 = std::min(height, (row + 1) * kTileHigh);
            if (box == out.boxes.size()) {
                const int x0 = first * kTile, x1 = std::min(width, c * kTile);
                out.boxes.push_back({x0, y0, x1 - x0, y1 - y0});
            } else {
                // Measured from the box's own top, which keeps the clamp to the image: at height
                // 50 a box from row 0 goes from 32 to 50, not 64.
                out.boxes[box].height = y1 - out.boxes[box].y;
            }
            here.push_back({first, c, box});
        }
        above.swap(here);
    }
    return out;
}

std::string writeContentTiles(const ContentTiles& tiles)
{
    std::string text = "tiles " + std::to_string(tiles.width) + " " + std::to_string(tiles.height) + "\n";
    for (const ContentTiles::Box& box : tiles.boxes) {
        text += std::to_string(box.x) + " " + std::to_string(box.y) + " " + std::to_string(box.width) +
                " " + std::to_string(box.height) + "\n";
    }
    return text;
}

std::optional<ContentTiles> readContentTiles(std::string_view text, int width, int height)
{
    constexpr std::string_view kMagic = "tiles";
    if (text.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    text.remove_prefix(kMagic.size());
    ContentTiles tiles;
    if (!readInt(text, tiles.width) || !readInt(text, tiles.height)) return std::nullopt;
    // The size must be settled before any box is read, as the box checks below measure against it.
    if (tiles.width != width || tiles.height != height || width <= 0 || height <= 0) return std::nullopt;
    for (;;) {
        ContentTiles::Box box;
        // No further number ends the list, whether the text is used up or holds rubbish; the loop
        // after this one tells which. Once a box has begun, its other three numbers must follow.
        if (!readInt(text, box.x)) break;
        if (!readInt(text, box.y) || !readInt(text, box.width) || !readInt(text, box.height))
            return std::nullopt;
        // Subtractions cannot overflow: every number is first held inside the image.
        if (box.x < 0 || box.y < 0 || box.width <= 0 || box.height <= 0 || box.x >= width ||
            box.y >= height || box.width > width - box.x || box.height > height - box.y) {
            return std::nullopt;
        }
        // Tested before adding, so 1024 boxes are accepted and one more refuses the text.
        if (tiles.boxes.size() == ContentTiles::kMostBoxes) return std::nullopt;
        tiles.boxes.push_back(box);
    }
    // A header with no boxes passes: it is what an image without content writes.
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return std::nullopt;
    return tiles;
}

std::size_t writeContentMesh(const ContentTiles& tiles, const Rect& area, Vec2 scroll,
                             std::vector<Vertex>& vertices, std::vector<std::uint16_t>& indices)
{
    if (tiles.width <= 0 || tiles.height <= 0) return 0;
    // Taking off the floor wraps any finite scroll, so -0.25 becomes 0.75. An infinite or NaN
    // scroll counts as none instead of spoiling every vertex.
    const float sx = std::isfinite(scroll.x) ? scroll.x - std::floor(scroll.x) : 0.f;
    const float sy = std::isfinite(scroll.y) ? scroll.y - std::floor(scroll.y) : 0.f;
    const auto w = static_cast<float>(tiles.width), h = static_cast<float>(tiles.height);
    const Color4B white{255, 255, 255, 255};
    // Room for the most: each box cut in four.
    if (vertices.size() < tiles.boxes.size() * 16) vertices.resize(tiles.boxes.size() * 16);
    // Four quads need 16 vertices and 24 indices. Both buffers must have their size before the raw
    // pointers are taken, as growing them may move the memory.
    if (indices.size() < tiles.boxes.size() * 24) indices.resize(tiles.boxes.size() * 24);
    Vertex* v = vertices.data();
    std::uint16_t* index = indices.data();
    // A list within kMostBoxes makes at most 1024 * 16 = 16384 vertices, which 16-bit indices can
    // reach.
    std::uint16_t base = 0;
    for (const ContentTiles::Box& box : tiles.boxes) {
        float across[2][2], down[2][2];
        const int nu = wrappedSpans(static_cast<float>(box.x) / w,
                                    static_cast<float>(box.x + box.width) / w, sx, across);
        const int nv = wrappedSpans(static_cast<float>(box.y) / h,
                                    static_cast<float>(box.y + box.height) / h, sy, down);
        for (int i = 0; i < nu; ++i) {
            for (int j = 0; j < nv; ++j) {
                const float u0 = across[i][0], u1 = across[i][1], v0 = down[j][0], v1 = down[j][1];
                const float x0 = area.minX() + u0 * area.size.width, x1 = area.minX() + u1 * area.size.width;
                // v runs down and y runs up, so the smaller v gives the upper edge.
                const float yTop = area.maxY() - v0 * area.size.height;
                const float yBottom = area.maxY() - v1 * area.size.height;
                *v++ = {{x0, yBottom}, white, {u0, v1}};
                *v++ = {{x1, yBottom}, white, {u1, v1}};
                *v++ = {{x0, yTop}, white, {u0, v0}};
                *v++ = {{x1, yTop}, white, {u1, v0}};
                for (std::uint16_t k : kQuadIndices)
                    *index++ = static_cast<std::uint16_t>(base + k);
                base = static_cast<std::uint16_t>(base + 4);
            }
        }
    }
    // The buffers may be longer than what was written, so draw by this count; there are 6 indices
    // for every 4 vertices.
    return static_cast<std::size_t>(v - vertices.data());
}

} // namespace engine

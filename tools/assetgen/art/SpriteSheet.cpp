/*
 * Turns a list of pictures into one texture and the property list that describes it.
 * writeSpriteSheet trims each picture, has packSmallest place the padded sizes, copies the pixels
 * over and writes the PNG followed by the list. Frames, pieces, pack items and placements are
 * parallel arrays with the same index throughout. The padding is added to the packed size and
 * skipped again by both the copying and the list, so the three must agree on it.
 */
#include "tools/assetgen/art/SpriteSheet.h"

#include "tools/assetgen/art/RectPacker.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen::art {

namespace {

// Space around each piece on the sheet; its inner pixel holds the extruded edge.
constexpr int kPadding = 2;

// `at` is the corner of the padded box on the sheet; the picture itself starts kPadding further
// in.
struct Piece {
    PixelRect trim; // inside the original picture, y down
    Placement at;
};

// Trims to the ink, keeping the trimmed centre a whole number of pixels from the original centre
// so the offsets in the property list are integers.
PixelRect trimRect(const Bitmap& b, bool plain)
{
    PixelRect full{0, 0, b.width(), b.height()};
    if (plain) return full;
    PixelRect r = b.inkBounds();
    // A picture without any ink keeps its full size, so no piece of size zero reaches the packer.
    if (r.w == 0 || r.h == 0) return full;
    auto even = [](int start, int size, int total, int& s, int& n) {
        s = start;
        n = size;
        // Twice the distance between the centres must be even. With a total of 10, a start of 3
        // and a size of 5 give 1, so the size grows to 6 and the offset is 1. At the far edge it
        // grows backwards instead; the start cannot fall below 0 there, since a piece covering the
        // whole length is already even.
        if ((2 * s + n - total) % 2 != 0) {
            if (s + n < total)
                ++n;
            else
                --s, ++n;
        }
    };
    PixelRect out;
    even(r.x, r.w, b.width(), out.x, out.w);
    even(r.y, r.h, b.height(), out.y, out.h);
    return out;
}

void copyPiece(const Bitmap& src, const Piece& p, Bitmap& sheet)
{
    const int ox = p.at.x + kPadding, oy = p.at.y + kPadding;
    const int cw = p.at.rotated ? p.trim.h : p.trim.w;
    const int ch = p.at.rotated ? p.trim.w : p.trim.h;
    // Sheet pixel (sx, sy) inside the piece, extended by one pixel on each side and clamped.
    for (int sy = -1; sy <= ch; ++sy) {
        for (int sx = -1; sx <= cw; ++sx) {
            int cx = sx < 0 ? 0 : (sx >= cw ? cw - 1 : sx);
            int cy = sy < 0 ? 0 : (sy >= ch ? ch - 1 : sy);
            // A turned piece is stored 90 degrees clockwise: source (u, v) lands on (h - 1 - v, u).
            int u = p.at.rotated ? cy : cx;
            // Works backwards from the sheet to the source, so every sheet pixel is written once:
            // solving cx = h - 1 - v for v gives this line.
            int v = p.at.rotated ? p.trim.h - 1 - cx : cy;
            // The loops run one pixel past each side, repeating the edge so that smooth scaling
            // does not blend in the empty ground. With a padding of 2 the outermost pixel stays
            // blank, which keeps the repeated edges of neighbours apart.
            sheet.setPixel(ox + sx, oy + sy, src.pixel(p.trim.x + u, p.trim.y + v));
        }
    }
}

std::string escapeXml(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string plistText(const std::vector<SheetFrame>& frames, const std::vector<Piece>& pieces,
                      const std::string& textureName, int w, int h)
{
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n"
         "    <dict>\n"
         "        <key>frames</key>\n"
         "        <dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Piece& p = pieces[i];
        const int srcW = frames[i].bitmap->width(), srcH = frames[i].bitmap->height();
        // Centre of the trimmed rectangle minus centre of the original, y up.
        const int offX = (2 * p.trim.x + p.trim.w - srcW) / 2;
        // The division is exact because trimRect made the difference even. In a picture 10 high
        // with ink in the top 6 rows this gives (10 - 0 - 6) / 2 = 2, upwards.
        const int offY = (srcH - 2 * p.trim.y - p.trim.h) / 2;
        // The frame's width and height are written as in the upright picture even when it is
        // stored turned; a reader has to swap them itself to find the area on the texture.
        o << "            <key>" << escapeXml(frames[i].name) << "</key>\n"
          << "            <dict>\n"
          << "                <key>frame</key>\n"
          << "                <string>{{" << p.at.x + kPadding << "," << p.at.y + kPadding << "},{" << p.trim.w << ","
          << p.trim.h << "}}</string>\n"
          << "                <key>offset</key>\n"
          << "                <string>{" << offX << "," << offY << "}</string>\n"
          << "                <key>rotated</key>\n"
          << "                " << (p.at.rotated ? "<true/>" : "<false/>") << "\n"
          << "                <key>sourceColorRect</key>\n"
          << "                <string>{{" << p.trim.x << "," << p.trim.y << "},{" << p.trim.w << "," << p.trim.h
          << "}}</string>\n"
          << "                <key>sourceSize</key>\n"
          << "                <string>{" << srcW << "," << srcH << "}</string>\n"
          << "            </dict>\n";
    }
    o << "        </dict>\n"
         "        <key>metadata</key>\n"
         "        <dict>\n"
         "            <key>format</key>\n"
         "            <integer>2</integer>\n"
         "            <key>realTextureFileName</key>\n"
         "            <string>"
      << escapeXml(textureName)
      << "</string>\n"
         "            <key>size</key>\n"
         "            <string>{"
      << w << "," << h
      << "}</string>\n"
         "            <key>textureFileName</key>\n"
         "            <string>"
      << escapeXml(textureName)
      << "</string>\n"
         "        </dict>\n"
         "    </dict>\n"
         "</plist>\n";
    return o.str();
}

} // namespace

bool writeSpriteSheet(const std::vector<SheetFrame>& frames, const std::filesystem::path& dir,
                      const std::string& baseName)
{
    std::vector<Piece> pieces(frames.size());
    std::vector<PackItem> items(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].bitmap->flush();
        pieces[i].trim = trimRect(*frames[i].bitmap, frames[i].plain);
        // Plain frames may not be turned, just as trimRect leaves them untrimmed, so they appear
        // on the sheet exactly as drawn.
        items[i] = {pieces[i].trim.w + 2 * kPadding, pieces[i].trim.h + 2 * kPadding, !frames[i].plain};
    }
    int w = 0, h = 0;
    std::vector<Placement> at;
    if (!packSmallest(items, kMaxSheetSide, w, h, at)) {
        std::fprintf(stderr, "assetgen: the frames of %s do not fit a %d x %d sheet\n", baseName.c_str(),
                     kMaxSheetSide, kMaxSheetSide);
        return false;
    }
    Bitmap sheet(w, h);
    if (!sheet.ok()) return false;
    // Pending drawing has to be finished before pixels are set directly, and markDirty afterwards
    // tells the surface that its memory has changed.
    sheet.flush();
    for (size_t i = 0; i < frames.size(); ++i) {
        pieces[i].at = at[i];
        copyPiece(*frames[i].bitmap, pieces[i], sheet);
    }
    sheet.markDirty();
    const std::string textureName = baseName + ".png";
    // The texture goes first, so when it cannot be written no new property list is left pointing
    // to it.
    if (!writePng(sheet, dir / textureName)) return false;
    std::ofstream plist(dir / (baseName + ".plist"), std::ios::binary);
    plist << plistText(frames, pieces, textureName, w, h);
    // Closing before the test pushes out the buffered text, so a write that fails only at the end,
    // on a full disk for example, is noticed too.
    plist.close();
    if (!plist) {
        std::fprintf(stderr, "assetgen: cannot write %s.plist\n", baseName.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen::art

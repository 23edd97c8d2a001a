/*
 * Parses a sprite property list into frame records and cuts single frames back out of the texture.
 * readSheet walks the key elements of the frames dictionary, using valueOf to find each field and
 * readInts to take the numbers out of its text, and accepts either of two names for the fields
 * that differ between formats. cutFrame then takes one of these records and undoes its trimming
 * and turning.
 */
#include "tools/assetgen/art/SheetReader.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

namespace assetgen::art {

namespace {

// Pulls the numbers out of "{{x,y},{w,h}}" or "{a,b}".
int readInts(const char* text, int* out, int max)
{
    // Writes only the slots it finds numbers for, so the callers' starting values serve as
    // defaults when a text is empty or short. Reading with strtod swallows a fraction whole:
    // "12.5" gives 12, not 12 and 5.
    int n = 0;
    const char* p = text;
    while (*p && n < max) {
        if ((*p >= '0' && *p <= '9') || *p == '-') {
            char* end = nullptr;
            out[n++] = static_cast<int>(std::strtod(p, &end));
            p = end;
        } else {
            ++p;
        }
    }
    return n;
}

// In a property list the value is the element right after its key. An unknown key gives an empty
// node, whose text reads as an empty string.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key)
{
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.text().get(), key) == 0) return k.next_sibling();
    return {};
}

} // namespace

bool readSheet(const std::filesystem::path& plist, SheetInfo& out)
{
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return false;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    pugi::xml_node meta = valueOf(root, "metadata");
    if (!frames || !meta) return false;
    out.textureFile = valueOf(meta, "textureFileName").text().get();
    int size[2] = {0, 0};
    readInts(valueOf(meta, "size").text().get(), size, 2);
    out.width = size[0];
    out.height = size[1];
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        SheetFrameInfo f;
        f.name = k.text().get();
        int r[4] = {0, 0, 0, 0};
        pugi::xml_node frame = valueOf(d, "frame");
        if (!frame) frame = valueOf(d, "textureRect");
        readInts(frame.text().get(), r, 4);
        f.x = r[0], f.y = r[1], f.w = r[2], f.h = r[3];
        pugi::xml_node rot = valueOf(d, "rotated");
        if (!rot) rot = valueOf(d, "textureRotated");
        // Booleans are stored as the element's name, <true/> or <false/>, not as text.
        f.rotated = rot && std::strcmp(rot.name(), "true") == 0;
        int c[4] = {0, 0, f.w, f.h};
        readInts(valueOf(d, "sourceColorRect").text().get(), c, 4);
        f.trimX = c[0], f.trimY = c[1];
        int s[2] = {f.w, f.h};
        pugi::xml_node src = valueOf(d, "sourceSize");
        if (!src) src = valueOf(d, "spriteSourceSize");
        readInts(src.text().get(), s, 2);
        f.sourceW = s[0], f.sourceH = s[1];
        out.frames.push_back(f);
    }
    return true;
}

cairo_surface_t* cutFrame(cairo_surface_t* texture, const SheetFrameInfo& f)
{
    if (f.sourceW <= 0 || f.sourceH <= 0) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.sourceW, f.sourceH);
    cairo_t* cr = cairo_create(s);
    // Moves to where the trimmed area lay in the original and clips to its size, so that
    // neighbouring pieces of the texture stay out of the transparent margin.
    cairo_translate(cr, f.trimX, f.trimY);
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    cairo_clip(cr);
    if (f.rotated) {
        // Stored turned 90 degrees clockwise: turn it back.
        cairo_translate(cr, 0, f.h);
        // Cairo applies the last transform first: a stored point (x, y) is turned to (y, -x) and
        // then moved down to (y, h - x), the reverse of the mapping in copyPiece.
        cairo_rotate(cr, -3.14159265358979323846 / 2);
    }
    cairo_set_source_surface(cr, texture, -f.x, -f.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

} // namespace assetgen::art

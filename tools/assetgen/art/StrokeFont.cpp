/*
 * Turns text into cairo paths from a built-in table of stroke commands and strokes them as labels.
 * drawText measures with textWidth, centres the box, lets textPath lay out the letters and strokes
 * the outline before the ink. textWidth and textPath walk the characters by the same advance
 * rules, so a change to one must go into the other or labels drift off centre. The box of a label
 * is also noted when recordLettering has set a list for the thread.
 */
#include "tools/assetgen/art/StrokeFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace assetgen::art {

namespace {

struct Glyph {
    char ch;
    double width; // skeleton width in grid units
    // E needs the space in front of it: strtod would read 0E3 as one number with an exponent.
    const char* strokes;
};

// Commands: M x,y (move), L x,y (line), Z (close), E cx,cy,rx,ry,a0,a1 (elliptic arc, clockwise on
// screen, degrees), N (the same, counter-clockwise), O cx,cy,rx,ry (a whole ellipse on its own).
constexpr Glyph kGlyphs[] = {
    {'A', 7, "M0,10 L3.5,0 L7,10 M1.4,6.6 L5.6,6.6"},
    {'B', 6.6, "M0,10 L0,0 L3.4,0 E3.4,2.5,2.6,2.5,270,450 L0,5 M0,5 L3.6,5 E3.6,7.5,3,2.5,270,450 L0,10"},
    {'C', 7, "N3.9,5,3.9,5,318,42"},
    {'D', 6.8, "M0,0 L2.2,0 E2.2,5,4.6,5,270,450 L0,10 Z"},
    {'E', 5.8, "M5.8,0 L0,0 L0,10 L5.8,10 M0,5 L4.6,5"},
    {'F', 5.8, "M5.8,0 L0,0 L0,10 M0,5 L4.6,5"},
    {'G', 7.6, "N3.8,5,3.8,5,318,0 L4.4,5"},
    {'H', 6.4, "M0,0 L0,10 M6.4,0 L6.4,10 M0,5 L6.4,5"},
    {'I', 0, "M0,0 L0,10"},
    {'J', 5, "M5,0 L5,7 E2.5,7,2.5,3,0,180"},
    {'K', 6.2, "M0,0 L0,10 M6,0 L0,6.2 M2.3,4 L6.2,10"},
    {'L', 5.4, "M0,0 L0,10 L5.4,10"},
    {'M', 8, "M0,10 L0,0 L4,6.6 L8,0 L8,10"},
    {'N', 6.6, "M0,10 L0,0 L6.6,10 L6.6,0"},
    {'O', 7.8, "O3.9,5,3.9,5"},
    {'P', 6.4, "M0,10 L0,0 L3.4,0 E3.4,2.75,3,2.75,270,450 L0,5.5"},
    {'Q', 7.8, "O3.9,5,3.9,5 M4.8,6.8 L7.8,10.2"},
    {'R', 6.6, "M0,10 L0,0 L3.4,0 E3.4,2.75,3,2.75,270,450 L0,5.5 M3.2,5.5 L6.6,10"},
    {'S', 6.6, "N3.3,2.6,3.1,2.6,345,90 E3.3,7.5,3.3,2.5,270,515"},
    {'T', 7, "M0,0 L7,0 M3.5,0 L3.5,10"},
    {'U', 6.6, "M0,0 L0,6.6 N3.3,6.6,3.3,3.4,180,0 L6.6,0"},
    {'V', 7, "M0,0 L3.5,10 L7,0"},
    {'W', 9.4, "M0,0 L2.3,10 L4.7,2.6 L7.1,10 L9.4,0"},
    {'X', 6.6, "M0,0 L6.6,10 M6.6,0 L0,10"},
    {'Y', 7, "M0,0 L3.5,5.2 L7,0 M3.5,5.2 L3.5,10"},
    {'Z', 6.4, "M0,0 L6.4,0 L0,10 L6.4,10"},
    {'0', 6.4, "O3.2,5,3.2,5"},
    {'1', 2.6, "M0,2 L2.6,0 L2.6,10"},
    {'2', 6.4, "E3.2,3.1,3.2,3.1,195,395 L0,10 L6.4,10"},
    {'3', 6.4, "E3.1,2.6,3.1,2.6,200,450 E3.1,7.5,3.3,2.5,270,520"},
    {'4', 7, "M5,10 L5,0 L0,7 L7,7"},
    {'5', 6.4, "M6,0 L1,0 L0.4,4.5 E3.2,6.9,3.2,3.1,232,520"},
    {'6', 6.4, "O3.2,6.9,3.2,3.1 M5.4,0.2 L0.5,5.8"},
    {'7', 6.4, "M0,0 L6.4,0 L2.4,10"},
    {'8', 6.4, "O3.2,2.5,2.8,2.5 O3.2,7.4,3.2,2.6"},
    {'9', 6.4, "O3.2,3.1,3.2,3.1 M6.2,3.8 L2.2,10"},
    {'!', 0, "M0,0 L0,6.4 M0,9.9 L0,10"},
    {'?', 6, "E3,3,3,3,190,400 L3,6.2 L3,6.6 M3,9.9 L3,10"},
    {'.', 0, "M0,9.9 L0,10"},
    {',', 1, "M1,9.6 L0,11.4"},
    {'+', 6, "M0,5 L6,5 M3,2 L3,8"},
    {'-', 4.4, "M0,5.4 L4.4,5.4"},
    {'/', 5, "M5,0 L0,10"},
    {':', 0, "M0,3 L0,3.1 M0,9.9 L0,10"},
    {'%', 8, "O1.6,1.8,1.6,1.8 O6.4,8.2,1.6,1.8 M7.4,0 L0.6,10"},
    {'#', 7, "M2.4,0 L1.4,10 M5.6,0 L4.6,10 M0,3.4 L7,3.4 M0,6.6 L7,6.6"},
    {'_', 6, "M0,10.6 L6,10.6"},
    {'(', 2.6, "N6,5,6,5.6,235,125"},
    {')', 2.6, "E-3.4,5,6,5.6,-55,55"},
    {'@', 8, "O4,5,1.8,2 M5.8,3 L5.8,6.2 E6.9,6.2,1.1,1.1,180,360 N4,5,4,5,0,300"},
    {'=', 5, "M0,3.6 L5,3.6 M0,6.6 L5,6.6"},
};

constexpr double kSpaceWidth = 4.0;

// Lower case falls back on the capitals. It looks at single bytes, so a two-byte UTF-8 character
// misses twice and advances two spaces.
const Glyph* findGlyph(char c)
{
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.ch == up) return &g;
    return nullptr;
}

// Moves p past the separators and the number. Where no number stands, strtod gives 0 and does not
// advance, so the table has to supply every argument a command takes.
double readNumber(const char*& p)
{
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    double v = std::strtod(p, &end);
    p = end;
    return v;
}

// Adds a unit circle's arc under a matrix scaled by rx and ry; neither may be 0, as cairo rejects
// such a matrix. cairo first draws a line from the current point to the arc's start, which joins
// the two arcs of @ from (8, 6.2) to (8, 5). Angles wrap in the chosen direction: C goes from 318
// down to 42, a sweep of 276 degrees with the gap on the right.
void addArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, bool clockwise)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (clockwise)
        cairo_arc(cr, 0, 0, 1, deg(a0), deg(a1));
    else
        cairo_arc_negative(cr, 0, 0, 1, deg(a0), deg(a1));
    cairo_restore(cr);
}

// Grid units to pixels: origin at the ink box's top-left corner plus half a stroke.
void glyphPath(cairo_t* cr, const Glyph& g, double x, double y, double unit)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, unit, unit);
    for (const char* p = g.strokes; *p;) {
        char cmd = *p++;
        switch (cmd) {
        case 'M': {
            double a = readNumber(p), b = readNumber(p);
            cairo_move_to(cr, a, b);
            break;
        }
        case 'L': {
            double a = readNumber(p), b = readNumber(p);
            cairo_line_to(cr, a, b);
            break;
        }
        case 'Z': cairo_close_path(cr); break;
        case 'E':
        case 'N': {
            double v[6];
            for (double& d : v) d = readNumber(p);
            addArc(cr, v[0], v[1], v[2], v[3], v[4], v[5], cmd == 'E');
            break;
        }
        case 'O': {
            double v[4];
            for (double& d : v) d = readNumber(p);
            // Drops the current point; otherwise a line would run from the first ring of 8 to the
            // second.
            cairo_new_sub_path(cr);
            addArc(cr, v[0], v[1], v[2], v[3], 0, 360, true);
            cairo_close_path(cr);
            break;
        }
        default: break;
        }
    }
    cairo_restore(cr);
}

} // namespace

double textWidth(std::string_view text, const Lettering& style)
{
    double unit = style.capHeight / 10.0;
    double pen = style.weight * style.capHeight;
    double width = 0;
    bool any = false;
    for (char c : text) {
        const Glyph* g = findGlyph(c);
        // With the default style the unit is 4 and the pen 8.8: A takes 36.8, I 8.8 and a space
        // 16, with 4.8 between neighbours, so "A I" is 71.2 wide.
        double w = g ? g->width * unit + pen : kSpaceWidth * unit;
        if (any) width += style.tracking * style.capHeight;
        width += w;
        any = true;
    }
    return width;
}

void textPath(cairo_t* cr, std::string_view text, double x, double y, const Lettering& style)
{
    double unit = style.capHeight / 10.0;
    double pen = style.weight * style.capHeight;
    double cursor = x;
    for (char c : text) {
        const Glyph* g = findGlyph(c);
        if (g) {
            // Without this, a letter that starts with an arc, such as C, would be tied to the
            // previous one by a line.
            cairo_new_sub_path(cr);
            glyphPath(cr, *g, cursor + pen / 2, y + pen / 2, unit);
            cursor += g->width * unit + pen;
        } else {
            cursor += kSpaceWidth * unit;
        }
        cursor += style.tracking * style.capHeight;
    }
}

namespace {
// Not owned, and null when off. The list must outlive the recording, so call
// recordLettering(nullptr) before it goes.
thread_local std::vector<LetteringBox>* recorded = nullptr;
} // namespace

void recordLettering(std::vector<LetteringBox>* into)
{
    recorded = into;
}

void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const Lettering& style, Rgb ink,
              Rgb outline, double outlineWidth)
{
    double pen = style.weight * style.capHeight;
    double w = textWidth(text, style);
    double h = style.capHeight + pen;
    double x = cx - w / 2;
    double y = cy - h / 2;
    if (outlineWidth > 0) {
        textPath(cr, text, x, y, style);
        // A stroke spreads to both sides of its path, so adding twice the width leaves
        // outlineWidth showing around the ink.
        stroke(cr, outline, pen + outlineWidth * 2);
    }
    textPath(cr, text, x, y, style);
    stroke(cr, ink, pen);
    if (recorded) {
        const double reach = std::max(outlineWidth, 0.0); // the box is the ink's; the outline adds this
        double x0 = x - reach, y0 = y - reach, x1 = x + w + reach, y1 = y + h + reach;
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        // A matrix that flips an axis swaps the corners; min and abs keep the origin top left and
        // the size positive.
        recorded->push_back({std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)});
    }
}

} // namespace assetgen::art

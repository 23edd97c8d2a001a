// The clock-face track: the rim's quadrant arcs and tick marks, the white disc that Zirur's colour
// sectors are cut from, Zirur's two halves and their glow, the trap glow, the capsule light, the
// fish's trail and the two scrolling backdrop patterns. Everything the code tints is drawn in white
// or grey, so the tint gives the colour.
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Motifs.h"

#include <cmath>
#include <vector>

namespace assetgen::art {

namespace {

// World geometry the art is fitted to (world units = pixels of these pictures).
constexpr double kRimInner = 872; // the floor the fish runs on starts here
constexpr double kQuadrantSide = 940;
constexpr int kDiscSide = 180; // scaled 10 by the sectors: a disc of radius 900 under the rim

// One quarter of the rim, centred on the picture's top-left corner (the code turns and flips it into
// the four quadrants). The three layers are tinted with the clock scheme's colours.
void rimLayer(cairo_t* cr, double r0, double r1, bool notches)
{
    ringSector(cr, 0, 0, r0, r1, -1, 91);
    fill(cr, color::kWhite);
    if (!notches) return;
    // Small rounded studs along the band, every 7.5 degrees.
    for (int i = 1; i < 12; ++i) {
        double a = deg(i * 7.5);
        circle(cr, std::cos(a) * (r0 + r1) / 2, std::sin(a) * (r0 + r1) / 2, (r1 - r0) * 0.18);
        fill(cr, color::kLightGrey);
    }
}

struct Contour {
    std::vector<Point> pts;
};

// Zirur's edge: x is the distance from the arm (the picture's column 0.95 x width) as a function of
// the radius, with round lumps; the head rounds off at the rim.
double monsterWidth(double r)
{
    double taper = 30 + 170 * std::fmin(1.0, std::pow(r / 560.0, 0.8));
    double lumps = 16 * std::fabs(std::sin(r / 38.0));
    double top = r > 800 ? std::sqrt(std::fmax(0.0, 1 - std::pow((r - 800) / 96.0, 2))) : 1.0;
    return (taper + lumps) * top;
}

Contour monsterContour(double w, double h, double grow)
{
    const double arm = w * 0.95;
    Contour c;
    c.pts.push_back({w, h});
    c.pts.push_back({w, 0});
    for (double y = 0; y <= h; y += 3) {
        double r = h - y;
        double wid = monsterWidth(r);
        c.pts.push_back({arm - wid - grow, y});
    }
    return c;
}

void contourPath(cairo_t* cr, const Contour& c)
{
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < c.pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, c.pts[i].x, c.pts[i].y);
        else
            cairo_line_to(cr, c.pts[i].x, c.pts[i].y);
    }
    cairo_close_path(cr);
}

void monster(cairo_t* cr, double w, double h)
{
    const double arm = w * 0.95;
    contourPath(cr, monsterContour(w, h, 0));
    fill(cr, rgb(150, 150, 150));
    // Inner shade and lumps give the body some depth once tinted.
    cairo_save(cr);
    contourPath(cr, monsterContour(w, h, 0));
    cairo_clip(cr);
    contourPath(cr, monsterContour(w, h, -22));
    cairo_set_line_width(cr, 26);
    setColor(cr, rgb(104, 104, 104));
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        double r = 140 + i * 82;
        double y = h - r;
        double x = arm - monsterWidth(r) * (0.45 + 0.2 * (i % 2));
        circle(cr, x, y, 14 + (i % 3) * 6);
        fill(cr, rgb(186, 186, 186));
    }
    cairo_restore(cr);
    // A row of spikes standing out of the edge near the face.
    for (double r = 470; r < 800; r += 44) {
        double x = arm - monsterWidth(r) + 4;
        polygon(cr, {{x, h - r - 13}, {x - 24, h - r}, {x, h - r + 13}});
        fill(cr, color::kWhite);
    }
    // The band along the arm stays plain, so the two halves join the painted sector without a seam.
    cairo_rectangle(cr, arm - 6, 0, w - arm + 6, h);
    fill(cr, rgb(150, 150, 150));
}

void monsterGlow(cairo_t* cr, double w, double h)
{
    for (int i = 5; i >= 1; --i) {
        contourPath(cr, monsterContour(w, h, -2));
        cairo_set_line_width(cr, i * 7);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, color::kWhite, 0.12);
        cairo_stroke(cr);
    }
    // Glowing spots on the body.
    const double arm = w * 0.95;
    for (int i = 0; i < 6; ++i) {
        double r = 200 + i * 110;
        glow(cr, arm - monsterWidth(r) * 0.5, h - r, 22, color::kWhite, 0.5);
    }
}

void trail(cairo_t* cr, double w, double h)
{
    // Across the ribbon (x) a soft bump, along it (y) constant.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Patterns that scroll sideways forever: everything repeats every 640 / 4 = 160 pixels or is
// drawn again one width to the left and right.
void wavesPattern(cairo_t* cr, double w, double h)
{
    for (int band = 0; band < 7; ++band) {
        double y0 = 40 + band * 78;
        cairo_move_to(cr, -20, y0);
        for (double x = -20; x <= w + 20; x += 4) cairo_line_to(cr, x, y0 + 14 * std::sin(x / w * 8 * kPi + band));
        stroke(cr, color::kWhite, 12 - band);
    }
    (void)h;
}

void bubblesPattern(cairo_t* cr, double w, double h)
{
    for (int copy = -1; copy <= 1; ++copy) {
        cairo_save(cr);
        cairo_translate(cr, copy * w, 0);
        drawBubbles(cr, 0, h * 0.55, w, h * 0.45, 48, 7u, color::kWhite, 1.0);
        cairo_restore(cr);
    }
}

} // namespace

void addTrackArt(Catalogue& c)
{
    const double outer = kQuadrantSide - 12;
    c.file("clock_line_03.png", kQuadrantSide, kQuadrantSide,
           [outer](cairo_t* cr, double, double) { rimLayer(cr, kRimInner, outer, false); });
    c.file("clock_line_02.png", kQuadrantSide, kQuadrantSide,
           [](cairo_t* cr, double, double) { rimLayer(cr, kRimInner + 8, kRimInner + 40, true); });
    c.file("clock_line_01.png", kQuadrantSide, kQuadrantSide,
           [](cairo_t* cr, double, double) { rimLayer(cr, kRimInner + 16, kRimInner + 26, false); });
    c.frame("clock_line_04.png", 22, 60, kSheetPlay, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, (w - 4) / 2);
        fill(cr, color::kWhite);
    });
    c.frame("clock_line_05.png", 40, 46, kSheetPlay, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, 10);
        fill(cr, color::kWhite);
    });
    c.frame("white.png", kDiscSide, kDiscSide, kSheetPlay, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w / 2);
        fill(cr, color::kWhite);
    }).packPlain = true;
    c.frame("DS_monster.png", 240, 900, kSheetPlay, monster);
    c.frame("Zirur_glow.png", 240, 900, kSheetPlay, monsterGlow);
    c.frame("GW_trap_glow.png", 170, 170, kSheetPlay, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h / 2, w / 2, color::kWhite, 0.85);
    });
    c.frame("GW_Tuto_light.png", 90, 200, kSheetPlay, [](cairo_t* cr, double w, double h) {
        // A beam standing on its bottom centre (the code anchors it there).
        cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        polygon(cr, {{w * 0.38, h}, {w * 0.62, h}, {w * 0.98, 0}, {w * 0.02, 0}});
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        star(cr, w / 2, h - w * 0.22, w * 0.22, w * 0.07, 4);
        fill(cr, color::kWhite);
    });
    c.file("GW_zovuvuTrail.png", 64, 64, trail);
    c.file("offset_bg_top.png", 640, 1136, wavesPattern);
    c.file("offset_bg_bottom.png", 640, 1136, bubblesPattern);
}

} // namespace assetgen::art

/*
 * Mixes colours, builds shapes as cairo paths and paints them. The shape functions just add a
 * sub-path, so several can be collected before one paint call. fill and stroke consume the path,
 * whereas the Keep variants leave it in place for an outline or a second pass. The paint helpers
 * also leave their colour and pen settings behind in the context, so drawing code must not count
 * on earlier ones.
 */
#include "tools/assetgen/art/Kit.h"

#include <cmath>

namespace assetgen::art {

// A linear blend per channel; t isn't clamped, so values outside 0 to 1 leave the range between a
// and b. darker with 0.4 turns a channel of 1.0 into 0.6.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb darker(Rgb c, double amount) { return mix(c, color::kBlack, amount); }
Rgb lighter(Rgb c, double amount) { return mix(c, color::kWhite, amount); }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The first point opens a new sub-path, which keeps the shape from being joined to one already
// waiting in the context.
void polygon(cairo_t* cr, std::initializer_list<Point> points)
{
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate. The -90 turns the first tip upward, as y grows down; with 5
        // points the step is 36 degrees, so a tip at -90 is followed by a notch at -54.
        double a = deg(rotationDeg - 90 + i * 180.0 / points);
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + std::cos(a) * r;
        double y = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size)
{
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.05, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void ringSector(cairo_t* cr, double cx, double cy, double r0, double r1, double a0Deg, double a1Deg)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r1, deg(a0Deg), deg(a1Deg));
    // The inner arc must run backwards to return to the start angle; cairo adds the straight edges
    // between the arcs.
    cairo_arc_negative(cr, cx, cy, r0, deg(a1Deg), deg(a0Deg));
    cairo_close_path(cr);
}

void fill(cairo_t* cr, Rgb c, double alpha)
{
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// Usually followed by stroke, which then outlines the same path. If nothing consumes the path, it
// gets added to the next shape.
void fillKeep(cairo_t* cr, Rgb c, double alpha)
{
    setColor(cr, c, alpha);
    cairo_fill_preserve(cr);
}

void roundPen(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void stroke(cairo_t* cr, Rgb c, double width, double alpha)
{
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    // Set on each call, so a cap or join chosen earlier doesn't survive.
    roundPen(cr);
    cairo_stroke(cr);
}

void strokeKeep(cairo_t* cr, Rgb c, double width, double alpha)
{
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    roundPen(cr);
    cairo_stroke_preserve(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double inner)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, inner);
    // The middle stop lies a little below half, so the light drops faster near the centre: an
    // inner alpha of 0.8 gives 0.36 halfway out.
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, inner * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just ours.
    cairo_pattern_destroy(p);
}

// y0 and y1 place the gradient, not the shape: parts of the path beyond them get the end colours,
// as cairo pads gradients by default.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace assetgen::art

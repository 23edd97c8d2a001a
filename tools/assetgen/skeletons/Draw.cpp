/*
 * Provides the shapes, colours and ink outlines from which region art is composed. Path builders
 * append to cairo's current path, so several shapes can be joined before one fill. The fill
 * functions paint that path, keep it for the outline and then clear it, which means a shape needed
 * twice has to be built twice. Colours are plain values, and the helpers that blend them return
 * new ones.
 */
#include "tools/assetgen/skeletons/Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen::draw {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Blends each channel linearly without clamping: t = 0 gives `a`, t = 1 gives `b`. Alpha is
// blended as well, which is why darker and lighter pass the colour's own alpha in their target.
Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Colour darker(Colour c, double amount)
{
    return mix(c, {0, 0, 0, c.a}, amount);
}
Colour lighter(Colour c, double amount)
{
    return mix(c, {1, 1, 1, c.a}, amount);
}
Colour withAlpha(Colour c, double a)
{
    return {c.r, c.g, c.b, a};
}

void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    bool first = true;
    for (auto [x, y] : points) {
        if (first) {
            // Without a new sub-path a shape could be tied to the point where the last one ended.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double x, double y, double outer, double inner, int points, double turnDegrees)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at even angles: five points make ten corners 36 degrees
        // apart, the first a tip at turnDegrees, and 90 points it up.
        double a = turnDegrees * kPi / 180 + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::hypot(dx, dy);
    if (len <= 0) return;
    // The normal scaled by `width` offsets the control points, not the curve, which reaches three
    // quarters of it: a width of 8 bulges by 6 at the middle.
    double nx = -dy / len * width, ny = dx / len * width;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + dx * 0.25 + nx, y0 + dy * 0.25 + ny, x0 + dx * 0.75 + nx, y0 + dy * 0.75 + ny, x1,
                   y1);
    cairo_curve_to(cr, x0 + dx * 0.75 - nx, y0 + dy * 0.75 - ny, x0 + dx * 0.25 - nx, y0 + dy * 0.25 - ny, x0,
                   y0);
    cairo_close_path(cr);
}

// Ends every fill with an empty path. Without a line the path is dropped by hand, because the fill
// before it preserved the path and the next shape would otherwise include it.
static void outline(cairo_t* cr, double lineWidth)
{
    if (lineWidth > 0) {
        setColour(cr, kInk);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void fillInk(cairo_t* cr, Colour fill, double lineWidth)
{
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    outline(cr, lineWidth);
}

void fillInkV(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, double lineWidth)
{
    // The gradient line runs downwards from y1, so stop 0 is the top colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y0);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so the pattern can be released here.
    cairo_pattern_destroy(p);
    outline(cr, lineWidth);
}

// Beyond radius `r` the edge colour simply continues, since cairo pads gradients by default.
void fillInkR(cairo_t* cr, Colour centre, Colour edge, double x, double y, double r, double lineWidth)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, lineWidth);
}

void strokeLine(cairo_t* cr, Colour c, double width)
{
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width)
{
    // Drops any pending path, which would otherwise be stroked along with the line.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeLine(cr, c, width);
}

void glow(cairo_t* cr, double x, double y, double r, Colour c)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // This middle stop makes the light fall off faster near the centre than a straight fade, which
    // would still hold 55% here.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double x, double y, double rx, double ry, double alpha)
{
    ellipse(cr, x, y, rx, ry);
    setColour(cr, {1, 1, 1, alpha});
    cairo_fill(cr);
}

void dome(cairo_t* cr, double x, double y, double rx, double ry)
{
    // The unit half circle is scaled into an ellipse while the path is built. The restore undoes
    // the scale but keeps the path, so a later outline has an even width. Neither radius may be
    // zero, as cairo rejects a matrix that cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

} // namespace assetgen::draw

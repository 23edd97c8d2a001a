/*
 * Appends closed shapes to a cairo path from arcs; each begins a new sub-path, since cairo_arc
 * would otherwise draw a line from the current point.
 */
#include "tools/assetgen/Paths.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr double kPi = std::numbers::pi;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // A 100 x 20 box asked for radius 30 gets 10, so its short ends become half circles.
    double r = std::fmin(radius, std::fmin(w, h) * 0.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Cairo has already stored the path transformed, so restoring keeps the ellipse and lets the
    // caller's pen stay even.
    cairo_restore(cr);
}

} // namespace assetgen

// Small cairo vocabulary for the skeletons' region art: colours, outlined shapes, gradients.
// Drawing happens in region frames with y up (see Atlas.h), so "up" is +y everywhere here.
#pragma once

#include "tools/assetgen/Paths.h"

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace assetgen::draw {

struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

constexpr Colour hex(std::uint32_t rgb, double a = 1.0)
{
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
constexpr Colour grey(double v, double a = 1.0)
{
    return {v, v, v, a};
}

Colour mix(Colour a, Colour b, double t);
Colour darker(Colour c, double amount);  // towards black by amount 0..1
Colour lighter(Colour c, double amount); // towards white by amount 0..1
Colour withAlpha(Colour c, double a);

// The outline colour and weight of the bold flat style.
inline constexpr Colour kInk = hex(0x2a2233);
inline constexpr double kLine = 3.5;

void setColour(cairo_t* cr, Colour c);

// Path builders (they start a new sub-path).
using assetgen::circle;
using assetgen::ellipse;
inline void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) { roundedRect(cr, x, y, w, h, r); }
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void star(cairo_t* cr, double x, double y, double outer, double inner, int points, double turnDegrees = 90);
// An egg/leaf shape from (x0, y0) to (x1, y1) bulging by `width` on each side.
void leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width);

// Fills the current path with `fill`, then outlines it in ink (line <= 0: no outline); clears it.
void fillInk(cairo_t* cr, Colour fill, double line = kLine);
// Same with a vertical gradient from `top` to `bottom` between y0 (bottom) and y1 (top).
void fillInkV(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, double line = kLine);
// Same with a radial gradient: `centre` colour at (x, y), `edge` at radius r.
void fillInkR(cairo_t* cr, Colour centre, Colour edge, double x, double y, double r, double line = kLine);
void strokeLine(cairo_t* cr, Colour c, double width);

// A round-capped line from (x0, y0) to (x1, y1).
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width);

// Soft radial glow fading to transparent.
void glow(cairo_t* cr, double x, double y, double r, Colour c);

// A white specular blob, the gloss of the style.
void gloss(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.85);

// The upper half of an ellipse centred on (x, y), closed along its diameter.
void dome(cairo_t* cr, double x, double y, double rx, double ry);

} // namespace assetgen::draw

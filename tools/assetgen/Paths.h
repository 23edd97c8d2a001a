// Path shapes shared by every part of the generator that draws with cairo. Each adds a closed
// sub-path to the current path; filling and stroking are the caller's.
#pragma once

#include <cairo.h>

namespace assetgen {

// Corners rounded by `radius`, at most half the shorter side.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

} // namespace assetgen

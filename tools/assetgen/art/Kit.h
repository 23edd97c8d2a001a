// The drawing kit every picture of the game is made with: colours of the shared palette and the
// basic rounded shapes. Paths are built in the current user space of `cr`; the fill and stroke
// helpers consume the path.
#pragma once

#include "tools/assetgen/Paths.h"

#include <cairo.h>

#include <initializer_list>

namespace assetgen::art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t); // t = 0 gives a
Rgb darker(Rgb c, double amount); // amount 0..1 towards black
Rgb lighter(Rgb c, double amount); // amount 0..1 towards white

// The palette of the shared tables and the interface colours the screens print their texts in.
namespace color {
inline constexpr Rgb kRed = rgb(255, 60, 33);
inline constexpr Rgb kBlue = rgb(7, 100, 255);
inline constexpr Rgb kYellow = rgb(255, 181, 2);
inline constexpr Rgb kTeal = rgb(3, 191, 165);
inline constexpr Rgb kPink = rgb(255, 112, 138);
inline constexpr Rgb kLime = rgb(183, 236, 61);
inline constexpr Rgb kMint = rgb(142, 254, 215);
inline constexpr Rgb kViolet = rgb(245, 131, 255);
inline constexpr Rgb kNavy = rgb(10, 26, 54);
inline constexpr Rgb kLightGrey = rgb(219, 219, 219);
inline constexpr Rgb kBlack = rgb(0, 0, 0);
inline constexpr Rgb kGold = rgb(255, 228, 71);
inline constexpr Rgb kOrange = rgb(239, 165, 40);
inline constexpr Rgb kInk = rgb(34, 34, 34);
inline constexpr Rgb kGrey = rgb(72, 72, 72);
inline constexpr Rgb kBrown = rgb(83, 33, 11);
inline constexpr Rgb kDeepBlue = rgb(22, 38, 82);
inline constexpr Rgb kDeepGreen = rgb(44, 74, 4);
inline constexpr Rgb kKhaki = rgb(219, 195, 113);
inline constexpr Rgb kWhite = rgb(255, 255, 255);
inline constexpr Rgb kUiRed = rgb(255, 61, 1);
inline constexpr Rgb kSky = rgb(3, 191, 255);
inline constexpr Rgb kCream = rgb(255, 242, 204);
inline constexpr Rgb kCreditOrange = rgb(233, 149, 32);
inline constexpr Rgb kPurple = rgb(122, 50, 190);
} // namespace color

struct Point {
    double x, y;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

using assetgen::circle;
using assetgen::ellipse;
using assetgen::roundedRect;
void polygon(cairo_t* cr, std::initializer_list<Point> points);
// A star with `points` tips; rotation 0 puts a tip straight up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg = 0);
// A heart whose bounding box is centred on (cx, cy), `size` wide.
void heart(cairo_t* cr, double cx, double cy, double size);
// A ring sector between two radii, angles in degrees clockwise from the +x axis (y down).
void ringSector(cairo_t* cr, double cx, double cy, double r0, double r1, double a0Deg, double a1Deg);

void fill(cairo_t* cr, Rgb c, double alpha = 1.0);
void fillKeep(cairo_t* cr, Rgb c, double alpha = 1.0);
void stroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
void strokeKeep(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// Round caps and joins: the house style for every outline.
void roundPen(cairo_t* cr);

// A soft radial spot: alpha `inner` at the centre fading to 0 at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double inner);
// Fills the current path with a vertical gradient from `top` to `bottom` between y0 and y1.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);

inline constexpr double kPi = 3.14159265358979323846;
inline double deg(double d) { return d * kPi / 180.0; }

} // namespace assetgen::art

// The pictograms on buttons: one shape language for all of them (rounded strokes and fills of one
// colour), each fitted to a square of side `size` centred on (cx, cy).
#pragma once

#include "tools/assetgen/art/Kit.h"

namespace assetgen::art::icon {

void play(cairo_t* cr, double cx, double cy, double size, Rgb c);
void pause(cairo_t* cr, double cx, double cy, double size, Rgb c);
void exit(cairo_t* cr, double cx, double cy, double size, Rgb c); // a door with an arrow
void close(cairo_t* cr, double cx, double cy, double size, Rgb c);
void share(cairo_t* cr, double cx, double cy, double size, Rgb c);
void gear(cairo_t* cr, double cx, double cy, double size, Rgb c);
void leaderboard(cairo_t* cr, double cx, double cy, double size, Rgb c);
void retry(cairo_t* cr, double cx, double cy, double size, Rgb c);
void trophy(cairo_t* cr, double cx, double cy, double size, Rgb c);
void fishHead(cairo_t* cr, double cx, double cy, double size, Rgb c); // the skin button
void facebook(cairo_t* cr, double cx, double cy, double size, Rgb c);
void lock(cairo_t* cr, double cx, double cy, double size, Rgb c);
void speaker(cairo_t* cr, double cx, double cy, double size, Rgb c, bool on);
void bell(cairo_t* cr, double cx, double cy, double size, Rgb c, bool on);
void question(cairo_t* cr, double cx, double cy, double size, Rgb c);
void people(cairo_t* cr, double cx, double cy, double size, Rgb c); // credits
void camera(cairo_t* cr, double cx, double cy, double size, Rgb c); // video share
void gamepad(cairo_t* cr, double cx, double cy, double size, Rgb c);
void house(cairo_t* cr, double cx, double cy, double size, Rgb c);
void check(cairo_t* cr, double cx, double cy, double size, Rgb c);
void crossOut(cairo_t* cr, double cx, double cy, double size, Rgb c); // the "off" slash

} // namespace assetgen::art::icon

// The lettering of the pictures: capitals, digits and a few signs drawn as round-capped strokes, so
// the generator needs no font file and every run draws the same letters. Glyphs are designed on a
// grid with a cap height of 10 units.
#pragma once

#include "tools/assetgen/art/Kit.h"

#include <string_view>
#include <vector>

namespace assetgen::art {

struct Lettering {
    double capHeight = 40; // pixels
    double weight = 0.22; // stroke width as a fraction of the cap height
    double tracking = 0.12; // extra space between letters, fraction of the cap height
};

// Width the text takes, ink included.
double textWidth(std::string_view text, const Lettering& style);

// Adds the strokes of `text` to the path with the top-left of the ink box at (x, y). Characters
// without a glyph advance like a space.
void textPath(cairo_t* cr, std::string_view text, double x, double y, const Lettering& style);

// Bold label centred on (cx, cy): an outline of `outlineWidth` (0 for none) in `outline`, then
// the letters in `ink`.
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const Lettering& style, Rgb ink,
              Rgb outline = color::kBlack, double outlineWidth = 0);

// A text's box in the pixels of the picture being drawn (y down), its outline included.
struct LetteringBox {
    double x, y, w, h;
};
// While `into` is set, drawText on this thread adds the box of every text it letters to it.
void recordLettering(std::vector<LetteringBox>* into);

} // namespace assetgen::art

// The fish's rig layout and base pieces, and the special looks (ghost, deep-sea, pixel, golden,
// mystery). Tinted pieces are drawn in light greys: the colour variant multiplies them.
#include "tools/assetgen/skeletons/FishArt.h"

#include "game/data/SharedTables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace assetgen::fish {

using namespace draw;

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- base pieces ----

void drawBody(cairo_t* cr)
{
    // The greys leave room for the tint: the body slot takes the colour variant, which multiplies
    // these values, so any hue painted here would be mixed into every variant.
    circle(cr, 0, 0, kBodyRadius);
    fillInkR(cr, grey(1.0), grey(0.74), -16, 22, 80);
}

// The shine slot is not tinted, so the white highlights and the pink cheek keep these colours on
// every variant. That is why they are a separate piece and not part of drawBody.
void drawShine(cairo_t* cr)
{
    cairo_save(cr);
    // The clip circle has radius 52, three units inside the body's edge, so the belly light cannot
    // spill over the outline. The restore below drops the clip before the gloss spots are drawn.
    circle(cr, 0, 0, kBodyRadius - 3);
    cairo_clip(cr);
    cairo_pattern_t* belly = cairo_pattern_create_radial(-10, -34, 4, -10, -34, 40);
    cairo_pattern_add_color_stop_rgba(belly, 0, 1, 1, 1, 0.42);
    cairo_pattern_add_color_stop_rgba(belly, 0.6, 1, 1, 1, 0.2);
    cairo_pattern_add_color_stop_rgba(belly, 1, 1, 1, 1, 0);
    cairo_set_source(cr, belly);
    ellipse(cr, -10, -34, 44, 26);
    cairo_fill(cr);
    // Cairo's source holds its own reference to the pattern, so this releases only the one
    // obtained at creation. Without it each call would leak a pattern.
    cairo_pattern_destroy(belly);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, -16, 38);
    cairo_rotate(cr, 0.35);
    gloss(cr, 0, 0, 15, 7, 0.8);
    cairo_restore(cr);
    gloss(cr, -35, 28, 4, 4, 0.8);
    ellipse(cr, -37, -6, 9, 5);
    setColour(cr, {1, 0.42, 0.55, 0.45});
    cairo_fill(cr);
}

// The root edge lies at x = 44, inside the body's radius of 55. The tail slot comes before the
// body slot, so the body hides the flat root and the tail can swing a little without showing a
// gap.
void drawTail(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 6);
    cairo_curve_to(cr, 62, 14, 76, 30, 94, 36);
    cairo_curve_to(cr, 88, 16, 84, 6, 86, 0);
    cairo_curve_to(cr, 84, -6, 88, -16, 94, -36);
    cairo_curve_to(cr, 76, -30, 62, -14, 44, -6);
    cairo_close_path(cr);
    fillInkV(cr, grey(0.95), grey(0.72), -36, 36);
    // Three fin rays, each 26 long, fan out from (56, 0). For a = 0.35 the end point is 56 + 26 *
    // 0.94 = 80.4 across and 26 * 0.34 = 8.9 up.
    for (double a : {-0.35, 0.0, 0.35}) {
        line(cr, 56, 0, 56 + 26 * std::cos(a), 26 * std::sin(a), grey(0.4, 0.35), 2.2);
    }
}

void drawFinTop(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 48);
    cairo_curve_to(cr, 22, 70, 38, 82, 56, 80);
    cairo_curve_to(cr, 50, 66, 52, 50, 50, 26);
    cairo_close_path(cr);
    fillInkV(cr, grey(0.92), grey(0.7), 30, 82);
}

// Shared by the side, front and back fins, which differ in position and in `shade`. The second
// grey is 0.18 below `shade`, so 0.72 for the back fin gives 0.72 and 0.54. Keep `shade` above
// 0.18, or the second grey goes negative.
void drawFin(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double shade)
{
    leaf(cr, x0, y0, x1, y1, width);
    // The fin may point up or down, so the gradient limits are sorted here and do not depend on
    // which end is the root.
    fillInkV(cr, grey(shade), grey(shade - 0.18), std::min(y0, y1), std::max(y0, y1));
}

// The white is centred on (-24, 14), the same spot as the eye bone, so scaling or turning that
// bone acts about the middle of the eye. The pupil sits six units further towards -x, the way the
// fish looks.
void drawEye(cairo_t* cr)
{
    circle(cr, -24, 14, 19);
    fillInk(cr, grey(1.0), 3.2);
    circle(cr, -30, 13, 10.5);
    fillInkR(cr, hex(0x4a3b5c), hex(0x120d18), -31, 15, 12, 0);
    gloss(cr, -33.5, 17, 3.8, 3.8, 1.0);
    gloss(cr, -26.5, 9, 1.7, 1.7, 0.9);
}

// With y up, control points below the end points make the line sag like a lowered lid.
// drawEyeHappy uses the same x range, -40 to -8, with its control points above the ends, which
// gives an arch.
void drawEyeClosed(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 15);
    cairo_curve_to(cr, -34, 7, -14, 7, -8, 15);
    strokeLine(cr, kInk, 4.2);
}

void drawEyeHappy(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 9);
    cairo_curve_to(cr, -34, 24, -14, 24, -8, 9);
    strokeLine(cr, kInk, 4.2);
}

void drawEyeX(cairo_t* cr)
{
    line(cr, -35, 25, -13, 3, kInk, 4.5);
    line(cr, -35, 3, -13, 25, kInk, 4.5);
}

// The sweat drop belongs to this piece, so it appears and vanishes together with the hurt eye. It
// reaches past the eye to the right, which is why the eye_hurt box extends to x = 12.
void drawEyeHurt(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -12, 25);
    cairo_line_to(cr, -34, 14);
    cairo_line_to(cr, -12, 3);
    strokeLine(cr, kInk, 4.5);
    // sweat drop
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 36);
    cairo_curve_to(cr, 8, 26, 8, 22, 2, 22);
    cairo_curve_to(cr, -4, 22, -4, 26, 2, 36);
    fillInk(cr, hex(0x8fd8ff), 2);
}

void drawMouth(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -53, -9);
    cairo_curve_to(cr, -50, -18, -42, -20, -36, -15);
    strokeLine(cr, kInk, 3.6);
}

void drawMouthOpen(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -55, -8);
    cairo_curve_to(cr, -48, -8, -40, -9, -35, -12);
    cairo_curve_to(cr, -36, -24, -50, -28, -55, -8);
    cairo_close_path(cr);
    fillInk(cr, hex(0x7a1f2b), 3);
    ellipse(cr, -45, -20, 6, 3.5);
    setColour(cr, hex(0xff7f8f));
    cairo_fill(cr);
}

void drawMouthO(cairo_t* cr)
{
    ellipse(cr, -46, -15, 5.5, 6.5);
    fillInk(cr, hex(0x7a1f2b), 3);
}

// The ring is centred on (0, 78), which is where the fx bone sits, so the stars move about the
// ring's middle when that bone is turned or scaled.
void drawStars(cairo_t* cr)
{
    cairo_new_path(cr);
    ellipse(cr, 0, 78, 44, 11);
    strokeLine(cr, {1, 1, 1, 0.6}, 2.5);
    for (auto [x, y, r] : {std::tuple{-38.0, 74.0, 11.0}, {6.0, 88.0, 9.0}, {38.0, 72.0, 10.0}}) {
        star(cr, x, y, r, r * 0.45, 5);
        fillInk(cr, hex(0xffd93b), 2.5);
    }
}

// ---- ghost ----

void drawGhostBody(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -55, 0);
    // The decreasing angle from pi to 0 passes pi / 2, which is the top in this y-up frame, so the
    // arc forms the upper half of the ghost. cairo_arc would trace the lower half instead.
    cairo_arc_negative(cr, 0, 0, 55, kPi, 0);
    cairo_line_to(cr, 55, -30);
    // a wavy hem
    double x = 55;
    // Five waves of width 22 run right to left: 55 - 5 * 22 = -55, so the hem ends exactly under
    // the left side. The first wave goes from (55, -30) to (33, -40), pulled down by control
    // points at y = -58. Changing the count or the width means changing both together.
    for (int i = 0; i < 5; ++i) {
        double nx = x - 22;
        cairo_curve_to(cr, x - 5, -58, nx + 5, -58, nx, -40);
        x = nx;
    }
    cairo_line_to(cr, -55, -40);
    cairo_close_path(cr);
    fillInkR(cr, grey(1.0, 0.92), grey(0.8, 0.82), -16, 22, 85);
}

void drawGhostTail(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 10);
    cairo_curve_to(cr, 70, 18, 80, 40, 96, 30);
    cairo_curve_to(cr, 86, 24, 84, 6, 70, -2);
    cairo_curve_to(cr, 60, -8, 50, -10, 44, -12);
    cairo_close_path(cr);
    fillInkV(cr, grey(1.0, 0.9), grey(0.8, 0.7), -12, 40);
}

// This stands in for the side fin: ghostPieces puts it on the fin_side slot, so its root at (0,
// -8) has to stay near that bone at (4, -12).
void drawGhostArm(cairo_t* cr)
{
    leaf(cr, 0, -8, 32, -26, 8);
    fillInkV(cr, grey(0.95, 0.9), grey(0.78, 0.9), -26, -8);
}

// As in drawShine, the colours are final because the slot takes no tint. The wisps lie below the
// hem, outside the body, so the ghost_shine box reaches down to y = -64, further than its other
// edges need.
void drawGhostShine(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, -16, 38);
    cairo_rotate(cr, 0.35);
    gloss(cr, 0, 0, 15, 7, 0.7);
    cairo_restore(cr);
    ellipse(cr, -37, -6, 9, 5);
    setColour(cr, {0.6, 0.8, 1, 0.5});
    cairo_fill(cr);
    // the ghostly trail of little wisps at the hem
    for (auto [x, y] : {std::pair{30.0, -54.0}, {-8.0, -58.0}}) {
        circle(cr, x, y, 3.5);
        setColour(cr, {1, 1, 1, 0.6});
        cairo_fill(cr);
    }
}

// ---- deep sea (an angler fish) ----

void drawDeepBody(cairo_t* cr)
{
    circle(cr, 0, 0, kBodyRadius);
    fillInkR(cr, grey(0.96), grey(0.6), -16, 22, 80);
}

// Each light spot is a halo of three times its radius with a solid dot on top, so the first spot,
// r = 4, has a halo of radius 12. The halo must come first or it would wash over the dot.
void drawDeepShine(cairo_t* cr)
{
    for (auto [x, y, r] : {std::tuple{10.0, 30.0, 4.0},
                           {26.0, 16.0, 3.2},
                           {34.0, -2.0, 3.6},
                           {18.0, -24.0, 3.0},
                           {0.0, 42.0, 2.6},
                           {40.0, 22.0, 2.4}}) {
        glow(cr, x, y, r * 3, {0.7, 1, 0.95, 0.55});
        circle(cr, x, y, r);
        setColour(cr, {0.92, 1, 0.98, 0.95});
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, -16, 38);
    cairo_rotate(cr, 0.35);
    gloss(cr, 0, 0, 13, 6, 0.55);
    cairo_restore(cr);
}

void drawDeepTail(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 6);
    cairo_line_to(cr, 96, 40);
    cairo_line_to(cr, 82, 14);
    cairo_line_to(cr, 98, 0);
    cairo_line_to(cr, 82, -14);
    cairo_line_to(cr, 96, -40);
    cairo_line_to(cr, 44, -6);
    cairo_close_path(cr);
    fillInkV(cr, grey(0.92), grey(0.62), -40, 40);
}

void drawDeepFinTop(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 48);
    cairo_line_to(cr, 0, 76);
    cairo_line_to(cr, 10, 58);
    cairo_line_to(cr, 22, 80);
    cairo_line_to(cr, 28, 56);
    cairo_line_to(cr, 42, 70);
    cairo_line_to(cr, 40, 38);
    cairo_close_path(cr);
    fillInkV(cr, grey(0.9), grey(0.62), 38, 80);
}

// One drawing serves both mouth pieces. Opening subtracts 12 from the lower lip's two control
// points and from the lower teeth, while the mouth's corners and the upper teeth stay put. The
// deep_mouth_open box is therefore 12 units deeper than the closed one, -46 against -34.
void drawDeepMouth(cairo_t* cr, bool open)
{
    double drop = open ? 12 : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, -56, -4);
    cairo_curve_to(cr, -46, -8, -34, -12, -26, -22);
    cairo_curve_to(cr, -36, -30 - drop, -52, -26 - drop, -56, -4);
    cairo_close_path(cr);
    fillInk(cr, hex(0x1a0f24), 3);
    for (int i = 0; i < 4; ++i) {
        double x = -52 + i * 7.0, y = -6 - i * 4.0;
        polygon(cr, {{x - 3, y}, {x + 3, y - 1.5}, {x + 0.5, y - 8}});
        fillInk(cr, grey(1.0), 1.2);
    }
    for (int i = 0; i < 3; ++i) {
        double x = -49 + i * 8.0, y = -24 - drop + i * 1.5;
        polygon(cr, {{x - 3, y}, {x + 3, y + 1}, {x, y + 7}});
        fillInk(cr, grey(1.0), 1.2);
    }
}

// The stalk is stroked twice along the same curve, ink at 6.5 and then colour at 3, which leaves
// 1.75 of outline on each side. Both copies of the curve must stay identical. The stalk ends at
// (-66, 80), under the bulb of radius 9 around (-66, 74), so the bulb has to be drawn last.
void drawDeepLure(cairo_t* cr, Colour bulb)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 52);
    cairo_curve_to(cr, -12, 90, -50, 104, -66, 80);
    strokeLine(cr, kInk, 6.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 52);
    cairo_curve_to(cr, -12, 90, -50, 104, -66, 80);
    strokeLine(cr, hex(0x5b4a6e), 3);
    glow(cr, -66, 74, 26, withAlpha(bulb, 0.75));
    circle(cr, -66, 74, 9);
    fillInkR(cr, grey(1.0), bulb, -68, 77, 10, 2.5);
}

// ---- pixel (8-bit) ----

constexpr double kPx = 8; // one "pixel" of the pixel fish; every piece sits on the same grid

// Fills the grid cells whose centres lie inside `inside`; cells at the edge get the outline and the
// rest a three-step shade from the upper front to the lower back.
void pixelShape(cairo_t* cr, const Box& box, const std::function<bool(double, double)>& inside,
                double shadeLight = 1.0, double shadeDark = 0.7)
{
    // Cell (i, j) covers the square from (i * 8, j * 8) to the next grid lines and is judged by
    // its centre alone: cell -7 spans -56 to -48 and is tested at -52. Cells that would reach past
    // the box are skipped, so boxes should lie on multiples of 8 as they do below.
    auto cellIn = [&](int i, int j) { return inside((i + 0.5) * kPx, (j + 0.5) * kPx); };
    for (int i = static_cast<int>(std::floor(box.x0 / kPx)); (i + 1) * kPx <= box.x1; ++i) {
        for (int j = static_cast<int>(std::floor(box.y0 / kPx)); (j + 1) * kPx <= box.y1; ++j) {
            if (!cellIn(i, j)) continue;
            // Neighbours are tested against the shape itself and not against the box, so a shape
            // that reaches the box's side gets no outline there. Diagonal neighbours do not count,
            // which keeps the outline one cell thick.
            bool edge = !cellIn(i + 1, j) || !cellIn(i - 1, j) || !cellIn(i, j + 1) || !cellIn(i, j - 1);
            // The value grows with x and falls with y. Cell (-4, 4) gives (-32 - 32 + 60) / 160,
            // clamped to 0, and gets the light grey; cell (2, 0) gives 76 / 160 = 0.475 and the
            // middle grey; cell (4, -5) gives 132 / 160 = 0.825 and the dark one.
            double t = std::clamp(((i * kPx) - (j * kPx) + 60) / 160.0, 0.0, 1.0);
            double v = t < 0.4 ? shadeLight : (t < 0.75 ? (shadeLight + shadeDark) / 2 : shadeDark);
            setColour(cr, edge ? kInk : grey(v));
            cairo_rectangle(cr, i * kPx, j * kPx, kPx, kPx);
            cairo_fill(cr);
        }
    }
}

// Paints a single cell with the same index-to-position rule as pixelShape, so hand-placed faces
// line up with the computed shapes. Indices may be negative; cell (0, 0) has its lower left corner
// at the origin.
void cell(cairo_t* cr, int i, int j, Colour c)
{
    setColour(cr, c);
    cairo_rectangle(cr, i * kPx, j * kPx, kPx, kPx);
    cairo_fill(cr);
}

void drawPixelBody(cairo_t* cr)
{
    // Only cell centres are compared with the radius: centre (52, 12) has 2848 <= 2916 and is
    // filled, while (52, 20) has 3104 and is left out. Small changes of the radius can thus change
    // whole cells or nothing at all.
    pixelShape(cr, {-64, -64, 64, 64}, [](double x, double y) { return x * x + y * y <= 54.0 * 54.0; });
}

void drawPixelTail(cairo_t* cr)
{
    // The wedge widens with x. At the first column, centre 44, the limit is 6 and two cells fit
    // (centres at -4 and 4); at the last, centre 92, it is 39.6 and ten cells fit.
    pixelShape(
        cr, {40, -48, 104, 48},
        [](double x, double y) { return x >= 44 && x <= 96 && std::abs(y) <= 6 + (x - 44) * 0.7; }, 0.92,
        0.72);
}

// Kind 0 is the top fin, 1 the front fin and every other value the back fin, which uses darker
// greys so that it reads as lying on the far side.
void drawPixelFin(cairo_t* cr, int kind)
{
    if (kind == 0) {
        pixelShape(
            cr, {8, 32, 64, 88},
            [](double x, double y) { return x >= 8 && x <= 48 && y >= 40 && y <= 44 + (x - 8) * 0.8; }, 0.9,
            0.7);
    } else if (kind == 1) {
        pixelShape(
            cr, {-40, -80, 0, -40}, [](double x, double y) { return std::hypot(x + 20, y + 58) <= 13; }, 0.9,
            0.75);
    } else {
        pixelShape(
            cr, {8, -80, 48, -40}, [](double x, double y) { return std::hypot(x - 24, y + 60) <= 12; }, 0.7,
            0.6);
    }
}

// State 0 is open, 1 closed, 2 crossed out, and every other value happy. All of them stay within
// columns -6 to -3 and rows 0 to 3, so the four regions can share one box and swap without a jump.
void drawPixelEye(cairo_t* cr, int state)
{
    const Colour ink = kInk, white = grey(1.0), pupil = hex(0x120d18);
    if (state == 0) {
        for (int i = -6; i <= -3; ++i) {
            for (int j = 0; j <= 3; ++j)
                cell(cr, i, j, (i == -6 || i == -3 || j == 0 || j == 3) ? ink : white);
        }
        // The ring leaves a white 2 by 2 inside. Three of those cells become pupil, and the one
        // left over, (-4, 2), stays white as the glint.
        cell(cr, -5, 1, pupil);
        cell(cr, -5, 2, pupil);
        cell(cr, -4, 1, pupil);
    } else if (state == 1) {
        for (int i = -6; i <= -3; ++i)
            cell(cr, i, 1, ink);
    } else if (state == 2) {
        // The two diagonals of the 4 by 4 block: k = 0 sets (-6, 0) and (-6, 3), k = 3 sets (-3,
        // 3) and (-3, 0).
        for (int k = 0; k < 4; ++k) {
            cell(cr, -6 + k, k, ink);
            cell(cr, -6 + k, 3 - k, ink);
        }
    } else {
        cell(cr, -6, 1, ink);
        cell(cr, -5, 2, ink);
        cell(cr, -4, 2, ink);
        cell(cr, -3, 1, ink);
    }
}

void drawPixelMouth(cairo_t* cr, bool open)
{
    if (open) {
        for (int i = -7; i <= -5; ++i) {
            for (int j = -4; j <= -2; ++j)
                cell(cr, i, j, (i == -6 && j == -3) ? hex(0xc0334a) : kInk);
        }
    } else {
        cell(cr, -7, -2, kInk);
        cell(cr, -6, -3, kInk);
        cell(cr, -5, -3, kInk);
    }
}

void drawPixelShine(cairo_t* cr)
{
    for (auto [i, j] : {std::pair{-3, 4}, {-2, 4}, {-1, 4}, {-3, 3}})
        cell(cr, i, j, {1, 1, 1, 0.85});
}

// The bar on row 3 and the lens on rows 0 to 2 together overlie all cells that drawPixelEye uses.
// The face_acc slot comes after the eye slot, so the glasses are drawn over the eye. The white
// cells go on last because the lens fill would cover them.
void drawPixelShades(cairo_t* cr)
{
    const Colour k = hex(0x101010), w = grey(0.95);
    for (int i = -8; i <= 2; ++i)
        cell(cr, i, 3, k);
    for (int i = -7; i <= -2; ++i) {
        for (int j = 0; j <= 2; ++j)
            cell(cr, i, j, k);
    }
    cell(cr, -6, 2, w);
    cell(cr, -5, 1, w);
    cell(cr, -4, 2, w);
}

// ---- golden ----

void drawGoldBody(cairo_t* cr)
{
    circle(cr, 0, 0, kBodyRadius);
    fillInkR(cr, grey(1.0), grey(0.7), -16, 22, 80);
    cairo_save(cr);
    circle(cr, 0, 0, kBodyRadius - 2);
    cairo_clip(cr);
    for (int row = -3; row <= 3; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by half a column so the scales interlock. `row % 2` is -1 for
            // negative odd rows, which still counts as true: row -3 starts at x = 3, y = -39. The
            // last columns run past the body, and the clip of radius 53 trims them.
            double x = -4 + col * 14 + (row % 2 ? 7 : 0), y = row * 13.0;
            if (x < 0 && y > -10) continue; // keep the face clear
            cairo_new_path(cr);
            // From 90 to 270 degrees the arc passes through 180, so every scale bulges towards -x,
            // the head.
            cairo_arc(cr, x, y, 8, kPi * 0.5, kPi * 1.5);
            strokeLine(cr, grey(0.55, 0.45), 2);
        }
    }
    cairo_restore(cr);
}

void drawGoldTail(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 8);
    cairo_curve_to(cr, 70, 30, 96, 62, 118, 44);
    cairo_curve_to(cr, 108, 30, 112, 18, 126, 6);
    cairo_curve_to(cr, 110, -2, 112, -18, 122, -34);
    cairo_curve_to(cr, 100, -52, 74, -30, 44, -8);
    cairo_close_path(cr);
    fillInkV(cr, grey(1.0), grey(0.72), -40, 60);
    // `a` scales all heights of a ray, so the rays leave (52, 0) together and spread out: a = 0.4
    // ends at y = 36 and a = -0.5 at y = -45, both at x = 110.
    for (double a : {-0.5, -0.2, 0.1, 0.4}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 52, 0);
        cairo_curve_to(cr, 70, 40 * a, 90, 70 * a, 110, 90 * a);
        strokeLine(cr, grey(0.45, 0.35), 2);
    }
}

void drawGoldFinTop(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 46);
    cairo_curve_to(cr, -10, 84, 20, 100, 40, 92);
    cairo_curve_to(cr, 30, 80, 40, 62, 44, 38);
    cairo_close_path(cr);
    fillInkV(cr, grey(1.0), grey(0.72), 38, 98);
}

// Builds on the normal shine, so a change to drawShine shows up here as well as in
// drawMysteryShine.
void drawGoldShine(cairo_t* cr)
{
    drawShine(cr);
    for (auto [x, y, r] : {std::tuple{14.0, 34.0, 9.0}, {34.0, 8.0, 6.0}, {-4.0, -36.0, 5.0}}) {
        star(cr, x, y, r, r * 0.28, 4);
        setColour(cr, {1, 1, 0.92, 0.95});
        cairo_fill(cr);
    }
}

// ---- mystery (the random entry) ----

void questionMark(cairo_t* cr, double x, double y, double s, Colour c, double outline)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.55 * s, y + 0.45 * s);
    cairo_curve_to(cr, x - 0.55 * s, y + 1.05 * s, x + 0.6 * s, y + 1.05 * s, x + 0.55 * s, y + 0.4 * s);
    cairo_curve_to(cr, x + 0.5 * s, y, x, y - 0.05 * s, x, y - 0.35 * s);
    if (outline > 0) strokeLine(cr, kInk, 0.32 * s + outline * 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.55 * s, y + 0.45 * s);
    cairo_curve_to(cr, x - 0.55 * s, y + 1.05 * s, x + 0.6 * s, y + 1.05 * s, x + 0.55 * s, y + 0.4 * s);
    cairo_curve_to(cr, x + 0.5 * s, y, x, y - 0.05 * s, x, y - 0.35 * s);
    strokeLine(cr, c, 0.32 * s);
    circle(cr, x, y - 0.75 * s, 0.19 * s);
    fillInk(cr, c, outline);
}

void drawMysteryShine(cairo_t* cr)
{
    drawShine(cr);
    questionMark(cr, 12, 4, 30, grey(1.0, 0.95), 2);
}

// The parts are layered: outlined bubble, outlined pointer, a white disc of radius 21 without an
// outline, then the question mark. The mark must stay last, since the disc would paint over it.
void drawMysteryHat(cairo_t* cr)
{
    circle(cr, 0, 96, 24);
    fillInk(cr, hex(0xffffff), 3);
    polygon(cr, {{-10, 76}, {-22, 64}, {2, 73}});
    fillInk(cr, hex(0xffffff), 3);
    circle(cr, 0, 96, 21);
    setColour(cr, grey(1.0));
    cairo_fill(cr);
    questionMark(cr, 0, 94, 22, hex(0x7b4dff), 0);
}

// ---- registry ----

struct Look {
    std::vector<Piece> pieces;
};

// Adds the "fish/" prefix that the region names in the piece lists carry. A name registered here
// as "tail" is referred to there as "fish/tail"; nothing here checks that the two agree.
RegionArt region(const std::string& name, Box box, std::function<void(cairo_t*)> fn)
{
    return makeRegion("fish/" + name, box, std::move(fn));
}

std::vector<RegionArt> baseRegions()
{
    std::vector<RegionArt> r;
    // Each box is in the body frame and must enclose the drawing with its outline. Here the circle
    // of radius 55 sits in a box reaching 60, five units of margin on each side.
    r.push_back(region("body", {-60, -60, 60, 60}, drawBody));
    r.push_back(region("shine", {-56, -56, 56, 56}, drawShine));
    r.push_back(region("tail", {40, -40, 98, 40}, drawTail));
    r.push_back(region("fin_top", {8, 20, 62, 86}, drawFinTop));
    r.push_back(
        region("fin_side", {-4, -34, 40, -2}, [](cairo_t* cr) { drawFin(cr, 2, -10, 34, -26, 8, 0.86); }));
    r.push_back(region("fin_front", {-36, -72, -4, -40},
                       [](cairo_t* cr) { drawFin(cr, -14, -46, -28, -66, 8, 0.9); }));
    r.push_back(
        region("fin_back", {0, -74, 32, -40}, [](cairo_t* cr) { drawFin(cr, 18, -46, 8, -68, 8, 0.72); }));
    r.push_back(region("eye", {-46, -8, -2, 36}, drawEye));
    r.push_back(region("eye_closed", {-46, 2, -2, 22}, drawEyeClosed));
    r.push_back(region("eye_happy", {-46, 2, -2, 28}, drawEyeHappy));
    r.push_back(region("eye_x", {-42, -4, -6, 32}, drawEyeX));
    r.push_back(region("eye_hurt", {-40, -2, 12, 42}, drawEyeHurt));
    r.push_back(region("mouth", {-58, -24, -30, -4}, drawMouth));
    r.push_back(region("mouth_open", {-60, -32, -30, -4}, drawMouthOpen));
    r.push_back(region("mouth_o", {-56, -26, -36, -4}, drawMouthO));
    r.push_back(region("stars", {-54, 58, 54, 102}, drawStars));

    r.push_back(region("ghost_body", {-60, -64, 60, 60}, drawGhostBody));
    r.push_back(region("ghost_tail", {40, -16, 100, 44}, drawGhostTail));
    r.push_back(region("ghost_arm", {-6, -34, 40, 0}, drawGhostArm));
    r.push_back(region("ghost_shine", {-50, -64, 36, 50}, drawGhostShine));

    r.push_back(region("deep_body", {-60, -60, 60, 60}, drawDeepBody));
    r.push_back(region("deep_shine", {-30, -36, 54, 56}, drawDeepShine));
    r.push_back(region("deep_tail", {40, -44, 102, 44}, drawDeepTail));
    r.push_back(region("deep_fin_top", {-14, 34, 46, 84}, drawDeepFinTop));
    r.push_back(region("deep_mouth", {-60, -34, -22, 0}, [](cairo_t* cr) { drawDeepMouth(cr, false); }));
    r.push_back(region("deep_mouth_open", {-60, -46, -22, 0}, [](cairo_t* cr) { drawDeepMouth(cr, true); }));
    // The three lures share one drawing and one box and differ only in the bulb's colour.
    // deepPieces builds their names from a suffix, so renaming one means changing the caller in
    // piecesOfSkin too.
    r.push_back(
        region("deep_lure_aqua", {-96, 44, -4, 106}, [](cairo_t* cr) { drawDeepLure(cr, hex(0xfff27a)); }));
    r.push_back(
        region("deep_lure_pink", {-96, 44, -4, 106}, [](cairo_t* cr) { drawDeepLure(cr, hex(0x9dfff0)); }));
    r.push_back(
        region("deep_lure_navy", {-96, 44, -4, 106}, [](cairo_t* cr) { drawDeepLure(cr, hex(0xff9df2)); }));

    r.push_back(region("pixel_body", {-64, -64, 64, 64}, drawPixelBody));
    r.push_back(region("pixel_tail", {40, -48, 104, 48}, drawPixelTail));
    r.push_back(region("pixel_fin_top", {8, 32, 64, 88}, [](cairo_t* cr) { drawPixelFin(cr, 0); }));
    r.push_back(region("pixel_fin_front", {-40, -80, 0, -40}, [](cairo_t* cr) { drawPixelFin(cr, 1); }));
    r.push_back(region("pixel_fin_back", {8, -80, 48, -40}, [](cairo_t* cr) { drawPixelFin(cr, 2); }));
    r.push_back(region("pixel_eye", {-56, -8, -16, 40}, [](cairo_t* cr) { drawPixelEye(cr, 0); }));
    r.push_back(region("pixel_eye_closed", {-56, -8, -16, 40}, [](cairo_t* cr) { drawPixelEye(cr, 1); }));
    r.push_back(region("pixel_eye_x", {-56, -8, -16, 40}, [](cairo_t* cr) { drawPixelEye(cr, 2); }));
    r.push_back(region("pixel_eye_happy", {-56, -8, -16, 40}, [](cairo_t* cr) { drawPixelEye(cr, 3); }));
    r.push_back(region("pixel_mouth", {-64, -40, -32, -8}, [](cairo_t* cr) { drawPixelMouth(cr, false); }));
    r.push_back(
        region("pixel_mouth_open", {-64, -40, -32, -8}, [](cairo_t* cr) { drawPixelMouth(cr, true); }));
    r.push_back(region("pixel_shine", {-32, 16, 0, 48}, drawPixelShine));
    r.push_back(region("pixel_shades", {-72, -8, 32, 40}, drawPixelShades));

    r.push_back(region("gold_body", {-60, -60, 60, 60}, drawGoldBody));
    r.push_back(region("gold_tail", {40, -56, 130, 66}, drawGoldTail));
    r.push_back(region("gold_fin_top", {-20, 34, 48, 104}, drawGoldFinTop));
    r.push_back(region("gold_shine", {-56, -56, 56, 56}, drawGoldShine));

    r.push_back(region("mystery_shine", {-56, -56, 56, 56}, drawMysteryShine));
    r.push_back(region("mystery_hat", {-30, 58, 30, 124}, drawMysteryHat));
    return r;
}

// Every look starts from this list. A slot may hold several attachments, such as five eyes and
// three mouths; the special looks exchange the regions but keep the attachment names, so a face
// can be selected by the same name whichever look is worn.
std::vector<Piece> standardPieces()
{
    return {
        {"tail", "tail", "fish/tail", {}},
        {"fin_back", "fin_back", "fish/fin_back", {}},
        {"fin_top", "fin_top", "fish/fin_top", {}},
        {"body", "body", "fish/body", {}},
        {"shine", "shine", "fish/shine", {}},
        {"mouth", "mouth", "fish/mouth", {}},
        {"mouth", "mouth_open", "fish/mouth_open", {}},
        {"mouth", "mouth_o", "fish/mouth_o", {}},
        {"eye", "eye", "fish/eye", {}},
        {"eye", "eye_closed", "fish/eye_closed", {}},
        {"eye", "eye_happy", "fish/eye_happy", {}},
        {"eye", "eye_x", "fish/eye_x", {}},
        {"eye", "eye_hurt", "fish/eye_hurt", {}},
        {"fin_side", "fin_side", "fish/fin_side", {}},
        {"fin_front", "fin_front", "fish/fin_front", {}},
        {"fx", "stars", "fish/stars", {}},
    };
}

// Replaces (or with an empty region removes) the piece of a slot/attachment, adding it when new.
void setPiece(std::vector<Piece>& pieces, const std::string& slot, const std::string& attachment,
              const std::string& regionName, rig::Rgba color = {})
{
    // A slot and attachment pair occurs at most once, so the search stops at the first match.
    // Returning right after the erase also matters because the erase invalidates the iterator.
    // Removing a pair that is not there does nothing.
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
        if (it->slot == slot && it->attachment == attachment) {
            if (regionName.empty()) {
                pieces.erase(it);
            } else {
                it->region = regionName;
                // The colour is overwritten as well, with the default if the caller passes none.
                // Tinting before replacing a piece would therefore lose the tint, which is why the
                // looks call tintSlots after setting their tinted pieces.
                it->color = color;
            }
            return;
        }
    }
    if (!regionName.empty()) pieces.push_back({slot, attachment, regionName, color});
}

// Recolours every piece whose slot is marked as tinted in slots(): tail, body and the four fins.
// Pieces on other slots, such as eyes, mouth and shine, keep their colour.
void tintSlots(std::vector<Piece>& pieces, rig::Rgba color)
{
    for (Piece& p : pieces) {
        for (const SlotSpot& s : slots()) {
            if (s.name == p.slot && s.tinted) p.color = color;
        }
    }
}

std::vector<Piece> ghostPieces(rig::Rgba color)
{
    std::vector<Piece> p = standardPieces();
    setPiece(p, "body", "body", "fish/ghost_body");
    setPiece(p, "tail", "tail", "fish/ghost_tail");
    setPiece(p, "fin_side", "fin_side", "fish/ghost_arm");
    setPiece(p, "shine", "shine", "fish/ghost_shine");
    // The empty region name removes these three fins, leaving the ghost with its arm only. Eyes,
    // mouths and stars remain the standard ones.
    setPiece(p, "fin_front", "fin_front", "");
    setPiece(p, "fin_back", "fin_back", "");
    setPiece(p, "fin_top", "fin_top", "");
    tintSlots(p, color);
    return p;
}

std::vector<Piece> deepPieces(rig::Rgba color, const std::string& lure)
{
    std::vector<Piece> p = standardPieces();
    setPiece(p, "body", "body", "fish/deep_body");
    setPiece(p, "tail", "tail", "fish/deep_tail");
    setPiece(p, "fin_top", "fin_top", "fish/deep_fin_top");
    setPiece(p, "shine", "shine", "fish/deep_shine");
    setPiece(p, "mouth", "mouth", "fish/deep_mouth");
    setPiece(p, "mouth", "mouth_open", "fish/deep_mouth_open");
    // The deep-sea fish has no separate round mouth, so mouth_o shows the open one. Keeping the
    // attachment avoids falling back to the standard fish's round mouth.
    setPiece(p, "mouth", "mouth_o", "fish/deep_mouth_open");
    tintSlots(p, color);
    // `lure` is appended unchecked and must be aqua, pink or navy to name a region from
    // baseRegions. The base list has no hat piece, so this call adds one.
    setPiece(p, "hat", "hat", "fish/deep_lure_" + lure);
    return p;
}

std::vector<Piece> pixelPieces(rig::Rgba color)
{
    std::vector<Piece> p = standardPieces();
    // The loop works because slot, attachment and region suffix are spelled the same for these
    // parts. Eyes and mouths hold several attachments per slot, so they are set one by one below.
    for (const char* part : {"body", "tail", "fin_top", "fin_front", "fin_back", "shine"}) {
        setPiece(p, part, part, std::string("fish/pixel_") + part);
    }
    setPiece(p, "fin_side", "fin_side", "");
    setPiece(p, "eye", "eye", "fish/pixel_eye");
    setPiece(p, "eye", "eye_closed", "fish/pixel_eye_closed");
    setPiece(p, "eye", "eye_happy", "fish/pixel_eye_happy");
    setPiece(p, "eye", "eye_x", "fish/pixel_eye_x");
    // Two attachments share the crossed-out eye, since there is no pixel drawing for the hurt one.
    // The mouths below do the same with mouth_o and the open mouth.
    setPiece(p, "eye", "eye_hurt", "fish/pixel_eye_x");
    setPiece(p, "mouth", "mouth", "fish/pixel_mouth");
    setPiece(p, "mouth", "mouth_open", "fish/pixel_mouth_open");
    setPiece(p, "mouth", "mouth_o", "fish/pixel_mouth_open");
    tintSlots(p, color);
    setPiece(p, "face_acc", "face_acc", "fish/pixel_shades");
    return p;
}

std::vector<Piece> goldPieces(rig::Rgba color)
{
    std::vector<Piece> p = standardPieces();
    setPiece(p, "body", "body", "fish/gold_body");
    setPiece(p, "tail", "tail", "fish/gold_tail");
    setPiece(p, "fin_top", "fin_top", "fish/gold_fin_top");
    setPiece(p, "shine", "shine", "fish/gold_shine");
    tintSlots(p, color);
    return p;
}

// The index is not range-checked. The looks below use 0 to 2 for pixel, 6 to 8 for deep-sea, 9 to
// 11 for ghost and 12 to 14 for gold, so the table needs at least 15 entries and reordering it
// changes these skins.
rig::Rgba paletteRgba(int entry)
{
    const auto& c = gillwick::kPaletteColors[entry];
    return rig::rgb255(c.r, c.g, c.b);
}

} // namespace

// Positions are absolute in the body frame and not offsets from the parent: body is (0, 0) and its
// parent base (0, -55), so the offset between them is (0, 55). base marks the body's lowest point.
// fx hangs from root, so it does not follow the body's own movement.
const std::vector<BoneSpot>& bones()
{
    static const std::vector<BoneSpot> b = {
        {"root", "", 0, 0},
        {"base", "root", 0, -55},
        {"body", "base", 0, 0},
        {"tail", "body", 48, 0},
        {"fin_top", "body", 32, 44},
        {"fin_back", "body", 18, -46},
        {"fin_front", "body", -16, -46},
        {"fin_side", "body", 4, -12},
        {"eye", "body", -24, 14},
        {"face", "body", -24, 14},
        {"mouth", "body", -46, -14},
        {"hat", "body", -4, 50},
        {"neck", "body", -14, -34},
        {"back", "body", 24, 24},
        {"fx", "root", 0, 78},
    };
    return b;
}

const BoneSpot& boneSpot(const std::string& name)
{
    for (const BoneSpot& b : bones()) {
        if (b.name == name) return b;
    }
    // An unknown name yields the root bone at (0, 0) without any error, so a misspelt name shows
    // up as a misplaced piece.
    return bones().front();
}

// Tail, back fin and top fin precede the body so that it hides their roots; the face, side fin and
// front fin follow it. back_acc, face_acc, neck_acc and hat have no standard piece and stay empty
// until a look or an accessory fills them.
const std::vector<SlotSpot>& slots()
{
    static const std::vector<SlotSpot> s = {
        {"back_acc", "back", false},
        {"tail", "tail", true},
        {"fin_back", "fin_back", true},
        {"fin_top", "fin_top", true},
        {"body", "body", true},
        {"shine", "body", false},
        {"mouth", "mouth", false},
        {"eye", "eye", false},
        {"face_acc", "face", false},
        {"fin_side", "fin_side", true},
        {"fin_front", "fin_front", true},
        {"neck_acc", "neck", false},
        {"hat", "hat", false},
        {"fx", "fx", false},
    };
    return s;
}

std::vector<RegionArt> regions()
{
    std::vector<RegionArt> r = baseRegions();
    for (const Accessory& a : accessories()) {
        // The name is built from owner and slot exactly as in piecesOfSkin, so both places must
        // change together. Two drawn entries with the same owner and slot would produce the same
        // region name twice. Entries without a drawing only hide a piece and need no region.
        if (a.draw) r.push_back(makeRegion("fish/" + a.owner + "_" + a.slot, a.box, a.draw));
    }
    return r;
}

std::vector<Piece> piecesOfSkin(const std::string& name)
{
    // The special looks are matched by their full names before the accessory tables are consulted,
    // and a plain name shares the line of its first variant. Accessories registered under one of
    // these names would never be worn.
    if (name == "special_02" || name == "special_02_Ghost01") return ghostPieces(paletteRgba(9));
    if (name == "special_02_Ghost02") return ghostPieces(paletteRgba(10));
    if (name == "special_02_Ghost03") return ghostPieces(paletteRgba(11));
    if (name == "special_01" || name == "special_01_Deepsea01") return deepPieces(paletteRgba(6), "aqua");
    if (name == "special_01_Deepsea02") return deepPieces(paletteRgba(7), "pink");
    if (name == "special_01_Deepsea03") return deepPieces(paletteRgba(8), "navy");
    if (name == "special_03" || name == "special_03_Red") return pixelPieces(paletteRgba(0));
    if (name == "special_03_Blue") return pixelPieces(paletteRgba(1));
    if (name == "special_03_Yellow") return pixelPieces(paletteRgba(2));
    if (name == "Goldfish" || name == "Goldfish_01") return goldPieces(paletteRgba(12));
    if (name == "Goldfish_02") return goldPieces(paletteRgba(13));
    if (name == "Goldfish_03") return goldPieces(paletteRgba(14));

    bool known = false;
    std::vector<Piece> p = standardPieces();
    for (const Accessory& a : accessories()) {
        if (a.owner != name) continue;
        // Any entry, even one that only hides a piece, makes the name known. basic_01 is exempted
        // below because it is valid without any accessory: it is the plain fish.
        known = true;
        if (!a.draw) { // hides a base piece
            // The slot name doubles as the attachment name, so only the attachment spelled like
            // its slot is removed. The same rule applies to drawn accessories: one on fin_top
            // replaces the base fin, one on hat is added.
            setPiece(p, a.slot, a.slot, "");
            continue;
        }
        setPiece(p, a.slot, a.slot, "fish/" + a.owner + "_" + a.slot);
    }
    if (!known && name != "basic_01") return {};
    return p;
}

// No tintSlots call here: the pieces keep the default colour, unlike those of the special looks.
std::vector<Piece> mysteryPieces()
{
    std::vector<Piece> p = standardPieces();
    setPiece(p, "shine", "shine", "fish/mystery_shine");
    setPiece(p, "hat", "hat", "fish/mystery_hat");
    return p;
}

const std::vector<Accessory>& accessories()
{
    // Built once, on the first call, and shared from then on, so references to it stay valid. The
    // add functions must not call accessories() themselves, as re-entering a static's
    // initialisation is undefined. Their order fixes the order of the accessory regions.
    static const std::vector<Accessory> all = [] {
        std::vector<Accessory> a;
        addSnapAccessories(a);
        addJobAccessories(a);
        addRetroAccessories(a);
        addEtcAccessories(a);
        addParodyAccessories(a);
        addHistoryAccessories(a);
        return a;
    }();
    return all;
}

// ---- shared shapes ----

void outsideHead(cairo_t* cr, const std::function<void()>& shape, const std::function<void()>& paint,
                 double headR)
{
    cairo_save(cr);
    cairo_new_path(cr);
    // `shape` is called twice, for the clip and for the outline, so it must only add to the path
    // and give the same result each time; it must not fill or stroke.
    shape();
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -1000, -1000, 2000, 2000);
    circle(cr, 0, 0, headR);
    // With the even-odd rule a point inside the head lies in both the rectangle and the circle and
    // is left out, while other points lie in the rectangle only. For the cap, (0, 70) is painted
    // and (0, 30) is not. The second clip intersects the first.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paint();
    cairo_paint(cr);
    cairo_new_path(cr);
    shape();
    circle(cr, 0, 0, headR);
    setColour(cr, kInk);
    // The clip is still active and cuts off the half of each stroke that falls outside the painted
    // area, so double width leaves an outline of kLine. Stroking the head circle too draws the
    // line where the hat meets the head.
    cairo_set_line_width(cr, 2 * kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void cap(cairo_t* cr, const CapStyle& s)
{
    // brim first so the crown covers its root
    cairo_save(cr);
    // For a turned-up brim the ellipse's centre (-18, 0) is rotated by about -60 degrees and
    // shifted, ending near (-49, 68), so it stands up at the front. Otherwise the direction's sign
    // puts it at x = -60 or 60, which is why only -1 and 1 fit there.
    if (s.brim_direction == 0) {
        cairo_translate(cr, -40, 52);
        cairo_rotate(cr, -1.05);
        ellipse(cr, -18, 0, 28, 7);
    } else {
        ellipse(cr, s.brim_direction * 60, 40, 34, 8);
    }
    // Restoring brings back the coordinates but keeps the path, which Cairo stores already
    // transformed. The fill below thus paints the tilted brim with a gradient measured in the body
    // frame.
    cairo_restore(cr);
    fillInkV(cr, lighter(s.brim, 0.15), darker(s.brim, 0.15), 30, 50);
    Colour top = lighter(s.crown, 0.2), bottom = darker(s.crown, 0.12);
    outsideHead(
        cr, [&] { ellipse(cr, 0, 36, 47, 42); },
        [&] {
            // This callback only sets the source; outsideHead does the painting. The pattern can
            // be destroyed at once because the context keeps a reference.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 78, 0, 20);
            cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
            cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
            cairo_set_source(cr, p);
            cairo_pattern_destroy(p);
        });
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, 0, 36, 47, 42);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 78);
    // The two seams run from the button at (0, 78) to (-22, 44) and (22, 44), about 49 from the
    // origin and so right at the head's edge of radius 50. The clip keeps them inside the crown.
    cairo_curve_to(cr, -14, 66, -20, 56, -22, 44);
    cairo_move_to(cr, 0, 78);
    cairo_curve_to(cr, 14, 66, 20, 56, 22, 44);
    strokeLine(cr, darker(s.crown, 0.35), 2);
    cairo_restore(cr);
    circle(cr, 0, 78, 5);
    fillInk(cr, s.button, 2.5);
    gloss(cr, -18, 66, 8, 4, 0.45);
    // The check is needed because calling an empty std::function throws. The logo comes last, over
    // seams and gloss, and sets up its own position.
    if (s.logo) s.logo(cr);
}

void shades(cairo_t* cr, Colour lens, Colour frame, ShadeStyle style)
{
    // the arm back to the ear
    line(cr, -8, 20, 22, 24, kInk, 6);
    line(cr, -8, 20, 22, 24, frame, 3);
    // Filling, clipping and the final stroke each use up the path, so the lens outline is kept in
    // one function and rebuilt for every pass.
    auto lensPath = [&] {
        switch (style) {
        case ShadeStyle::Round: circle(cr, -26, 15, 17); break;
        case ShadeStyle::Monocle: circle(cr, -26, 15, 15); break;
        case ShadeStyle::Aviator:
            cairo_new_path(cr);
            cairo_move_to(cr, -46, 26);
            cairo_curve_to(cr, -40, 30, -12, 30, -6, 24);
            cairo_curve_to(cr, -4, 8, -14, -2, -26, -2);
            cairo_curve_to(cr, -40, -2, -50, 12, -46, 26);
            cairo_close_path(cr);
            break;
        case ShadeStyle::Heart:
            cairo_new_path(cr);
            cairo_move_to(cr, -26, -4);
            cairo_curve_to(cr, -52, 12, -44, 36, -26, 24);
            cairo_curve_to(cr, -8, 36, 0, 12, -26, -4);
            cairo_close_path(cr);
            break;
        case ShadeStyle::Star: star(cr, -26, 14, 22, 10, 5); break;
        case ShadeStyle::Square: roundRect(cr, -48, 2, 42, 26, 5); break;
        case ShadeStyle::Shutter: roundRect(cr, -48, 0, 42, 28, 6); break;
        }
    };
    lensPath();
    setColour(cr, lens);
    cairo_fill(cr);
    // Shutter glasses get four bars, at y = 5, 11.5, 18 and 24.5, in place of the slanted glare; a
    // monocle gets neither. The glare is clipped to the lens because its band is wider than some
    // shapes. The frame goes on afterwards and covers the bars' ends.
    if (style == ShadeStyle::Shutter) {
        for (int i = 0; i < 4; ++i)
            line(cr, -46, 5 + i * 6.5, -8, 5 + i * 6.5, frame, 2.6);
    } else if (style != ShadeStyle::Monocle) {
        cairo_save(cr);
        lensPath();
        cairo_clip(cr);
        polygon(cr, {{-44, 30}, {-34, 30}, {-46, 0}, {-56, 0}});
        setColour(cr, {1, 1, 1, 0.45});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    lensPath();
    setColour(cr, kInk);
    cairo_set_line_width(cr, 6.5);
    // Preserving the path lets the frame colour follow the same line: 3 over 6.5 leaves 1.75 of
    // ink on each side.
    cairo_stroke_preserve(cr);
    setColour(cr, frame);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void necklace(cairo_t* cr, Colour metal, double thickness,
              const std::function<void(cairo_t*, double, double)>& pendant)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -48, -24);
    cairo_curve_to(cr, -40, -46, -4, -54, 22, -46);
    strokeLine(cr, kInk, thickness + 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -48, -24);
    cairo_curve_to(cr, -40, -46, -4, -54, 22, -46);
    // Dashes turn the metal stroke into links over the solid ink line. A thickness of 5 gives
    // links of 6 and gaps of 1.75. The thickness must be positive, since Cairo treats an all-zero
    // dash pattern as an error.
    const double dashes[] = {thickness * 1.2, thickness * 0.35};
    cairo_set_dash(cr, dashes, 2, 0);
    strokeLine(cr, metal, thickness);
    // The dash pattern stays in the context after the stroke, so without this reset the pendant's
    // outlines would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // At x = -20 the strand's centre is at about y = -46, so the pendant's centre hangs ten units
    // below it. An empty pendant gives a plain chain.
    if (pendant) pendant(cr, -20, -56);
}

// Style 0 is the toothbrush, 1 the bushy one, and every other value falls through to the curled
// one. All sit just above the mouth line, and the colour comes from the caller, as these are
// accessory drawings.
void moustache(cairo_t* cr, Colour c, int style)
{
    if (style == 0) { // toothbrush
        roundRect(cr, -56, -12, 16, 9, 3);
        fillInk(cr, c, 2.5);
        return;
    }
    if (style == 1) { // bushy
        cairo_new_path(cr);
        cairo_move_to(cr, -60, -8);
        cairo_curve_to(cr, -62, 2, -48, 4, -42, -2);
        cairo_curve_to(cr, -36, 4, -22, 2, -22, -10);
        cairo_curve_to(cr, -30, -16, -38, -12, -42, -9);
        cairo_curve_to(cr, -48, -14, -56, -14, -60, -8);
        cairo_close_path(cr);
        fillInk(cr, c, 3);
        return;
    }
    // curled gentleman
    cairo_new_path(cr);
    cairo_move_to(cr, -44, -6);
    cairo_curve_to(cr, -50, 2, -62, 0, -64, -8);
    cairo_curve_to(cr, -62, -4, -58, -4, -56, -8);
    cairo_curve_to(cr, -52, -12, -48, -12, -44, -6);
    cairo_curve_to(cr, -40, -12, -32, -12, -28, -8);
    cairo_curve_to(cr, -26, -4, -22, -4, -20, -8);
    cairo_curve_to(cr, -22, 0, -36, 2, -44, -6);
    cairo_close_path(cr);
    fillInk(cr, c, 2.5);
}

} // namespace assetgen::fish

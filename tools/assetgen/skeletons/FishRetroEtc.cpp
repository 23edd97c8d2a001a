// Accessories of the retro-gear and miscellaneous groups.
#include "tools/assetgen/skeletons/FishArt.h"

#include <cmath>
#include <tuple>

namespace assetgen::fish {

using namespace draw;

namespace {

// Adds the retro and miscellaneous accessories to the caller's list as entries of skin id, slot,
// box and drawing callback. The named helpers hold pieces that need parameters or a loop, such as
// the top hat that two skins share, while the other drawings are written inside their entries. All
// of it uses head-centred coordinates with y upwards, and later calls paint over earlier ones.
// Stripes and dots are drawn oversized inside a clip that is bracketed by save and restore, so the
// limit does not reach the drawing that follows.
constexpr double kPi = 3.14159265358979323846;
constexpr Colour kGold = hex(0xf7c331);

// Builds the hat upwards from y 48; only the body, the top oval and the shine follow height. The
// band stays at y 52 to 64, so height has to be more than 16 for it to fit. With height 52 the
// body ends at y 100 and the oval on top reaches 106, which the caller's box must allow for.
void topHat(cairo_t* cr, double height, Colour felt, Colour band)
{
    ellipse(cr, 0, 48, 50, 9);
    fillInk(cr, felt);
    roundRect(cr, -32, 48, 64, height, 5);
    fillInkV(cr, lighter(felt, 0.18), felt, 48, 48 + height);
    cairo_rectangle(cr, -32, 52, 64, 12);
    setColour(cr, band);
    cairo_fill(cr);
    // The band has just covered the inner half of the ink along both sides, so the body's outline
    // is stroked again on top of it.
    roundRect(cr, -32, 48, 64, height, 5);
    strokeLine(cr, kInk, kLine);
    ellipse(cr, 0, 48 + height, 32, 6);
    fillInk(cr, lighter(felt, 0.12));
    // Position and length of the shine scale with the hat: at height 52 it is centred at y 79.2
    // with a vertical radius of 13.
    gloss(cr, -20, 48 + height * 0.6, 4, height * 0.25, 0.3);
}

// Both wings have a corner at (-34, -40), and the knot is drawn last at that same point to hide
// where they meet. The position is fixed, left of centre, so the box in the caller's entry belongs
// to these numbers.
void bowTie(cairo_t* cr, Colour c)
{
    polygon(cr, {{-34, -40}, {-50, -30}, {-50, -52}});
    fillInk(cr, c, 3);
    polygon(cr, {{-34, -40}, {-18, -30}, {-18, -52}});
    fillInk(cr, c, 3);
    circle(cr, -34, -40, 5);
    fillInk(cr, darker(c, 0.2), 3);
}

// Runs from the quill end (x0, y0) to the tip (x1, y1), with a thin darker line on top as the
// shaft.
void feather(cairo_t* cr, double x0, double y0, double x1, double y1, Colour vane, Colour tip)
{
    leaf(cr, x0, y0, x1, y1, 9);
    // The two heights are sorted so that the gradient range is always ascending, even for a
    // feather that points downwards.
    fillInkV(cr, tip, vane, std::min(y0, y1), std::max(y0, y1), 3);
    line(cr, x0, y0, x1, y1, darker(vane, 0.4), 1.6);
}

// Sets overlapping curls along an ellipse over the head. Curls of radius 17 stand closer together
// than their diameter, so each one covers part of the one before and no gaps appear.
void rainbowWig(cairo_t* cr)
{
    const Colour c[] = {hex(0xff4d4d), hex(0xffa62b), hex(0xffe14d),
                        hex(0x5fe36b), hex(0x35a7ff), hex(0xb061ff)};
    int k = 0;
    // A step of kPi / 9 from 0.1 gives nine curls, the last at about 2.89; the next would be 3.24,
    // beyond the limit of about 3.04.
    for (double a = 0.1; a <= kPi - 0.1; a += kPi / 9) {
        double x = 56 * std::cos(a), y = 24 + 46 * std::sin(a);
        circle(cr, x, y, 17);
        // The remainder wraps the six colours, so curls seven to nine start again with red, orange
        // and yellow. The constant has to match the length of the array.
        fillInk(cr, c[k++ % 6], 3);
    }
}

} // namespace

// Extends out by push_back only, so existing entries survive and a repeated call would duplicate
// these. Skins with several pieces have one entry per slot, and the box in each must be kept in
// step with the drawing by hand.
void addRetroAccessories(std::vector<Accessory>& out)
{
    // leather racing cap with goggles
    out.push_back({"retro_01", "hat", {-64, -6, 64, 82}, [](cairo_t* cr) {
                       outsideHead(
                           cr,
                           [&] {
                               ellipse(cr, 0, 34, 52, 46);
                               roundRect(cr, 22, -4, 26, 46, 10);
                           },
                           [&] { setColour(cr, hex(0x8a5a34)); }, 48);
                       // The seam and then the goggles go on after the leather, since the cap's
                       // fill would cover them.
                       line(cr, -40, 48, 30, 70, hex(0x6b4226), 2);
                       for (double x : {-30.0, -2.0}) {
                           circle(cr, x, 58, 13);
                           fillInkR(cr, hex(0xc9f3ff, 0.95), hex(0x6bc9e8), x - 3, 61, 14, 4);
                           gloss(cr, x - 4, 62, 4, 3, 0.9);
                       }
                       // The lenses have radius 13 around x -30 and x -2, so their facing edges
                       // are at -17 and -15. This short line bridges that gap.
                       line(cr, -17, 58, -15, 58, kInk, 5);
                   }});
    // cowboy
    out.push_back({"retro_02", "hat", {-90, 24, 90, 100}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       // The brim is a thin crescent: one curve sags from tip to tip, and two
                       // shallower ones lead back above it. It is painted before the crown, which
                       // then stands on it and hides the middle of its upper edge.
                       cairo_move_to(cr, -86, 62);
                       cairo_curve_to(cr, -70, 36, 70, 36, 86, 62);
                       cairo_curve_to(cr, 70, 50, 40, 44, 0, 46);
                       cairo_curve_to(cr, -40, 44, -70, 50, -86, 62);
                       cairo_close_path(cr);
                       fillInk(cr, hex(0x9a5b2e));
                       cairo_new_path(cr);
                       cairo_move_to(cr, -38, 48);
                       cairo_curve_to(cr, -40, 80, -30, 96, -12, 90);
                       // The pinch in the crown comes from this curve, which dips between the two
                       // bumps at y 90. Its lowest point is 0.25 * 90 + 0.75 * 84 = 85.5.
                       cairo_curve_to(cr, -4, 84, 4, 84, 12, 90);
                       cairo_curve_to(cr, 30, 96, 40, 80, 38, 48);
                       cairo_close_path(cr);
                       fillInkV(cr, hex(0xc07a40), hex(0x9a5b2e), 48, 94);
                       cairo_rectangle(cr, -38, 50, 76, 9);
                       setColour(cr, hex(0x4a2a14));
                       cairo_fill(cr);
                   }});
    out.push_back({"retro_02", "neck_acc", {-58, -80, 38, -14}, [](cairo_t* cr) {
                       // The cloth is one closed shape, with the neck edge on top and the hanging
                       // point at (-30, -74). The small stars are placed by hand inside it and
                       // must move with it.
                       cairo_new_path(cr);
                       cairo_move_to(cr, -52, -20);
                       cairo_curve_to(cr, -34, -34, 0, -40, 26, -34);
                       cairo_line_to(cr, 20, -44);
                       cairo_curve_to(cr, -4, -52, -22, -62, -30, -74);
                       cairo_curve_to(cr, -38, -56, -46, -42, -52, -20);
                       cairo_close_path(cr);
                       fillInk(cr, hex(0xd7263d));
                       for (auto [x, y] : {std::pair{-36.0, -42.0}, {-16.0, -44.0}, {-28.0, -58.0}}) {
                           star(cr, x, y, 4, 1.6, 4);
                           setColour(cr, grey(1.0));
                           cairo_fill(cr);
                       }
                   }});
    // gentleman: top hat, monocle, moustache
    out.push_back({"retro_04", "hat", {-54, 36, 54, 112}, [](cairo_t* cr) {
                       topHat(cr, 52, hex(0x26232e), hex(0x7a7a86));
                   }});
    out.push_back({"retro_04", "face_acc", {-68, -18, 16, 36}, [](cairo_t* cr) {
                       // The same circle is set up three times, once for each layer: a faint glass
                       // tint, a wide ink ring and a narrower gold ring. Ink 6.5 wide under gold 3
                       // wide leaves 1.75 units of dark edge on both sides of the rim.
                       circle(cr, -26, 15, 17);
                       setColour(cr, {0.85, 0.95, 1, 0.25});
                       cairo_fill(cr);
                       circle(cr, -26, 15, 17);
                       strokeLine(cr, kInk, 6.5);
                       circle(cr, -26, 15, 17);
                       strokeLine(cr, kGold, 3);
                       cairo_new_path(cr);
                       cairo_move_to(cr, -12, 6);
                       cairo_curve_to(cr, -4, -4, 4, -6, 8, -14);
                       strokeLine(cr, kGold, 1.8);
                       // Painting the moustache last lets it lie over the monocle where the two
                       // overlap.
                       moustache(cr, hex(0x3a2a1e), 2);
                   }});
    // knight
    out.push_back({"retro_05", "hat", {-64, 0, 66, 118}, [](cairo_t* cr) {
                       // The plume comes before the helmet because its root, between (6, 78) and
                       // (24, 74), lies inside the helmet's ellipse. Painting the metal afterwards
                       // makes the feather seem to rise from behind it.
                       cairo_new_path(cr);
                       cairo_move_to(cr, 6, 78);
                       cairo_curve_to(cr, 20, 116, 56, 112, 62, 90);
                       cairo_curve_to(cr, 50, 96, 34, 92, 24, 74);
                       cairo_close_path(cr);
                       fillInk(cr, hex(0xe0283c));
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 28, 56, 54); },
                           [&] {
                               // Cairo keeps its own reference to the source, so the pattern is
                               // created and released on every call. The light end is at y 82,
                               // which is the top of the ellipse at 28 + 54.
                               cairo_pattern_t* p = cairo_pattern_create_linear(0, 82, 0, 0);
                               cairo_pattern_add_color_stop_rgb(p, 0, 0.92, 0.93, 0.96);
                               cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.62, 0.68);
                               cairo_set_source(cr, p);
                               cairo_pattern_destroy(p);
                           },
                           30);
                       // The three slits lie at y 18, 27 and 36, all on the left half, which is
                       // the side the face pieces are drawn on.
                       for (int i = 0; i < 3; ++i)
                           line(cr, -46, 18 + i * 9.0, -10, 18 + i * 9.0, kInk, 4);
                       line(cr, 0, 82, 0, 44, grey(0.55), 3);
                       gloss(cr, -20, 64, 10, 6, 0.6);
                   }});
    // pirate
    out.push_back({"retro_06", "hat", {-80, 30, 80, 104}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, -76, 52);
                       // The control height of 110 pulls the curve up to only 0.25 * 52 + 0.75 *
                       // 110 = 95.5, so the hat stays below the box's top edge at 104.
                       cairo_curve_to(cr, -60, 110, 60, 110, 76, 52);
                       cairo_curve_to(cr, 40, 66, 24, 42, 0, 48);
                       cairo_curve_to(cr, -24, 42, -40, 66, -76, 52);
                       cairo_close_path(cr);
                       fillInkV(cr, hex(0x3a3644), hex(0x1e1b24), 44, 100);
                       cairo_new_path(cr);
                       cairo_move_to(cr, -66, 58);
                       cairo_curve_to(cr, -40, 70, -20, 50, 0, 54);
                       cairo_curve_to(cr, 20, 50, 40, 70, 66, 58);
                       strokeLine(cr, kGold, 3);
                       circle(cr, -4, 78, 9);
                       fillInk(cr, grey(0.98), 2.5);
                       circle(cr, -7, 79, 2.2);
                       circle(cr, -1, 79, 2.2);
                       setColour(cr, kInk);
                       cairo_fill(cr);
                       // The bones cross at (-4, 67), the midpoint of both lines, which is
                       // straight below the skull's centre at x -4. A shifted skull needs both
                       // lines shifted by the same amount.
                       line(cr, -14, 64, 6, 70, grey(0.98), 3);
                       line(cr, -14, 70, 6, 64, grey(0.98), 3);
                   }});
    out.push_back({"retro_06", "face_acc", {-52, -10, 52, 52}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       // The strap is stroked first and runs behind the patch, which is filled
                       // afterwards and hides the middle of it.
                       cairo_move_to(cr, -40, 44);
                       cairo_curve_to(cr, -20, 30, 10, 30, 48, 46);
                       strokeLine(cr, kInk, 3);
                       ellipse(cr, -26, 14, 17, 15);
                       fillInkR(cr, hex(0x3a3644), hex(0x15131a), -30, 18, 18, 3);
                   }});
    // polka-dot bandana with a bow
    out.push_back({"retro_07", "hat", {-64, 20, 62, 104}, [](cairo_t* cr) {
                       const Colour red = hex(0xe02b3c);
                       // The bow's loops are mirrored about x -22, with tips at -42 and -2. They
                       // are drawn before the cloth, and the knot at the end covers the point
                       // where they start.
                       for (double side : {-1.0, 1.0}) {
                           leaf(cr, -22, 80, -22 + side * 20, 100, 9);
                           fillInk(cr, red, 3);
                       }
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 34, 56, 48); }, [&] { setColour(cr, red); }, 48);
                       cairo_save(cr);
                       cairo_new_path(cr);
                       // The first clip keeps the dots 2 units inside the edge of the cloth, so
                       // they do not run over its outline.
                       ellipse(cr, 0, 34, 54, 46);
                       cairo_clip(cr);
                       cairo_new_path(cr);
                       circle(cr, 0, 0, 50);
                       cairo_rectangle(cr, -100, -100, 200, 200);
                       // A second clip intersects with the first. Under the even-odd rule, a point
                       // inside both the big rectangle and the circle counts as outside, so the
                       // head area of radius 50 is cut out and dots stay off the face. The rule
                       // must be set before cairo_clip, which reads it at that moment.
                       cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                       cairo_clip(cr);
                       // Puts the normal fill rule back before the dots are filled, so the rule
                       // used for the cut-out applies to the clip alone.
                       cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                       for (int row = 0; row < 5; ++row) {
                           for (int col = 0; col < 7; ++col) {
                               // Columns are 18 apart and odd rows move right by 9, which staggers
                               // the dots. Row 0 starts at (-54, 26) and row 1 at (-45, 40); dots
                               // that pass the cloth's edge are trimmed by the clip.
                               circle(cr, -54 + col * 18 + (row % 2) * 9, 26 + row * 14, 3.5);
                               setColour(cr, grey(1.0));
                               cairo_fill(cr);
                           }
                       }
                       cairo_restore(cr);
                       circle(cr, -22, 80, 7);
                       fillInk(cr, darker(red, 0.15), 3);
                   }});
    // marching band shako
    out.push_back({"retro_08", "hat", {-72, 28, 50, 136}, [](cairo_t* cr) {
                       // Plume and visor come before the body, which hides the plume's foot at y
                       // 96 and the part of the visor to the right of x -34.
                       leaf(cr, 0, 96, 2, 134, 9);
                       fillInk(cr, grey(1.0), 3);
                       ellipse(cr, -46, 44, 24, 6);
                       fillInk(cr, hex(0x15151c));
                       roundRect(cr, -34, 40, 68, 58, 6);
                       fillInkV(cr, hex(0xf03a3a), hex(0xb51d1d), 40, 98);
                       cairo_rectangle(cr, -34, 86, 68, 8);
                       setColour(cr, kGold);
                       cairo_fill(cr);
                       cairo_rectangle(cr, -34, 44, 68, 6);
                       // The fill clears the path but not the source colour, so the lower band is
                       // gold too without a second setColour. A colour change placed between the
                       // two fills would affect it.
                       cairo_fill(cr);
                       // Both gold bands run the full width and cover the inner half of the side
                       // ink, so the outline is drawn once more over them.
                       roundRect(cr, -34, 40, 68, 58, 6);
                       strokeLine(cr, kInk, kLine);
                       star(cr, -10, 66, 11, 5, 5);
                       fillInk(cr, kGold, 2.5);
                   }});
    // the eighties: sweatband and neon shades
    out.push_back({"retro_09", "hat", {-60, 24, 60, 72}, [](cairo_t* cr) {
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 8, 56, 58); }, [&] { setColour(cr, hex(0xff3fa4)); }, 52);
                       cairo_save(cr);
                       cairo_new_path(cr);
                       // An ellipse one unit smaller than the sweatband's limits the stripe, so it
                       // cannot spill past the band's edge.
                       ellipse(cr, 0, 8, 55, 57);
                       cairo_clip(cr);
                       cairo_new_path(cr);
                       // The stripe is an arc around the head's centre and leaves out 0.3 radians
                       // at each end. Clearing the path beforehand matters in general with
                       // cairo_arc, which joins its start to an existing current point by a
                       // straight line.
                       cairo_arc(cr, 0, 0, 56, 0.3, kPi - 0.3);
                       strokeLine(cr, hex(0x35f0ff), 3);
                       cairo_restore(cr);
                   }});
    out.push_back({"retro_09", "face_acc", {-56, -6, 28, 36}, [](cairo_t* cr) {
                       shades(cr, hex(0x2b1a3a, 0.95), hex(0x35f0ff), ShadeStyle::Square);
                   }});
    // feather headband
    out.push_back({"retro_10", "hat", {-60, 18, 66, 132}, [](cairo_t* cr) {
                       // All three quill ends fall inside the headband's ellipse, so the band
                       // painted next covers them. Among the feathers the later ones lie in front.
                       feather(cr, 16, 56, 30, 126, hex(0xf2efe6), hex(0x2b2b33));
                       feather(cr, 30, 50, 60, 116, hex(0xf2efe6), hex(0xc03a2b));
                       feather(cr, 4, 58, 2, 120, hex(0xf2efe6), hex(0x2b2b33));
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 8, 56, 58); }, [&] { setColour(cr, hex(0x8a5a34)); }, 50);
                       for (int i = 0; i < 6; ++i) {
                           // The six angles run from 0.5 to 2.6, nearly symmetrical about the
                           // vertical. Each bead pattern is an upright triangle, 8 wide and 5
                           // high, set on a circle of radius 53; only its position follows the
                           // curve, not its direction.
                           double a = 0.5 + i * 0.42;
                           polygon(cr, {{53 * std::cos(a) - 4, 53 * std::sin(a)},
                                        {53 * std::cos(a), 53 * std::sin(a) + 5},
                                        {53 * std::cos(a) + 4, 53 * std::sin(a)}});
                           setColour(cr, i % 2 ? hex(0x35c9c9) : hex(0xe0402b));
                           cairo_fill(cr);
                       }
                   }});
    // magician: top hat with a rabbit, bow tie
    out.push_back({"retro_03", "hat", {-54, 36, 54, 150}, [](cairo_t* cr) {
                       for (double x : {-10.0, 10.0}) {
                           // Multiplying x spreads the ears: from -10 and 10 at the root to -22
                           // and 22 at the tip, and 21 for the pink inside. They start at y 96,
                           // below the hat's top at 98, so the hat painted next hides their roots.
                           leaf(cr, x, 96, x * 2.2, 146, 9);
                           fillInk(cr, grey(1.0), 3);
                           leaf(cr, x, 100, x * 2.1, 140, 4);
                           setColour(cr, hex(0xffb3c8));
                           cairo_fill(cr);
                       }
                       topHat(cr, 50, hex(0x1c1a22), hex(0xd0283c));
                       star(cr, 18, 78, 6, 2.5, 5);
                       setColour(cr, kGold);
                       cairo_fill(cr);
                   }});
    out.push_back(
        {"retro_03", "neck_acc", {-56, -58, -12, -22}, [](cairo_t* cr) { bowTie(cr, hex(0xd0283c)); }});
}

// Appends the costume pieces to whatever out already holds. The callbacks need no data from here,
// so the entries can outlive this call; only the vector itself has to exist while it runs.
void addEtcAccessories(std::vector<Accessory>& out)
{
    // clown
    out.push_back({"etc_01", "hat", {-80, 14, 80, 92}, [](cairo_t* cr) { rainbowWig(cr); }});
    // No picture belongs to this slot: the box is empty and the callback null, so a consumer must
    // check for that before drawing.
    out.push_back({"etc_01", "fin_top", {}, nullptr});
    out.push_back({"etc_01", "face_acc", {-74, -18, -42, 14}, [](cairo_t* cr) {
                       circle(cr, -58, -2, 12);
                       // The light centre at (-61, 2) is moved up and to the left of the nose's
                       // own centre at (-58, -2), which makes the disc look like a ball.
                       fillInkR(cr, hex(0xff8080), hex(0xe01f2f), -61, 2, 13, 3);
                       gloss(cr, -62, 2, 3.5, 2.5, 0.9);
                   }});
    // pig
    out.push_back({"etc_02", "hat", {-50, 36, 50, 92}, [](cairo_t* cr) {
                       for (double x : {-24.0, 22.0}) {
                           // All corners are offsets from x, so both ears have the same shape and
                           // lean the same way; they are shifted copies, not mirror images. The
                           // pink inside is a smaller triangle within the first.
                           polygon(cr, {{x - 14, 48}, {x - 8, 86}, {x + 16, 52}});
                           fillInk(cr, hex(0xff9db5), 3);
                           polygon(cr, {{x - 7, 54}, {x - 5, 74}, {x + 8, 56}});
                           setColour(cr, hex(0xff7096));
                           cairo_fill(cr);
                       }
                   }});
    out.push_back({"etc_02", "face_acc", {-78, -22, -40, 12}, [](cairo_t* cr) {
                       ellipse(cr, -60, -5, 13, 14);
                       fillInkR(cr, hex(0xffc2d2), hex(0xff8fab), -62, -2, 15, 3);
                       // The nostrils lie 5 units above and below the snout's centre at y -5, and
                       // slightly forward of it at x -62.
                       for (double y : {0.0, -10.0}) {
                           ellipse(cr, -62, y, 2.5, 3.5);
                           setColour(cr, hex(0x9a3050));
                           cairo_fill(cr);
                       }
                   }});
    // bunny ears
    out.push_back({"etc_03", "hat", {-50, 20, 54, 140}, [](cairo_t* cr) {
                       // Each pair holds the root and tip x of one ear, so the ears lean apart.
                       // The inner leaf scales the tip by 0.95 and starts 10 higher, which leaves
                       // a white border around the pink.
                       for (auto [x0, x1] : {std::pair{-16.0, -30.0}, {12.0, 30.0}}) {
                           leaf(cr, x0, 50, x1, 136, 14);
                           fillInk(cr, grey(1.0), 3);
                           leaf(cr, x0, 60, x1 * 0.95, 126, 6);
                           setColour(cr, hex(0xffb3c8));
                           cairo_fill(cr);
                       }
                       cairo_new_path(cr);
                       // The headband is drawn after the ears to cover their roots at y 50. The
                       // same arc is stroked 10 wide in ink and then 5 wide in pink, leaving 2.5
                       // units of ink on each side.
                       cairo_arc(cr, 0, 0, 52, 0.25, kPi - 0.25);
                       strokeLine(cr, kInk, 10);
                       cairo_new_path(cr);
                       cairo_arc(cr, 0, 0, 52, 0.25, kPi - 0.25);
                       strokeLine(cr, hex(0xff6fa0), 5);
                   }});
    // frog hood
    out.push_back({"etc_04", "hat", {-64, 14, 64, 100}, [](cairo_t* cr) {
                       const Colour green = hex(0x5cc43a);
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 28, 58, 52); }, [&] { setColour(cr, green); }, 50);
                       // The eyes follow the hood because they bulge over its top: the hood ends
                       // at y 80 and the eye discs reach 76 + 16 = 92. Within an eye the order is
                       // socket, white, pupil, each smaller than the last.
                       for (double x : {-24.0, 22.0}) {
                           circle(cr, x, 76, 16);
                           fillInkR(cr, lighter(green, 0.3), green, x - 4, 80, 18);
                           circle(cr, x, 78, 10);
                           fillInk(cr, grey(1.0), 2.5);
                           // The pupils sit 2 units left of the eye's centre, so both eyes look
                           // forward.
                           circle(cr, x - 2, 78, 5);
                           setColour(cr, kInk);
                           cairo_fill(cr);
                       }
                       cairo_new_path(cr);
                       cairo_move_to(cr, -14, 60);
                       cairo_curve_to(cr, -6, 54, 6, 54, 14, 60);
                       strokeLine(cr, darker(green, 0.4), 2.5);
                   }});
    // sprout
    out.push_back({"etc_05", "hat", {-42, 40, 46, 120}, [](cairo_t* cr) {
                       // The stem is traced twice with identical points, 7 wide in ink and 3.5
                       // wide in green, which gives it a 1.75 outline on each side.
                       cairo_new_path(cr);
                       cairo_move_to(cr, -2, 50);
                       cairo_curve_to(cr, -4, 70, 4, 84, 0, 96);
                       strokeLine(cr, kInk, 7);
                       cairo_new_path(cr);
                       cairo_move_to(cr, -2, 50);
                       cairo_curve_to(cr, -4, 70, 4, 84, 0, 96);
                       strokeLine(cr, hex(0x5fa83a), 3.5);
                       leaf(cr, 0, 92, -34, 104, 10);
                       fillInkV(cr, hex(0xa6f06b), hex(0x5fa83a), 92, 110);
                       leaf(cr, 0, 92, 36, 108, 10);
                       fillInkV(cr, hex(0xa6f06b), hex(0x5fa83a), 92, 114);
                       // The flower is painted last and is centred just above (0, 92), where both
                       // leaves begin, so it hides the joint and the top of the stem.
                       star(cr, 0, 100, 9, 5, 5);
                       fillInk(cr, hex(0xffe14d), 2.5);
                   }});
    // nightcap
    out.push_back({"etc_06", "hat", {-60, 14, 110, 104}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, -50, 30);
                       cairo_curve_to(cr, -40, 90, 40, 110, 84, 62);
                       cairo_curve_to(cr, 96, 44, 92, 30, 90, 26);
                       cairo_curve_to(cr, 70, 50, 50, 40, 50, 28);
                       cairo_close_path(cr);
                       cairo_save(cr);
                       // Keeping the path after the clip lets the same outline receive the blue
                       // base. The stripes that follow start below the cap and end above it, and
                       // the clip gives them their edges.
                       cairo_clip_preserve(cr);
                       setColour(cr, hex(0x5d7fe8));
                       cairo_fill_preserve(cr);
                       for (int i = 0; i < 6; ++i) {
                           line(cr, -60 + i * 30, 0, -10 + i * 30, 110, hex(0xdfe8ff), 9);
                       }
                       cairo_restore(cr);
                       strokeLine(cr, kInk, kLine);
                       outsideHead(
                           cr, [&] { roundRect(cr, -54, 26, 108, 16, 8); },
                           [&] { setColour(cr, grey(0.98)); }, 50);
                       // The bobble is centred at (92, 24), next to the cap's drooping end at (90,
                       // 26), and has to come after the cap to cover that tip.
                       circle(cr, 92, 24, 11);
                       fillInk(cr, grey(1.0));
                   }});
    // party hat
    out.push_back({"etc_07", "hat", {-44, 36, 44, 134}, [](cairo_t* cr) {
                       polygon(cr, {{-30, 48}, {4, 120}, {32, 50}});
                       cairo_save(cr);
                       cairo_clip_preserve(cr);
                       setColour(cr, hex(0xb061ff));
                       cairo_fill_preserve(cr);
                       for (int i = 0; i < 5; ++i)
                           line(cr, -40, 52 + i * 18, 40, 66 + i * 18, hex(0xffe14d), 6);
                       cairo_restore(cr);
                       strokeLine(cr, kInk, kLine);
                       circle(cr, 4, 122, 9);
                       fillInk(cr, hex(0xff4d8d), 3);
                       // The first tuple fixes the types as two doubles and a colour, and the
                       // braces after it convert to the same type. The positions are the lower
                       // left corners of 6 by 4 flecks that lie clear of the cone on either side.
                       for (auto [x, y, c] : {std::tuple{-34.0, 80.0, hex(0x35d0ff)},
                                              {30.0, 96.0, hex(0x5fe36b)},
                                              {-26.0, 104.0, hex(0xff4d8d)}}) {
                           cairo_rectangle(cr, x, y, 6, 4);
                           setColour(cr, c);
                           cairo_fill(cr);
                       }
                   }});
}

} // namespace assetgen::fish

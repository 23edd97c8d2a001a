// Accessories of the parody and historical-headwear groups.
#include "tools/assetgen/skeletons/FishArt.h"

#include <cmath>
#include <tuple>

namespace assetgen::fish {

using namespace draw;

namespace {

// Builds two lists of fish accessories, where each entry joins a skin id, a slot name, a bounding
// box and a callback that paints the piece with cairo. Nothing is drawn while the lists are built;
// a callback paints only when it is later handed a context. The coordinates put the head around
// the origin with y growing upwards, so hats lie at positive y and neck pieces at negative y.
// Inside a callback the order of calls is the stacking order: horns, ribbons and ears come first
// so that the hat painted after them hides their roots.
constexpr double kPi = 3.14159265358979323846;
constexpr Colour kGold = hex(0xf7c331);

// Stacks brim, dome, band and shine from back to front. Brim, dome and band are all anchored at y
// 46, so moving the hat means changing each of those calls together. The brim reaches 54 units to
// either side, and the caller's box of -58 to 58 leaves 4 units for the outline.
void bowler(cairo_t* cr, Colour felt)
{
    ellipse(cr, 0, 46, 54, 9);
    fillInk(cr, felt);
    dome(cr, 0, 46, 36, 34);
    fillInkV(cr, lighter(felt, 0.2), felt, 46, 80);
    cairo_rectangle(cr, -36, 46, 72, 7);
    setColour(cr, darker(felt, 0.4));
    cairo_fill(cr);
    gloss(cr, -14, 68, 9, 5, 0.3);
}

// Fans nine tufts over the top of the head, each running from a root on a flat ellipse (40 by 24,
// centred at y 30) to a tip on a circle around the same centre. A positive spread pushes the tips
// out while the roots stay put, so a caller that raises it must also enlarge its box.
void messyHair(cairo_t* cr, Colour c, double spread)
{
    for (int i = 0; i < 9; ++i) {
        // The angles run from 0.2 to kPi - 0.2, which keeps the outermost tufts just above
        // horizontal. At i = 4 the angle is a right angle, so the root is at (0, 54) and, with
        // spread 0, the tip is at (0, 74).
        double a = 0.2 + i * (kPi - 0.4) / 8;
        // Even tufts have radius 44 and odd ones 54, which gives the ragged outline. With nine
        // tufts both end ones are even and therefore short.
        double r = 44 + (i % 2) * 10;
        leaf(cr, 40 * std::cos(a), 30 + 24 * std::sin(a), (r + spread) * std::cos(a),
             30 + (r + spread) * std::sin(a), 9);
        fillInk(cr, c, 3);
    }
}

// Draws in local coordinates with the middle of the base at the origin, so width, height and tilt
// can vary without touching the shape. The points reach h and the notches between them drop to
// 0.55 h: for w 52 and h 34 the side notches are at x -13 and 13, y 18.7.
void crown(cairo_t* cr, double x, double y, double w, double h, double tilt)
{
    cairo_save(cr);
    // The translation has to come before the rotation so that the crown turns about the middle of
    // its own base. In the other order the offset x, y would be rotated as well and the crown
    // would slide off its place.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    polygon(
        cr,
        {{-w / 2, 0}, {-w / 2, h}, {-w / 4, h * 0.55}, {0, h}, {w / 4, h * 0.55}, {w / 2, h}, {w / 2, 0}});
    fillInkV(cr, hex(0xfff1a8), kGold, 0, h, 3);
    for (double gx : {-w / 4, 0.0, w / 4}) {
        circle(cr, gx, h * 0.25, 3.2);
        // The exact comparison is sound because the middle value is the literal 0.0, not a
        // computed one. It picks the red stone for the centre and blue for the two at the sides.
        setColour(cr, gx == 0 ? hex(0xe5283a) : hex(0x35a7ff));
        cairo_fill(cr);
    }
    // Drops the translation and tilt again, so that whatever the caller draws next is back in head
    // coordinates.
    cairo_restore(cr);
}

// Lays six leaves down each side, starting 0.25 radians from the top, which leaves a gap of half a
// radian in the middle. Leaf bases sit on a circle of radius 50 and tips on one of radius 64, both
// lowered by 2.
void laurel(cairo_t* cr)
{
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 6; ++i) {
            // side mirrors the angle about the vertical: -1 gives angles below kPi / 2, so the
            // right half, and 1 gives the left half. The last leaf on the left has angle kPi / 2 +
            // 1.25, about 2.82, and its base lands near (-47, 14).
            double a = kPi / 2 + side * (0.25 + i * 0.2);
            double x = 50 * std::cos(a), y = 50 * std::sin(a) - 2;
            // The tip is turned 0.12 radians further from the top than the base, so the leaves
            // sweep down along the wreath and do not stand straight out like rays.
            double tx = 64 * std::cos(a + side * 0.12), ty = 64 * std::sin(a + side * 0.12) - 2;
            leaf(cr, x, y, tx, ty, 6);
            // The gradient range is tied to this leaf's own base height, so every leaf shows the
            // full light-to-dark change. One fixed range for the wreath would leave the upper and
            // lower leaves almost flat.
            fillInkV(cr, hex(0xffe27a), hex(0xd9a21a), y - 8, y + 8, 2.5);
        }
    }
}

} // namespace

// Appends to out and leaves what is already there, so calling it twice on the same vector gives
// every accessory twice. One skin id may own several entries, one for each slot it fills, and the
// ids are not in numerical order. The outer callbacks capture nothing, so they stay valid after
// this function returns.
void addParodyAccessories(std::vector<Accessory>& out)
{
    // the tramp
    out.push_back({"parody_01", "hat", {-58, 34, 58, 84}, [](cairo_t* cr) { bowler(cr, hex(0x24212b)); }});
    out.push_back(
        {"parody_01", "face_acc", {-60, -16, -36, 0}, [](cairo_t* cr) { moustache(cr, hex(0x1c1a20), 0); }});
    // the plumber
    out.push_back({"parody_02", "hat", {-100, 14, 100, 90}, [](cairo_t* cr) {
                       // The badge is a nested callback that draws through its own context
                       // parameter c, since it captures nothing from the callback around it. Its
                       // inner disc repeats the first red given to cap, so the two have to be
                       // changed together.
                       cap(cr, {hex(0xe0283c), hex(0xc01f30), hex(0xc01f30), -1, [](cairo_t* c) {
                                    circle(c, -20, 58, 11);
                                    fillInk(c, grey(1.0), 3);
                                    circle(c, -20, 58, 5);
                                    setColour(c, hex(0xe0283c));
                                    cairo_fill(c);
                                }});
                   }});
    out.push_back(
        {"parody_02", "face_acc", {-66, -18, -18, 8}, [](cairo_t* cr) { moustache(cr, hex(0x3a2414), 1); }});
    // the shark
    out.push_back({"parody_03", "hat", {-40, 36, 50, 130}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       // The fin's outline spans y 36 to 126, and the gradient below uses the same
                       // two numbers. If the shape grows, the gradient range and the box must
                       // follow or the colour stops changing before the edge.
                       cairo_move_to(cr, -34, 44);
                       cairo_curve_to(cr, -20, 80, 10, 110, 40, 126);
                       cairo_curve_to(cr, 30, 100, 32, 70, 44, 36);
                       cairo_close_path(cr);
                       fillInkV(cr, hex(0x9fb3c8), hex(0x62788f), 36, 126);
                       polygon(cr, {{30, 116}, {34, 104}, {38, 112}});
                       setColour(cr, hex(0x2a3646));
                       cairo_fill(cr);
                       gloss(cr, -6, 70, 5, 12, 0.3);
                   }});
    // This entry has an empty box and no callback. Code that walks the list has to test the
    // callback before calling it.
    out.push_back({"parody_03", "fin_top", {}, nullptr});
    out.push_back({"parody_03", "face_acc", {-62, -34, -20, -2}, [](cairo_t* cr) {
                       for (int i = 0; i < 4; ++i) {
                           // Teeth are 8 wide and also 8 apart, so neighbours meet at the same x,
                           // while each one sits 3 lower than the last to follow the slanting
                           // mouth. The bases start at (-54, -10) and end at (-30, -19), which
                           // puts the lowest tip at y -29.
                           double x = -54 + i * 8.0, y = -10 - i * 3.0;
                           polygon(cr, {{x - 4, y}, {x + 4, y - 1}, {x, y - 10}});
                           fillInk(cr, grey(1.0), 2);
                       }
                   }});
    // the princess
    out.push_back({"parody_05", "hat", {-40, 40, 40, 92}, [](cairo_t* cr) { crown(cr, 0, 50, 52, 34, 0); }});
    out.push_back({"parody_05", "back_acc", {-50, -70, 92, 80}, [](cairo_t* cr) {
                       // The hair is one closed shape that runs from the crown of the head round
                       // the back to a point at (70, -66) and returns along its inner edge. The
                       // path is cleared first because a leftover subpath would be filled along
                       // with it.
                       cairo_new_path(cr);
                       cairo_move_to(cr, -44, 40);
                       cairo_curve_to(cr, -20, 84, 60, 80, 70, 30);
                       cairo_curve_to(cr, 90, -10, 86, -50, 70, -66);
                       cairo_curve_to(cr, 64, -40, 50, -20, 40, -10);
                       cairo_curve_to(cr, 30, 30, -10, 50, -44, 40);
                       cairo_close_path(cr);
                       fillInkV(cr, hex(0xffe98a), hex(0xf2b53a), -66, 80);
                       // Each y is the middle of a strand, not its start. The value 20 gives a
                       // line from (60, 40) to (70, 0), so the three strands follow the fall of
                       // the hair at different heights.
                       for (double y : {20.0, 0.0, -30.0}) {
                           cairo_new_path(cr);
                           cairo_move_to(cr, 60, y + 20);
                           cairo_curve_to(cr, 76, y + 6, 74, y - 10, 70, y - 20);
                           strokeLine(cr, hex(0xd99a24), 2.5);
                       }
                   }});
    out.push_back({"parody_05", "fin_top", {}, nullptr});
    // the hockey mask
    out.push_back({"parody_07", "face_acc", {-64, -40, 4, 48}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, -30, 44);
                       cairo_curve_to(cr, -60, 40, -64, 0, -56, -20);
                       cairo_curve_to(cr, -48, -38, -20, -38, -6, -22);
                       cairo_curve_to(cr, 2, 0, 2, 30, -30, 44);
                       cairo_close_path(cr);
                       // The light centre is given separately from the outline, at (-36, 20), left
                       // of the middle of the mask. This makes the mask look rounded and lit from
                       // the front.
                       fillInkR(cr, grey(1.0), grey(0.82), -36, 20, 50);
                       ellipse(cr, -26, 14, 11, 9);
                       setColour(cr, kInk);
                       cairo_fill(cr);
                       // Only the first element spells out std::pair, which fixes the element type
                       // of the list; the plain braces after it are converted to that type.
                       // Removing the first entry means moving the type name to the next one.
                       for (auto [x, y] : {std::pair{-44.0, -10.0},
                                           {-34.0, -18.0},
                                           {-22.0, -14.0},
                                           {-48.0, 2.0},
                                           {-12.0, -2.0},
                                           {-36.0, -2.0}}) {
                           circle(cr, x, y, 2.4);
                           setColour(cr, kInk);
                           cairo_fill(cr);
                       }
                       // The two red marks are only stroked, so the mask shows through inside
                       // them. Each rises 4 units from its y, giving one mark from 34 to 38 and
                       // one from 26 to 30.
                       for (double y : {34.0, 26.0}) {
                           polygon(cr, {{-48, y}, {-42, y + 4}, {-36, y}});
                           setColour(cr, hex(0xd0283c));
                           cairo_set_line_width(cr, 2.5);
                           cairo_stroke(cr);
                       }
                   }});
    // the bat
    out.push_back({"parody_08", "hat", {-62, 10, 62, 110}, [](cairo_t* cr) {
                       const Colour cowl = hex(0x2a2a36);
                       // The ears are painted before the cowl so that the cowl covers their lower
                       // corners. For x = -24 the corners are at (-36, 60) and (-12, 62), both
                       // inside the cowl's ellipse, and only the part above it remains as an ear.
                       for (double x : {-24.0, 20.0}) {
                           polygon(cr, {{x - 12, 60}, {x - 2, 104}, {x + 12, 62}});
                           fillInk(cr, cowl, 3);
                       }
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 24, 58, 54); }, [&] { setColour(cr, cowl); }, 30);
                       cairo_save(cr);
                       // cairo_clip takes the whole current path, so anything left over from the
                       // cowl has to be cleared before the ellipse is added. The clip lasts until
                       // the matching restore, which is needed before the gloss is drawn.
                       cairo_new_path(cr);
                       ellipse(cr, 0, 24, 56, 52);
                       cairo_clip(cr);
                       ellipse(cr, -26, 14, 13, 9);
                       setColour(cr, grey(1.0));
                       cairo_fill(cr);
                       cairo_restore(cr);
                       gloss(cr, -10, 62, 12, 5, 0.25);
                   }});
    // the wizard boy: glasses, scar, scarf
    out.push_back({"parody_04", "face_acc", {-50, -6, 28, 38}, [](cairo_t* cr) {
                       // The low alpha of 0.2 keeps the lenses mostly clear, so what has been
                       // painted beneath them still shows through.
                       shades(cr, {0.85, 0.95, 1, 0.2}, hex(0x1c1a20), ShadeStyle::Round);
                   }});
    out.push_back({"parody_04", "hat", {-58, 26, 58, 86}, [](cairo_t* cr) {
                       // The hair goes down first and the scar after it, because tufts painted
                       // later could cover the scar.
                       messyHair(cr, hex(0x2a1f1a), 0);
                       polygon(cr, {{-30, 50}, {-36, 42}, {-30, 42}, {-34, 34}, {-26, 44}, {-32, 44}});
                       setColour(cr, hex(0xd0283c));
                       cairo_fill(cr);
                   }});
    out.push_back({"parody_04", "neck_acc", {-60, -92, 38, -14}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, -54, -24);
                       cairo_curve_to(cr, -40, -46, 0, -52, 30, -40);
                       cairo_line_to(cr, 24, -54);
                       cairo_curve_to(cr, -6, -62, -40, -56, -56, -36);
                       cairo_close_path(cr);
                       cairo_save(cr);
                       // The preserving forms keep the outline as the current path, so the same
                       // shape serves first as the clip and then as the fill. A plain cairo_clip
                       // would consume it and leave the fill with nothing to paint.
                       cairo_clip_preserve(cr);
                       setColour(cr, hex(0x9a1a24));
                       cairo_fill_preserve(cr);
                       // The slanted stripes deliberately run past the scarf, from y -70 up to
                       // -10, and the clip trims them to its curved edge. Each starts 14 units
                       // right of the last and leans 10 units to the right.
                       for (int i = 0; i < 8; ++i)
                           line(cr, -60 + i * 14, -70, -50 + i * 14, -10, hex(0xf2b53a), 5);
                       cairo_restore(cr);
                       strokeLine(cr, kInk, 3);
                       // The hanging end is handled as a separate shape after the first clip has
                       // been dropped; inside that clip most of it would be cut away.
                       roundRect(cr, 8, -88, 16, 40, 5);
                       cairo_save(cr);
                       cairo_clip(cr);
                       setColour(cr, hex(0x9a1a24));
                       // cairo_paint needs no path and fills the whole clip region, so the rounded
                       // rectangle becomes solid red in one call.
                       cairo_paint(cr);
                       // The clip call has emptied the path, so the four bars collect in it and
                       // are filled together afterwards. They start at y -84, -74, -64 and -54,
                       // and stick out 2 units on each side so that the clip cuts them flush with
                       // the edge.
                       for (int i = 0; i < 4; ++i)
                           cairo_rectangle(cr, 6, -84 + i * 10, 20, 4);
                       setColour(cr, hex(0xf2b53a));
                       cairo_fill(cr);
                       cairo_restore(cr);
                       // The rectangle is built again because cairo_clip used up the first one.
                       // The outline comes after the restore since half of a stroke lies outside
                       // its path: under the clip only 1.5 of the 3 units would remain.
                       roundRect(cr, 8, -88, 16, 40, 5);
                       strokeLine(cr, kInk, 3);
                   }});
    // the king of rock: quiff and gold shades
    out.push_back({"parody_06", "hat", {-80, 30, 56, 100}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, 40, 36);
                       cairo_curve_to(cr, 40, 80, 10, 96, -30, 94);
                       cairo_curve_to(cr, -60, 92, -76, 80, -76, 68);
                       // From here the outline returns along the underside of the quiff to the
                       // right temple, leaving the forehead open below the overhang. The front lip
                       // is the stretch near x -76, between y 68 and 80.
                       cairo_curve_to(cr, -64, 74, -50, 72, -40, 62);
                       cairo_curve_to(cr, -30, 50, -10, 46, 0, 52);
                       cairo_curve_to(cr, 10, 40, 30, 40, 40, 36);
                       cairo_close_path(cr);
                       fillInkV(cr, hex(0x3a3450), hex(0x15131c), 36, 96);
                       // The highlight is a new open path laid inside the finished shape. It
                       // follows the upper edge a little lower down, so it has to be redrawn by
                       // hand when that edge changes.
                       cairo_new_path(cr);
                       cairo_move_to(cr, -60, 78);
                       cairo_curve_to(cr, -30, 92, 10, 86, 26, 64);
                       strokeLine(cr, hex(0x6a6488), 2.5);
                   }});
    out.push_back({"parody_06", "face_acc", {-56, -8, 28, 36}, [](cairo_t* cr) {
                       shades(cr, hex(0xc98a1a, 0.92), kGold, ShadeStyle::Aviator);
                   }});
    out.push_back({"parody_06", "neck_acc", {-60, -62, 34, -14}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, -54, -22);
                       cairo_curve_to(cr, -40, -44, 0, -52, 28, -42);
                       cairo_line_to(cr, 30, -58);
                       cairo_curve_to(cr, 0, -52, -40, -40, -58, -40);
                       cairo_close_path(cr);
                       fillInk(cr, grey(0.98), 3);
                       // The studs share the height y -44 and are painted after the collar, which
                       // would otherwise hide them.
                       for (double x : {-40.0, -20.0, 0.0}) {
                           star(cr, x, -44, 4, 1.6, 4);
                           setColour(cr, kGold);
                           cairo_fill(cr);
                       }
                   }});
    // bling
    out.push_back(
        {"parody_09", "hat", {-40, 42, 34, 96}, [](cairo_t* cr) { crown(cr, -4, 50, 44, 30, 0.22); }});
    out.push_back({"parody_09", "face_acc", {-56, -6, 28, 36}, [](cairo_t* cr) {
                       shades(cr, hex(0x1c1a24), grey(0.98), ShadeStyle::Square);
                       // The sparkle is painted after the glasses so that it lies on the front
                       // lens.
                       star(cr, -40, 24, 5, 1.5, 4);
                       setColour(cr, grey(1.0));
                       cairo_fill(cr);
                   }});
    out.push_back({"parody_09", "neck_acc", {-56, -92, 30, -18}, [](cairo_t* cr) {
                       // necklace passes in the point where the pendant belongs. All offsets below
                       // are relative to it, so the disc and its sign move together if the chain
                       // changes; the disc hangs with its centre 8 units lower.
                       necklace(cr, kGold, 7, [](cairo_t* c, double x, double y) {
                           circle(c, x, y - 8, 15);
                           fillInkR(c, hex(0xfff1a8), kGold, x - 4, y - 4, 16, 3);
                           // a dollar sign in strokes
                           cairo_new_path(c);
                           cairo_move_to(c, x + 6, y - 2);
                           cairo_curve_to(c, x + 2, y + 2, x - 7, y + 1, x - 6, y - 4);
                           cairo_curve_to(c, x - 5, y - 9, x + 6, y - 7, x + 6, y - 12);
                           cairo_curve_to(c, x + 6, y - 17, x - 3, y - 18, x - 7, y - 14);
                           strokeLine(c, darker(kGold, 0.45), 2.6);
                           // The bar runs from y + 3 to y - 19, which is 11 units either side of
                           // the disc's centre at y - 8. That is longer than the curved stroke but
                           // still inside the radius of 15.
                           line(c, x, y + 3, x, y - 19, darker(kGold, 0.45), 2.2);
                       });
                   }});
    // the genius: wild white hair, moustache
    out.push_back({"parody_10", "back_acc", {-60, -20, 96, 104}, [](cairo_t* cr) {
                       // Every puff is filled and inked before the next, so each one overlaps the
                       // outline of the one before it and the order of the list decides which
                       // edges stay visible. The list runs from the front over the top and down
                       // the back.
                       for (auto [x, y, r] : {std::tuple{-34.0, 52.0, 16.0},
                                              {-10.0, 66.0, 19.0},
                                              {18.0, 68.0, 20.0},
                                              {44.0, 56.0, 20.0},
                                              {62.0, 36.0, 18.0},
                                              {66.0, 12.0, 16.0},
                                              {60.0, -8.0, 13.0}}) {
                           circle(cr, x, y, r);
                           fillInk(cr, grey(0.96), 3);
                       }
                       for (auto [x0, y0, x1, y1] : {std::tuple{-40.0, 62.0, -56.0, 80.0},
                                                     {10.0, 84.0, 8.0, 100.0},
                                                     {50.0, 72.0, 66.0, 92.0},
                                                     {78.0, 30.0, 94.0, 40.0}}) {
                           // A loose strand is the same line drawn twice: 6 wide in ink, then 3
                           // wide in near-white, which leaves 1.5 units of ink along each side.
                           line(cr, x0, y0, x1, y1, kInk, 6);
                           line(cr, x0, y0, x1, y1, grey(0.96), 3);
                       }
                   }});
    out.push_back({"parody_10", "fin_top", {}, nullptr});
    out.push_back(
        {"parody_10", "face_acc", {-66, -18, -18, 8}, [](cairo_t* cr) { moustache(cr, grey(0.94), 1); }});
}

// Appends one block of entries per figure and never clears out, so it can follow other functions
// that fill the same vector, but a second call on it would repeat everything. The order of the
// blocks does not follow the numbers in the ids.
void addHistoryAccessories(std::vector<Accessory>& out)
{
    // the emperor's bicorne
    out.push_back(
        {"history_02", "hat", {-86, 30, 86, 100}, [](cairo_t* cr) {
             cairo_new_path(cr);
             cairo_move_to(cr, -82, 50);
             // The control points at y 112 lie above the hat itself. The curve peaks halfway at
             // 0.25 * 50 + 0.75 * 112 = 96.5, which is why the gradient and the box can both stop
             // at 100.
             cairo_curve_to(cr, -50, 112, 50, 112, 82, 50);
             cairo_curve_to(cr, 40, 60, -40, 60, -82, 50);
             cairo_close_path(cr);
             fillInkV(cr, hex(0x34303e), hex(0x15131a), 50, 100);
             cairo_new_path(cr);
             cairo_move_to(cr, -74, 54);
             cairo_curve_to(cr, -40, 64, 40, 64, 74, 54);
             strokeLine(cr, kGold, 3);
             // The cockade is built from the largest disc to the smallest, because a big disc
             // painted later would hide the ones inside it. Only the disc of radius 13 gets an ink
             // width; the others pass 0.
             for (auto [r, c] : {std::pair{13.0, hex(0x2456d6)}, {9.0, grey(1.0)}, {5.0, hex(0xe0283c)}}) {
                 circle(cr, -30, 74, r);
                 fillInk(cr, c, r == 13.0 ? 3 : 0);
             }
         }});
    // the ninja
    out.push_back({"history_03", "hat", {-60, 0, 110, 90}, [](cairo_t* cr) {
                       // Both ribbon tails share one shape: dy shifts it down and len sets how far
                       // it reaches. The first ends at x 44 + 100 * 0.6 = 104 and the second at
                       // 94.4. They are drawn before the hood so that it covers the knot at x 44.
                       for (auto [dy, len] : {std::pair{0.0, 100.0}, {-14.0, 84.0}}) {
                           cairo_new_path(cr);
                           cairo_move_to(cr, 44, 48 + dy);
                           cairo_curve_to(cr, 70, 60 + dy, 80, 30 + dy, 44 + len * 0.6, 20 + dy);
                           cairo_line_to(cr, 44 + len * 0.6 - 4, 10 + dy);
                           cairo_curve_to(cr, 70, 20 + dy, 66, 44 + dy, 44, 38 + dy);
                           cairo_close_path(cr);
                           fillInk(cr, hex(0xd0283c), 3);
                       }
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 20, 58, 64); }, [&] { setColour(cr, hex(0x25222e)); },
                           40);
                       cairo_save(cr);
                       cairo_new_path(cr);
                       // This ellipse is 2 units smaller each way than the hood's, so the red band
                       // is cut off before it reaches the hood's edge.
                       ellipse(cr, 0, 20, 56, 62);
                       cairo_clip(cr);
                       cairo_new_path(cr);
                       // With y growing upwards the arc from 0.2 to kPi - 0.2 passes over the top
                       // of the head and stops just short of horizontal on both sides. The band
                       // follows the head at radius 50, not the larger curve of the hood.
                       cairo_arc(cr, 0, 0, 50, 0.2, kPi - 0.2);
                       strokeLine(cr, hex(0xd0283c), 9);
                       cairo_restore(cr);
                   }});
    out.push_back({"history_03", "face_acc", {-62, -44, 28, 6}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, -58, 2);
                       cairo_curve_to(cr, -30, 0, 0, -2, 24, -6);
                       cairo_curve_to(cr, 20, -30, 0, -42, -30, -38);
                       cairo_curve_to(cr, -52, -32, -60, -14, -58, 2);
                       cairo_close_path(cr);
                       fillInkV(cr, hex(0x34303e), hex(0x1c1a24), -40, 2);
                   }});
    // laurel wreath
    out.push_back({"history_04", "hat", {-70, 10, 70, 74}, [](cairo_t* cr) { laurel(cr); }});
    // topknot with headband
    out.push_back({"history_05", "hat", {-58, 20, 58, 110}, [](cairo_t* cr) {
                       // The knot spans y 70 to 102, and the hair cap painted last has its top at
                       // 12 + 58 = 70, so the two just meet. Moving one without the other opens a
                       // gap or buries the knot.
                       circle(cr, 0, 86, 16);
                       fillInkR(cr, hex(0x3a3444), hex(0x15131a), -4, 90, 18);
                       line(cr, -26, 90, 26, 82, kInk, 7);
                       line(cr, -26, 90, 26, 82, hex(0x5fd3a0), 3.5);
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 12, 56, 58); }, [&] { setColour(cr, hex(0x1c1a24)); },
                           50);
                   }});
    // viking
    out.push_back({"history_06", "hat", {-96, 14, 96, 104}, [](cairo_t* cr) {
                       // Multiplying every x by side draws the right horn from the same numbers as
                       // the left. The horns precede the helmet, whose ellipse covers their lower
                       // root at x 40, y 52.
                       for (int side = -1; side <= 1; side += 2) {
                           cairo_new_path(cr);
                           cairo_move_to(cr, side * 40, 52);
                           cairo_curve_to(cr, side * 70, 56, side * 90, 76, side * 84, 102);
                           cairo_curve_to(cr, side * 74, 84, side * 60, 72, side * 44, 70);
                           cairo_close_path(cr);
                           fillInkV(cr, hex(0xfff6dc), hex(0xd9c89a), 52, 102);
                       }
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 30, 54, 52); },
                           [&] {
                               // The gradient starts at y 82, the top of the helmet's ellipse (30
                               // + 52), and darkens downwards to y 20.
                               cairo_pattern_t* p = cairo_pattern_create_linear(0, 82, 0, 20);
                               cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.86, 0.9);
                               cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.57, 0.63);
                               cairo_set_source(cr, p);
                               // cairo_set_source takes its own reference, so the local one can be
                               // released at once. Without this call the pattern would leak each
                               // time the hat is drawn.
                               cairo_pattern_destroy(p);
                           },
                           48);
                       line(cr, 0, 82, 0, 46, hex(0x7a6a4a), 5);
                       roundRect(cr, -52, 40, 104, 8, 4);
                       fillInk(cr, hex(0x9a7a4a), 3);
                       gloss(cr, -18, 66, 9, 5, 0.55);
                   }});
    // conical leaf hat
    out.push_back({"history_07", "hat", {-92, -24, 92, 98}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_move_to(cr, -42, 46);
                       cairo_curve_to(cr, -50, 0, -40, -20, -34, -20);
                       strokeLine(cr, hex(0xd9a86a), 2);
                       polygon(cr, {{-88, 44}, {0, 94}, {88, 44}});
                       fillInkV(cr, hex(0xf4dc9a), hex(0xc9a45a), 44, 94);
                       for (int i = 1; i < 4; ++i)
                           line(cr, -88 + i * 22, 44 + i * 12.5, 88 - i * 22, 44 + i * 12.5, hex(0xb08a44),
                                1.6);
                   }});
    // the scholar's gat
    out.push_back({"history_08", "hat", {-96, -44, 96, 110}, [](cairo_t* cr) {
                       // The beads hang from y 40 down to -32 and swing up to 4 units sideways
                       // with the sine. They come before the brim because its alpha of 0.62 lets
                       // the top bead show through.
                       for (int i = 0; i < 9; ++i) {
                           circle(cr, -36 + std::sin(i * 0.4) * 4, 40 - i * 9, 3.4);
                           fillInk(cr, hex(0x8a5a34), 1.5);
                       }
                       ellipse(cr, 0, 52, 92, 14);
                       fillInk(cr, {0.12, 0.11, 0.15, 0.62}, 3);
                       roundRect(cr, -28, 52, 56, 50, 8);
                       fillInkV(cr, {0.2, 0.19, 0.24, 0.9}, {0.1, 0.09, 0.12, 0.9}, 52, 102);
                       // The band lies on the crown's lower part, with the same left edge and
                       // width as the crown, so all three calls need the same x values when the
                       // hat is resized.
                       cairo_rectangle(cr, -28, 54, 56, 7);
                       setColour(cr, hex(0x0c0b10));
                       cairo_fill(cr);
                   }});
    // the detective: deerstalker and pipe
    out.push_back({"history_09", "hat", {-76, 20, 76, 90}, [](cairo_t* cr) {
                       const Colour tweed = hex(0xa0764a);
                       // The side flaps are painted before the cap, which then overlaps their
                       // inner ends, so they seem to come out from under it.
                       ellipse(cr, -50, 42, 22, 7);
                       fillInk(cr, tweed);
                       ellipse(cr, 50, 42, 22, 7);
                       fillInk(cr, tweed);
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 34, 50, 48); },
                           [&] {
                               // Paints a small 12 by 12 tile and repeats it as the fabric. Two
                               // dark 6 by 6 squares sit on opposite corners over the plain tweed,
                               // so the repeated tile forms an even chequer.
                               cairo_surface_t* tile =
                                   cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 12);
                               cairo_t* t = cairo_create(tile);
                               cairo_set_source_rgb(t, tweed.r, tweed.g, tweed.b);
                               cairo_paint(t);
                               cairo_set_source_rgba(t, 0.35, 0.22, 0.12, 0.55);
                               cairo_rectangle(t, 0, 0, 6, 6);
                               cairo_rectangle(t, 6, 6, 6, 6);
                               cairo_fill(t);
                               // The tile's context is finished with before the tile is used as a
                               // source. The pattern then holds the surface and cr holds the
                               // pattern, so all three local references can be released here
                               // without ending the fill's source early.
                               cairo_destroy(t);
                               cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
                               // Repeat has to be set explicitly: by default a surface pattern is
                               // transparent outside its own area, and only one tile near the
                               // origin would be coloured.
                               cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
                               cairo_set_source(cr, p);
                               cairo_pattern_destroy(p);
                               cairo_surface_destroy(tile);
                           },
                           48);
                       // The button's centre at y 82 is the top of the cap's ellipse, 34 + 48.
                       circle(cr, 0, 82, 6);
                       fillInk(cr, darker(tweed, 0.3), 2.5);
                   }});
    out.push_back({"history_09", "face_acc", {-92, -44, -36, -4}, [](cairo_t* cr) {
                       // The stem's curve is laid out twice, once for an ink stroke 7 wide and
                       // once for a brown one of 3.5, which leaves 1.75 units of ink on each side.
                       // Both copies must keep the same points.
                       cairo_new_path(cr);
                       cairo_move_to(cr, -46, -14);
                       cairo_curve_to(cr, -56, -18, -66, -22, -70, -28);
                       strokeLine(cr, kInk, 7);
                       cairo_new_path(cr);
                       cairo_move_to(cr, -46, -14);
                       cairo_curve_to(cr, -56, -18, -66, -22, -70, -28);
                       strokeLine(cr, hex(0x3a2414), 3.5);
                       roundRect(cr, -86, -40, 18, 24, 6);
                       fillInkV(cr, hex(0x8a5a34), hex(0x5a3414), -40, -16, 3);
                       // The dark opening is centred on the bowl's top edge: the bowl spans x -86
                       // to -68, so its middle is -77, and its top is at -40 + 24 = -16.
                       ellipse(cr, -77, -16, 8, 3);
                       setColour(cr, hex(0x2a1a0a));
                       cairo_fill(cr);
                   }});
    // the queen of the Nile
    out.push_back({"history_10", "hat", {-62, 20, 62, 100}, [](cairo_t* cr) {
                       outsideHead(
                           cr, [&] { ellipse(cr, 4, 30, 58, 52); },
                           [&] {
                               cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, 84);
                               for (int i = 0; i < 10; ++i) {
                                   // Each band sets the same colour at its start and its end.
                                   // Neighbours therefore put two different colours at one offset,
                                   // which gives a hard edge where single stops would blend. Over
                                   // the 64 units of the gradient a band is 6.4 high; band 1 is
                                   // blue from y 26.4 to 32.8.
                                   double a = i / 10.0, b = (i + 1) / 10.0;
                                   Colour c = i % 2 ? hex(0x1f5fbf) : kGold;
                                   cairo_pattern_add_color_stop_rgb(p, a, c.r, c.g, c.b);
                                   cairo_pattern_add_color_stop_rgb(p, b, c.r, c.g, c.b);
                               }
                               cairo_set_source(cr, p);
                               cairo_pattern_destroy(p);
                           },
                           48);
                       cairo_new_path(cr);
                       cairo_move_to(cr, -44, 52);
                       cairo_curve_to(cr, -52, 60, -52, 78, -42, 84);
                       cairo_curve_to(cr, -36, 78, -40, 64, -38, 56);
                       cairo_close_path(cr);
                       fillInk(cr, kGold, 3);
                       circle(cr, -44, 80, 3);
                       setColour(cr, hex(0xe0283c));
                       cairo_fill(cr);
                   }});
    out.push_back({"history_10", "back_acc", {-20, -74, 90, 60}, [](cairo_t* cr) {
                       polygon(cr, {{0, 50}, {56, 40}, {82, -70}, {40, -66}});
                       cairo_save(cr);
                       cairo_clip_preserve(cr);
                       setColour(cr, kGold);
                       cairo_fill_preserve(cr);
                       // Bands 8 high start every 16 units, from y 40 down to -72, so they cover
                       // the slanted cloth to its lower corner at y -70. They are wider than the
                       // cloth and rely on the clip for their side edges.
                       for (int i = 0; i < 8; ++i) {
                           cairo_rectangle(cr, -10, 40 - i * 16, 100, 8);
                       }
                       setColour(cr, hex(0x1f5fbf));
                       cairo_fill(cr);
                       cairo_restore(cr);
                       strokeLine(cr, kInk, kLine);
                   }});
    out.push_back({"history_10", "fin_top", {}, nullptr});
    // the king's winged hat
    out.push_back({"history_01", "hat", {-60, 28, 98, 124}, [](cairo_t* cr) {
                       // The wings stand behind the hat, so they are painted first and its rounded
                       // body hides the lower part of the nearer one. The second wing overlaps the
                       // outline of the first.
                       for (auto [x, y] : {std::pair{40.0, 96.0}, {64.0, 104.0}}) {
                           ellipse(cr, x, y, 16, 22);
                           fillInk(cr, hex(0x24212b), 3);
                       }
                       outsideHead(
                           cr, [&] { roundRect(cr, -44, 30, 88, 70, 30); },
                           [&] { setColour(cr, hex(0x2e2a38)); }, 48);
                       // The band is 2 units wider on each side at the top than at the bottom, and
                       // it is painted over the body so that it reads as a fold around it.
                       polygon(cr, {{-40, 40}, {40, 40}, {42, 52}, {-42, 52}});
                       fillInk(cr, hex(0x1c1a22), 3);
                       circle(cr, -14, 74, 8);
                       fillInkR(cr, hex(0xfff1a8), kGold, -16, 76, 9, 2.5);
                   }});
}

} // namespace assetgen::fish

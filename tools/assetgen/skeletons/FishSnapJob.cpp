// Accessories of the snapback and work-hat groups.
#include "tools/assetgen/skeletons/FishArt.h"

#include <cmath>
#include <tuple>

namespace assetgen::fish {

using namespace draw;

namespace {

// Drawing area shared by the plain snapback caps, given as left, bottom, right, top with y growing
// upward. An entry whose art needs other limits spells out its own: snapback_02 lowers the bottom
// from 14 to 4 because its headphone cup reaches down to y = 8, and snapback_09 raises the top to
// 100 for ears that peak at 94.
constexpr Box kCapBox{-100, 14, 100, 90};
constexpr Colour kGold = hex(0xf7c331);

// Hands necklace a callback that draws the pendant at the x and y it receives, so disc and star
// are placed relative to that point. The star is filled second, since the disc of radius 11 would
// otherwise cover its tips at radius 6.
void goldChainWithMedal(cairo_t* cr)
{
    necklace(cr, kGold, 5, [](cairo_t* c, double x, double y) {
        circle(c, x, y, 11);
        fillInkR(c, hex(0xfff1a8), kGold, x - 3, y + 3, 12, 3);
        star(c, x, y, 6, 2.6, 5);
        setColour(c, darker(kGold, 0.3));
        cairo_fill(c);
    });
}

// Draws one of two poses: worn over the head with a single cup on the right, or lying round the
// neck with a cup at either end. In both, the band is stroked twice along the same curve and the
// cups come last, so that they cover the band ends they sit on.
void headphones(cairo_t* cr, Colour band, Colour cup, bool onHead)
{
    if (onHead) {
        cairo_new_path(cr);
        // The arc starts at 0.15 radians, near (57, 30), which falls inside the cup spanning x 46
        // to 66 and y 8 to 42. Moving one without the other would expose the end of the band.
        cairo_arc(cr, 4, 22, 54, 0.15, 2.9);
        // The wide dark stroke lies under the coloured one: 12 against 7 leaves an edge of 2.5 on
        // either side. The path is rebuilt with the same numbers before the second stroke, so both
        // arcs have to be changed together.
        strokeLine(cr, kInk, 12);
        cairo_new_path(cr);
        cairo_arc(cr, 4, 22, 54, 0.15, 2.9);
        strokeLine(cr, band, 7);
        roundRect(cr, 46, 8, 20, 34, 8);
        fillInkV(cr, lighter(cup, 0.2), darker(cup, 0.2), 8, 42);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, -44, -30);
        cairo_curve_to(cr, -30, -56, 10, -60, 30, -42);
        strokeLine(cr, kInk, 11);
        cairo_new_path(cr);
        cairo_move_to(cr, -44, -30);
        cairo_curve_to(cr, -30, -56, 10, -60, 30, -42);
        strokeLine(cr, band, 6);
        ellipse(cr, -44, -30, 11, 14);
        // The last two numbers are the cup's vertical extent, worked out by hand from its ellipse:
        // centre -30 and radius 14 give -44 to -16. They need updating when the cup moves.
        fillInkV(cr, lighter(cup, 0.2), darker(cup, 0.2), -44, -16);
        ellipse(cr, 30, -42, 10, 13);
        fillInkV(cr, lighter(cup, 0.2), darker(cup, 0.2), -55, -29);
    }
}

// Builds the cloth as one closed outline hanging to a point at (-30, -74), then adds the optional
// dots and the knot on top. Three neck accessories share it and give it the same box; the knot
// reaches x = 34, which leaves 4 units before the right edge at 38.
void bandana(cairo_t* cr, Colour cloth, bool dots)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -52, -20);
    cairo_curve_to(cr, -34, -34, 0, -40, 26, -34);
    cairo_line_to(cr, 20, -44);
    cairo_curve_to(cr, -4, -52, -22, -62, -30, -74);
    cairo_curve_to(cr, -38, -56, -46, -42, -52, -20);
    cairo_close_path(cr);
    fillInkV(cr, lighter(cloth, 0.15), darker(cloth, 0.15), -74, -20);
    if (dots) {
        // The first entry names its type and the other braces are converted to it, so its literals
        // decide the type of x and y. Writing -36 instead of -36.0 there would make x an int for
        // the whole list.
        for (auto [x, y] :
             {std::pair{-36.0, -40.0}, {-14.0, -44.0}, {-30.0, -58.0}, {4.0, -40.0}, {-42.0, -28.0}}) {
            circle(cr, x, y, 2.6);
            setColour(cr, grey(1.0));
            cairo_fill(cr);
        }
    }
    // the knot at the back
    circle(cr, 28, -38, 6);
    fillInk(cr, cloth, 2.5);
}

// Draws a strip of six flame tongues cut to the same ellipse that camoSpots uses. The save and
// restore pair removes the clip again; a clip can otherwise only shrink, and it would cut whatever
// is drawn next on this context.
void flameLogo(cairo_t* cr)
{
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, 0, 36, 45, 40);
    // cairo_clip uses up the current path, so the flames begin with an empty one. The ellipse
    // spans x -45 to 45, which trims the strip's ends at -46 and 50 to the curve.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -46, 36);
    for (int i = 0; i < 6; ++i) {
        // Tongues are 16 wide and their tips alternate between y = 64 and 56. For i = 1, x is -30:
        // the curve rises from (-30, 42) to (-26, 56) and falls to (-14, 42). The last tongue ends
        // at x = 50, where the closing line down to y = 30 begins.
        double x = -46 + i * 16;
        cairo_curve_to(cr, x + 2, 50, x + 6, 54, x + 4, 64 - (i % 2) * 8);
        cairo_curve_to(cr, x + 10, 54, x + 14, 48, x + 16, 42);
    }
    cairo_line_to(cr, 50, 30);
    cairo_line_to(cr, -46, 30);
    cairo_close_path(cr);
    fillInk(cr, hex(0xffb020), 2.5);
    cairo_restore(cr);
}

void boltLogo(cairo_t* cr)
{
    polygon(cr, {{-24, 68}, {-34, 52}, {-26, 52}, {-32, 40}, {-16, 58}, {-24, 58}, {-18, 68}});
    fillInk(cr, hex(0xffe14d), 2.5);
}

void starLogo(cairo_t* cr)
{
    star(cr, -22, 56, 11, 5, 5);
    fillInk(cr, kGold, 2.5);
}

void crownLogo(cairo_t* cr)
{
    // A flat base at y = 48 and three points at 62, 64 and 62 with dips to 55, mirrored about x =
    // -22, the same column starLogo is centred on.
    polygon(cr, {{-34, 48}, {-34, 62}, {-28, 55}, {-22, 64}, {-16, 55}, {-10, 62}, {-10, 48}});
    fillInk(cr, kGold, 2.5);
}

// Scatters flat spots without outlines, clipped so that one near the rim, such as the spot at (8,
// 68), cannot spill past it. A spot is 0.6 times as tall as it is wide: rx 10 gives ry 6.
void camoSpots(cairo_t* cr)
{
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, 0, 36, 45, 40);
    cairo_clip(cr);
    for (auto [x, y, rx, c] : {std::tuple{-26.0, 60.0, 10.0, hex(0x4a5a2a)},
                               {8.0, 68.0, 12.0, hex(0x8a7a4a)},
                               {22.0, 50.0, 9.0, hex(0x3a3a24)},
                               {-8.0, 48.0, 8.0, hex(0x8a7a4a)},
                               {-36.0, 44.0, 7.0, hex(0x3a3a24)}}) {
        ellipse(cr, x, y, rx, rx * 0.6);
        setColour(cr, c);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Draws two ears, an outlined triangle with a smaller pink one inside it. For x = -26 the outer
// corners are (-39, 62), (-24, 94) and (-11, 64). The caller paints the cap afterwards, which
// hides the bases where the two overlap.
void catEars(cairo_t* cr, Colour c)
{
    for (double x : {-26.0, 22.0}) {
        polygon(cr, {{x - 13, 62}, {x + 2, 94}, {x + 15, 64}});
        fillInk(cr, c, 3);
        polygon(cr, {{x - 6, 66}, {x + 2, 84}, {x + 9, 67}});
        setColour(cr, hex(0xffd0e0));
        cairo_fill(cr);
    }
}

// The head covers y - 6 to y + 10 and the handle y - 18 to y - 2, so they overlap by 4 and the
// head, drawn second, hides the joint.
void micPendant(cairo_t* cr, double x, double y)
{
    roundRect(cr, x - 4, y - 18, 8, 16, 3);
    fillInk(cr, grey(0.3), 2.5);
    circle(cr, x, y + 2, 8);
    fillInkR(cr, grey(0.95), grey(0.55), x - 2, y + 4, 9, 2.5);
}

// Peaked uniform cap: a band hugging the head, a flat top, a visor.
void peakedCap(cairo_t* cr, Colour crown, Colour band, Colour visor,
               const std::function<void(cairo_t*)>& badge)
{
    // The visor goes first so that the band, which starts at x = -46, covers its inner part and
    // leaves the stretch from -76 to -46 sticking out in front.
    ellipse(cr, -50, 46, 26, 7);
    fillInk(cr, visor);
    // outsideHead takes one callback that lays down the path and one that sets the source. Neither
    // of them fills, so the painting itself is left to the helper.
    outsideHead(
        cr, [&] { roundRect(cr, -46, 30, 92, 30, 6); }, [&] { setColour(cr, band); });
    ellipse(cr, 0, 64, 56, 14);
    fillInkV(cr, lighter(crown, 0.2), darker(crown, 0.1), 50, 78);
    gloss(cr, -20, 68, 14, 4, 0.35);
    // Calling an empty std::function throws, so a cap without a badge depends on this test.
    if (badge) badge(cr);
}

// Layers brim, shell, ridge and highlight from back to front. The miner's hat calls this first and
// paints its lamp over the result.
void hardHat(cairo_t* cr, Colour shell)
{
    ellipse(cr, 0, 40, 66, 9);
    fillInkV(cr, lighter(shell, 0.1), darker(shell, 0.2), 31, 49);
    outsideHead(
        cr, [&] { ellipse(cr, 0, 38, 52, 44); },
        [&] {
            cairo_pattern_t* p = cairo_pattern_create_radial(-16, 70, 4, 0, 50, 60);
            Colour a = lighter(shell, 0.35), b = darker(shell, 0.1);
            cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
            cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
            cairo_set_source(cr, p);
            // cairo_set_source takes its own reference, so the pattern can be released here and
            // still serve a fill that happens after this callback returns.
            cairo_pattern_destroy(p);
        },
        48);
    cairo_new_path(cr);
    cairo_move_to(cr, -30, 70);
    // The control points at y = 84 pull the ridge up to 80.5 at its middle, (70 + 3 * 84 + 3 * 84
    // + 70) / 8, just under the shell's top at 82.
    cairo_curve_to(cr, -10, 84, 10, 84, 30, 70);
    strokeLine(cr, darker(shell, 0.25), 5);
    gloss(cr, -26, 62, 9, 5, 0.5);
}

} // namespace

// Appends the entries for snapback_01 to snapback_10 to the caller's list without clearing it. An
// entry joins a name and a place such as hat or neck_acc with a box and a drawing callback. The
// callbacks capture nothing, so they stay valid after this function returns.
void addSnapAccessories(std::vector<Accessory>& out)
{
    out.push_back({"snapback_01", "hat", kCapBox, [](cairo_t* cr) {
                       cap(cr, {hex(0x2b2b33), kGold, kGold, -1, starLogo});
                   }});
    out.push_back({"snapback_01", "neck_acc", {-56, -72, 30, -18}, goldChainWithMedal});

    out.push_back({"snapback_02", "hat", {-100, 4, 100, 90}, [](cairo_t* cr) {
                       cap(cr, {hex(0x2456d6), grey(0.96), grey(0.96), +1, nullptr});
                       // Painted after the cap so that the headband crosses over it.
                       headphones(cr, hex(0x2b2b33), hex(0xff4d6d), true);
                   }});

    out.push_back({"snapback_03", "hat", kCapBox, [](cairo_t* cr) {
                       cap(cr, {hex(0xe0312b), hex(0x2b2b33), hex(0x2b2b33), -1, flameLogo});
                   }});
    out.push_back({"snapback_03", "face_acc", {-56, -8, 28, 36}, [](cairo_t* cr) {
                       shades(cr, hex(0x1c1c24), hex(0x3a3a44), ShadeStyle::Aviator);
                   }});

    out.push_back({"snapback_04", "hat", {-100, 14, 60, 98}, [](cairo_t* cr) {
                       cap(cr, {hex(0x2aa84a), hex(0x1a7a34), hex(0xffe14d), 0, boltLogo});
                   }});
    out.push_back({"snapback_04", "neck_acc", {-58, -80, 38, -14}, [](cairo_t* cr) {
                       bandana(cr, hex(0xd7263d), true);
                   }});

    out.push_back({"snapback_05", "hat", kCapBox, [](cairo_t* cr) {
                       cap(cr, {hex(0x7b3fe4), hex(0xffd23f), hex(0xffd23f), -1, nullptr});
                   }});
    out.push_back({"snapback_05", "face_acc", {-56, -14, 28, 42}, [](cairo_t* cr) {
                       shades(cr, hex(0xff5fa2, 0.92), hex(0xffffff), ShadeStyle::Star);
                   }});

    out.push_back({"snapback_06", "hat", kCapBox, [](cairo_t* cr) {
                       cap(cr, {grey(0.97), hex(0xd92b2b), hex(0xd92b2b), -1, [](cairo_t* c) {
                                    circle(c, -22, 56, 9);
                                    fillInk(c, hex(0xd92b2b), 2.5);
                                }});
                   }});
    out.push_back({"snapback_06", "neck_acc", {-60, -62, 46, -12}, [](cairo_t* cr) {
                       headphones(cr, hex(0x2b2b33), hex(0x35d0ff), false);
                   }});

    out.push_back({"snapback_07", "hat", kCapBox, [](cairo_t* cr) {
                       cap(cr, {hex(0xffc21a), hex(0x2b2b33), hex(0x2b2b33), +1, nullptr});
                   }});
    out.push_back({"snapback_07", "face_acc", {-56, -8, 28, 36}, [](cairo_t* cr) {
                       shades(cr, hex(0x2b2b33), grey(0.98), ShadeStyle::Shutter);
                   }});

    out.push_back({"snapback_08", "hat", kCapBox, [](cairo_t* cr) {
                       cap(cr, {hex(0x6f7a3c), hex(0x4a5a2a), hex(0x4a5a2a), -1, camoSpots});
                   }});
    out.push_back(
        {"snapback_08", "face_acc", {-64, -40, 20, 8}, [](cairo_t* cr) {
             // a bandana over the snout
             cairo_new_path(cr);
             cairo_move_to(cr, -58, 2);
             cairo_curve_to(cr, -40, 6, -10, 4, 12, -2);
             cairo_line_to(cr, -6, -26);
             cairo_curve_to(cr, -22, -34, -40, -36, -52, -30);
             cairo_curve_to(cr, -60, -20, -62, -8, -58, 2);
             cairo_close_path(cr);
             // The gradient limits come from the control points: a Bezier curve stays within the
             // hull of its points, and here those run from y = -36 to 6.
             fillInkV(cr, hex(0x3a3a44), hex(0x1f1f26), -36, 6);
             for (auto [x, y] : {std::pair{-44.0, -8.0}, {-26.0, -14.0}, {-36.0, -24.0}, {-10.0, -8.0}}) {
                 star(cr, x, y, 3.5, 1.5, 4);
                 setColour(cr, grey(0.95));
                 cairo_fill(cr);
             }
         }});

    out.push_back({"snapback_09", "hat", {-100, 14, 100, 100}, [](cairo_t* cr) {
                       // The ears come before the cap; in the other order their outlined bases
                       // would lie on top of it.
                       catEars(cr, hex(0xff7fb0));
                       cap(cr, {hex(0xff7fb0), grey(0.98), grey(0.98), -1, nullptr});
                   }});
    out.push_back({"snapback_09", "face_acc", {-56, -10, 28, 40}, [](cairo_t* cr) {
                       shades(cr, hex(0xe5173f, 0.9), hex(0xffffff), ShadeStyle::Heart);
                   }});

    out.push_back({"snapback_10", "hat", kCapBox, [](cairo_t* cr) {
                       cap(cr, {hex(0x10b5a8), hex(0x2b2b33), kGold, +1, crownLogo});
                   }});
    out.push_back({"snapback_10", "neck_acc", {-56, -84, 30, -18}, [](cairo_t* cr) {
                       // The pendant is lowered by 4 and its handle hangs 18 below its own origin,
                       // so it reaches 22 under the chain's point against 11 for the round medal.
                       // The box therefore goes down to -84 instead of -72.
                       necklace(cr, kGold, 6,
                                [](cairo_t* c, double x, double y) { micPendant(c, x, y - 4); });
                   }});
}

// Appends the entries for job_01 to job_10 in the same form as addSnapAccessories. Hats are drawn
// in place unless peakedCap or hardHat supplies the shape, and layers go from back to front, so
// the order of calls within a callback matters.
void addJobAccessories(std::vector<Accessory>& out)
{
    // police
    out.push_back({"job_01", "hat", {-80, 20, 60, 84}, [](cairo_t* cr) {
                       peakedCap(cr, hex(0x1d2b5a), hex(0x15204a), hex(0x15151c), [](cairo_t* c) {
                           polygon(c, {{-28, 54}, {-36, 50}, {-36, 40}, {-28, 34}, {-20, 40}, {-20, 50}});
                           fillInkV(c, hex(0xfff1a8), kGold, 34, 54, 2.5);
                       });
                   }});
    // builder
    out.push_back({"job_02", "hat", {-70, 28, 70, 86}, [](cairo_t* cr) { hardHat(cr, hex(0xffc812)); }});
    // miner with a lamp
    out.push_back({"job_03", "hat", {-96, 28, 70, 90}, [](cairo_t* cr) {
                       hardHat(cr, hex(0xf2f2f2));
                       // The halo lies between hat and lamp; painted later, it would wash over the
                       // lamp's case and lens.
                       glow(cr, -50, 60, 38, {1, 0.95, 0.6, 0.7});
                       roundRect(cr, -46, 48, 14, 22, 4);
                       fillInk(cr, grey(0.35), 3);
                       ellipse(cr, -48, 59, 6, 10);
                       fillInkR(cr, grey(1.0), hex(0xffe066), -49, 60, 9, 2.5);
                   }});
    // soldier
    out.push_back({"job_04", "hat", {-70, 14, 70, 90}, [](cairo_t* cr) {
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 34, 58, 50); }, [&] { setColour(cr, hex(0x5c7a36)); },
                           46);
                       cairo_save(cr);
                       cairo_new_path(cr);
                       // This clip is 2 units smaller in both radii than the shell's 58 by 50,
                       // which keeps the crossing lines off the shell's edge.
                       ellipse(cr, 0, 34, 56, 48);
                       cairo_clip(cr);
                       for (int i = -3; i <= 3; ++i) {
                           // The two lines of one i cross at x = 22 * i, y = 55: for i = 1 they
                           // run (-8, 20) to (52, 90) and (52, 20) to (-8, 90). Crossings from -66
                           // to 66 are enough to span the clip's -56 to 56.
                           line(cr, i * 22.0 - 30, 20, i * 22.0 + 30, 90, hex(0x46602a), 2);
                           line(cr, i * 22.0 + 30, 20, i * 22.0 - 30, 90, hex(0x46602a), 2);
                       }
                       // The clip has to end before the rim is drawn, since its half-width of 62
                       // would be cut at 56.
                       cairo_restore(cr);
                       ellipse(cr, 0, 38, 62, 6);
                       fillInk(cr, hex(0x4d6a2c), 3);
                       gloss(cr, -24, 64, 10, 5, 0.3);
                       leaf(cr, 24, 70, 40, 88, 5);
                       fillInk(cr, hex(0x7fb34a), 2);
                   }});
    // nurse
    out.push_back({"job_05", "hat", {-44, 40, 44, 92}, [](cairo_t* cr) {
                       polygon(cr, {{-34, 48}, {-28, 84}, {28, 84}, {34, 48}, {0, 56}});
                       fillInkV(cr, grey(1.0), grey(0.86), 48, 84);
                       // The twelve corners trace the cross as one outline centred on (-2, 71),
                       // with bars 6 thick and 18 long.
                       polygon(cr, {{-5, 62},
                                    {-5, 68},
                                    {-11, 68},
                                    {-11, 74},
                                    {-5, 74},
                                    {-5, 80},
                                    {1, 80},
                                    {1, 74},
                                    {7, 74},
                                    {7, 68},
                                    {1, 68},
                                    {1, 62}});
                       setColour(cr, hex(0xe5283a));
                       cairo_fill(cr);
                   }});
    // firefighter
    out.push_back({"job_06", "hat", {-74, 24, 100, 96}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       // The brim is painted before the dome, which then hides its middle. Its
                       // tail runs back to x = 96, hence the box's right edge at 100.
                       cairo_move_to(cr, -56, 40);
                       cairo_curve_to(cr, -20, 30, 50, 30, 96, 26);
                       cairo_curve_to(cr, 80, 40, 60, 46, 40, 46);
                       cairo_line_to(cr, -56, 48);
                       cairo_close_path(cr);
                       fillInk(cr, hex(0xb51d1d));
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 40, 50, 46); }, [&] { setColour(cr, hex(0xe02b2b)); },
                           46);
                       line(cr, 0, 86, 0, 56, hex(0xb51d1d), 6);
                       polygon(cr, {{-30, 72}, {-46, 66}, {-46, 50}, {-30, 42}, {-16, 50}, {-16, 66}});
                       fillInkV(cr, hex(0xfff1a8), kGold, 42, 72, 3);
                       gloss(cr, -14, 74, 10, 5, 0.45);
                   }});
    // chef
    out.push_back(
        {"job_07", "hat", {-50, 30, 50, 124}, [](cairo_t* cr) {
             for (auto [x, y, r] : {std::tuple{-22.0, 88.0, 20.0}, {22.0, 88.0, 20.0}, {0.0, 102.0, 22.0}}) {
                 circle(cr, x, y, r);
                 fillInk(cr, grey(0.98));
             }
             // This patch has no outline, so it wipes out the puffs' ink where it covers them and
             // merges them into one shape. The band painted next reaches up to y = 88 and overlaps
             // the patch by 2, leaving no gap.
             polygon(cr, {{-36, 86}, {36, 86}, {34, 100}, {-34, 100}});
             setColour(cr, grey(0.98));
             cairo_fill(cr);
             outsideHead(
                 cr, [&] { roundRect(cr, -38, 36, 76, 52, 6); }, [&] { setColour(cr, grey(0.93)); }, 48);
         }});
    out.push_back(
        {"job_07", "neck_acc", {-58, -80, 38, -14}, [](cairo_t* cr) { bandana(cr, hex(0xe5283a), false); }});
    // painter
    out.push_back({"job_08", "hat", {-76, 30, 64, 94}, [](cairo_t* cr) {
                       cairo_save(cr);
                       cairo_translate(cr, -6, 58);
                       cairo_rotate(cr, 0.18);
                       ellipse(cr, 0, 0, 58, 17);
                       // Restoring before the fill keeps the tilted path, because cairo does not
                       // save the path with the state, while the gradient centre (-20, 66) is read
                       // in untilted coordinates.
                       cairo_restore(cr);
                       fillInkR(cr, hex(0xe04a5a), hex(0xa81f30), -20, 66, 60);
                       line(cr, 2, 74, 4, 84, kInk, 6);
                       line(cr, 2, 74, 4, 84, hex(0xa81f30), 3);
                       for (auto [x, y, c] : {std::tuple{-34.0, 58.0, hex(0x35d0ff)},
                                              {-12.0, 66.0, hex(0xffe14d)},
                                              {14.0, 62.0, hex(0x5fe36b)}}) {
                           ellipse(cr, x, y, 6, 4);
                           setColour(cr, c);
                           cairo_fill(cr);
                       }
                   }});
    // scientist's goggles
    out.push_back({"job_09", "hat", {-62, 22, 62, 78}, [](cairo_t* cr) {
                       cairo_new_path(cr);
                       cairo_arc(cr, 0, 0, 50, 0.35, 2.75);
                       strokeLine(cr, kInk, 11);
                       cairo_new_path(cr);
                       cairo_arc(cr, 0, 0, 50, 0.35, 2.75);
                       strokeLine(cr, hex(0x3d7fe0), 6);
                       roundRect(cr, -42, 38, 34, 24, 9);
                       fillInkR(cr, hex(0xeaffff, 0.95), hex(0x9de7ff, 0.9), -30, 54, 26, 3.5);
                       gloss(cr, -32, 54, 6, 3, 0.9);
                   }});
    out.push_back({"job_09", "neck_acc", {-60, -64, 30, -16}, [](cairo_t* cr) {
                       // the lab coat's collar and a pen
                       cairo_new_path(cr);
                       cairo_move_to(cr, -54, -22);
                       cairo_curve_to(cr, -40, -44, -6, -52, 24, -44);
                       cairo_line_to(cr, 20, -60);
                       cairo_curve_to(cr, -10, -62, -40, -52, -56, -34);
                       cairo_close_path(cr);
                       fillInk(cr, grey(0.98));
                       line(cr, -18, -48, -14, -60, hex(0x3d7fe0), 4);
                   }});
    // sailor
    out.push_back({"job_10", "hat", {-58, 30, 58, 82}, [](cairo_t* cr) {
                       outsideHead(
                           cr, [&] { ellipse(cr, 0, 44, 44, 32); }, [&] { setColour(cr, grey(0.98)); }, 48);
                       ellipse(cr, 0, 52, 52, 10);
                       fillInk(cr, grey(0.98));
                       cairo_save(cr);
                       cairo_new_path(cr);
                       ellipse(cr, 0, 52, 50, 8);
                       cairo_clip(cr);
                       // The rectangle is wider than the clip on purpose of shape: the clip cuts
                       // the ribbon's ends to the brim's curve, about 39 from the middle at y = 47
                       // and 50 at y = 52.
                       cairo_rectangle(cr, -60, 47, 120, 5);
                       setColour(cr, hex(0x2456d6));
                       cairo_fill(cr);
                       cairo_restore(cr);
                   }});
    out.push_back({"job_10", "neck_acc", {-58, -80, 38, -14}, [](cairo_t* cr) {
                       bandana(cr, hex(0x2456d6), false);
                       // The stripe follows the bandana call because the cloth would cover it
                       // otherwise.
                       line(cr, -46, -28, 14, -40, grey(1.0), 2.5);
                   }});
}

} // namespace assetgen::fish

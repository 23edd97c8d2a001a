/*
 * Draws the figures that the game's pictures share, from the fish and Zirur to coins, capsules,
 * scattered decoration and the logo. Each function builds a cairo path and paints it with the
 * kit's helpers, which consume the path, so the order of calls is also the order of layers from
 * back to front. Larger motifs are built from smaller ones: a fish calls the eye helper, Zirur's
 * body calls its eyes, and the vending machine draws capsules, which can carry a booster symbol.
 * Nothing is kept between calls except what stays set on the cairo context; clips and transforms
 * are therefore wrapped in save and restore. Scattered pieces depend only on the seed passed in,
 * so the same arguments give the same picture.
 */
#include "tools/assetgen/art/Motifs.h"

#include "tools/assetgen/art/StrokeFont.h"

#include <cmath>

namespace assetgen::art {

namespace {

// A tiny deterministic generator for scattered decoration.
struct Scatter {
    // Holds the seed at first and is then advanced by each draw, so the number and order of draws
    // decide every later value.
    unsigned state;
    // Returns a value from 0 to 1, both ends included. Unsigned arithmetic wraps on overflow,
    // which the generator relies on. The low 8 bits are dropped because they repeat soonest in
    // this kind of generator, and the next 16 are scaled. Seed 0 gives state 12345, then 48 after
    // the shift, so about 0.0007.
    double next()
    {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xffff) / 65535.0;
    }
};

// Draws one eye of radius r. The flag picks the side to which the pupil and its highlight are
// shifted. Sleepy and Dizzy return early, since a closed lid or a spiral takes the pupil's place.
void eye(cairo_t* cr, double x, double y, double r, Mood mood, bool right)
{
    double dir = right ? 1 : -1;
    if (mood == Mood::Sleepy) {
        cairo_move_to(cr, x - r * 0.8, y);
        cairo_curve_to(cr, x - r * 0.4, y + r * 0.6, x + r * 0.4, y + r * 0.6, x + r * 0.8, y);
        stroke(cr, color::kNavy, r * 0.3);
        return;
    }
    circle(cr, x, y, r);
    fillKeep(cr, color::kWhite);
    stroke(cr, color::kNavy, r * 0.14);
    if (mood == Mood::Dizzy) {
        cairo_move_to(cr, x, y);
        // 39 steps of 0.45 radians make about 2.8 turns, while the radius grows evenly to 0.68 r
        // and so stays inside the white.
        for (int i = 1; i < 40; ++i) {
            double a = i * 0.45, rr = r * 0.7 * i / 40.0;
            cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        }
        stroke(cr, color::kNavy, r * 0.14);
        return;
    }
    // Fear shows as a smaller pupil in the middle of the eye; otherwise it is larger and shifted
    // 0.22 r forward.
    double pr = mood == Mood::Scared ? r * 0.32 : r * 0.55;
    double px = x + dir * r * (mood == Mood::Scared ? 0.0 : 0.22);
    circle(cr, px, y + r * 0.05, pr);
    fill(cr, color::kNavy);
    circle(cr, px + dir * pr * 0.35, y - pr * 0.4, pr * 0.38);
    fill(cr, color::kWhite);
    if (mood == Mood::Proud) {
        // Half-closed lid.
        cairo_save(cr);
        // The lid is a plain rectangle from the eye's top down to 0.2 r above its centre; clipping
        // to the eye gives it the round edge. It comes after the pupil in order to cover it.
        circle(cr, x, y, r);
        cairo_clip(cr);
        cairo_rectangle(cr, x - r, y - r, 2 * r, r * 0.8);
        Rgb lid = color::kNavy;
        fill(cr, lid, 0.85);
        cairo_restore(cr);
    }
}

} // namespace

// The size is the diameter of the round body, not of the whole picture: the tail reaches 1.62 r
// behind the centre, so a fish of size 240 extends about 194 units that way. Everything is drawn
// facing right around the origin. Tail and dorsal fin come before the body, which hides their
// roots, while the side fin, eye and mouth lie on top of it.
void drawFish(cairo_t* cr, double cx, double cy, double size, const FishLook& look)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirrors about the fish's own centre, which works because the translation has already been
    // applied.
    if (!look.facingRight) cairo_scale(cr, -1, 1);
    const double r = size / 2;
    const Rgb line = darker(look.body, 0.45);
    const double lw = size * 0.045;
    // Tail.
    cairo_move_to(cr, -r * 0.75, 0);
    cairo_curve_to(cr, -r * 1.2, -r * 0.2, -r * 1.45, -r * 0.75, -r * 1.62, -r * 0.62);
    cairo_curve_to(cr, -r * 1.5, -r * 0.2, -r * 1.5, r * 0.2, -r * 1.62, r * 0.62);
    cairo_curve_to(cr, -r * 1.45, r * 0.75, -r * 1.2, r * 0.2, -r * 0.75, 0);
    cairo_close_path(cr);
    fillKeep(cr, look.fin);
    stroke(cr, darker(look.fin, 0.45), lw);
    // Dorsal fin.
    cairo_move_to(cr, -r * 0.55, -r * 0.7);
    // Both ends lie within the body circle (0.89 r and 0.92 r from the centre), so the body
    // painted next covers the closing line.
    cairo_curve_to(cr, -r * 0.45, -r * 1.35, r * 0.25, -r * 1.35, r * 0.35, -r * 0.85);
    cairo_close_path(cr);
    fillKeep(cr, look.fin);
    stroke(cr, darker(look.fin, 0.45), lw);
    // Body.
    circle(cr, 0, 0, r);
    fillKeep(cr, look.body);
    stroke(cr, line, lw);
    // Belly and shine.
    cairo_save(cr);
    // The outline is centred on r, so its inner edge is at r - lw / 2. Clipping there keeps the
    // belly, which reaches past the body, from painting over the line.
    circle(cr, 0, 0, r - lw / 2);
    cairo_clip(cr);
    ellipse(cr, r * 0.1, r * 0.75, r * 0.85, r * 0.45);
    fill(cr, lighter(look.body, 0.35));
    ellipse(cr, -r * 0.35, -r * 0.55, r * 0.28, r * 0.14);
    fill(cr, color::kWhite, 0.45);
    cairo_restore(cr);
    // Side fin.
    cairo_move_to(cr, -r * 0.15, r * 0.2);
    cairo_curve_to(cr, -r * 0.55, r * 0.15, -r * 0.7, r * 0.55, -r * 0.45, r * 0.62);
    cairo_curve_to(cr, -r * 0.3, r * 0.55, -r * 0.15, r * 0.4, -r * 0.15, r * 0.2);
    cairo_close_path(cr);
    fillKeep(cr, look.fin);
    stroke(cr, darker(look.fin, 0.45), lw * 0.8);
    // Eye, mouth.
    eye(cr, r * 0.38, -r * 0.18, r * 0.36, look.mood, true);
    // Moods share mouths in pairs: Proud differs from Happy, and Dizzy from Sleepy, only through
    // the eye.
    switch (look.mood) {
    case Mood::Happy:
    case Mood::Proud:
        cairo_move_to(cr, r * 0.55, r * 0.38);
        cairo_curve_to(cr, r * 0.68, r * 0.55, r * 0.85, r * 0.5, r * 0.9, r * 0.32);
        stroke(cr, color::kNavy, lw);
        break;
    case Mood::Scared:
        ellipse(cr, r * 0.74, r * 0.45, r * 0.12, r * 0.16);
        fill(cr, color::kNavy);
        break;
    case Mood::Dizzy:
    case Mood::Sleepy:
        cairo_move_to(cr, r * 0.6, r * 0.45);
        cairo_line_to(cr, r * 0.85, r * 0.42);
        stroke(cr, color::kNavy, lw);
        break;
    }
    cairo_restore(cr);
}

// Uses the same centre, size and mirroring as drawFish, so passing the fish's values puts the hat
// on its head; it has to be drawn after the fish. Offsets are in body radii with negative y
// upwards. The colour c fills the Snapback and the Helmet and tints the TopHat's band, while
// Crown, Pirate and Chef have fixed colours.
void drawHat(cairo_t* cr, double cx, double cy, double size, Hat hat, Rgb c, bool facingRight)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (!facingRight) cairo_scale(cr, -1, 1);
    const double r = size / 2;
    const double lw = size * 0.04;
    const Rgb line = darker(c, 0.45);
    switch (hat) {
    case Hat::Snapback:
        // Without a new sub-path cairo_arc would draw a line from any current point to the start
        // of the arc. With y pointing down, 180 to 360 degrees passes over the top.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -r * 0.62, r * 0.62, deg(180), deg(360));
        cairo_close_path(cr);
        fillKeep(cr, c);
        stroke(cr, line, lw);
        // The peak runs from 0.1 r to 1.05 r, beyond the body in front, so it shows which way the
        // fish faces.
        roundedRect(cr, r * 0.1, -r * 0.7, r * 0.95, r * 0.18, r * 0.09);
        fillKeep(cr, darker(c, 0.2));
        stroke(cr, line, lw);
        circle(cr, 0, -r * 1.24, r * 0.08);
        fill(cr, line);
        break;
    case Hat::Crown:
        polygon(cr, {{-r * 0.55, -r * 0.72}, {-r * 0.62, -r * 1.35}, {-r * 0.3, -r * 1.05}, {0, -r * 1.45},
                     {r * 0.3, -r * 1.05}, {r * 0.62, -r * 1.35}, {r * 0.55, -r * 0.72}});
        fillKeep(cr, color::kYellow);
        stroke(cr, darker(color::kYellow, 0.45), lw);
        circle(cr, 0, -r * 0.95, r * 0.08);
        fill(cr, color::kRed);
        break;
    case Hat::Pirate:
        cairo_move_to(cr, -r * 0.95, -r * 0.72);
        cairo_curve_to(cr, -r * 0.6, -r * 1.5, r * 0.6, -r * 1.5, r * 0.95, -r * 0.72);
        cairo_curve_to(cr, r * 0.3, -r * 0.9, -r * 0.3, -r * 0.9, -r * 0.95, -r * 0.72);
        cairo_close_path(cr);
        fillKeep(cr, color::kInk);
        stroke(cr, color::kBlack, lw);
        circle(cr, 0, -r * 1.05, r * 0.13);
        fill(cr, color::kWhite);
        break;
    case Hat::Helmet:
        cairo_new_sub_path(cr);
        // Stopping 10 degrees short on each side ends the shell at about -0.635 r; the thick rim
        // line below reaches up to about -0.638 r and covers that cut edge.
        cairo_arc(cr, 0, -r * 0.5, r * 0.78, deg(190), deg(350));
        cairo_close_path(cr);
        fillKeep(cr, c);
        stroke(cr, line, lw);
        cairo_move_to(cr, -r * 0.95, -r * 0.55);
        cairo_line_to(cr, r * 0.95, -r * 0.55);
        stroke(cr, line, lw * 2.2);
        break;
    case Hat::TopHat:
        roundedRect(cr, -r * 0.45, -r * 1.6, r * 0.9, r * 0.95, r * 0.08);
        fillKeep(cr, color::kInk);
        stroke(cr, color::kBlack, lw);
        // The brim overlaps the crown's lower end, from -0.75 r to -0.65 r, so the two read as one
        // piece.
        roundedRect(cr, -r * 0.75, -r * 0.75, r * 1.5, r * 0.16, r * 0.08);
        fill(cr, color::kInk);
        cairo_rectangle(cr, -r * 0.45, -r * 0.95, r * 0.9, r * 0.12);
        fill(cr, c);
        break;
    case Hat::Chef:
        // Three puffs in one path; the stroke follows each circle, which leaves creases between
        // them. The headband comes afterwards and covers their lower parts.
        circle(cr, -r * 0.35, -r * 1.15, r * 0.32);
        circle(cr, r * 0.1, -r * 1.3, r * 0.36);
        circle(cr, r * 0.45, -r * 1.1, r * 0.3);
        fillKeep(cr, color::kWhite);
        stroke(cr, color::kLightGrey, lw);
        roundedRect(cr, -r * 0.55, -r * 1.05, r * 1.1, r * 0.4, r * 0.06);
        fillKeep(cr, color::kWhite);
        stroke(cr, color::kLightGrey, lw);
        break;
    }
    cairo_restore(cr);
}

// Places three pairs of eyes around (cx, cy), scaled by the width of the body. From top to bottom
// the pairs move apart and shrink: at size 480 the offsets from the middle are 62.4, 86.4 and
// 110.4, and the radii 41.4, 35.3 and 29.2.
void drawZirurEyes(cairo_t* cr, double cx, double cy, double size, ZirurMood mood)
{
    const double er = size * 0.075;
    const double rows[3][2] = {{-0.2, -0.22}, {-0.02, -0.02}, {0.14, 0.17}};
    for (int row = 0; row < 3; ++row) {
        double y = cy + rows[row][0] * size;
        double spread = size * (0.13 + row * 0.05);
        double r = er * (1.15 - row * 0.17);
        for (int side = -1; side <= 1; side += 2) {
            double x = cx + side * spread;
            if (mood == ZirurMood::Sleep) {
                cairo_move_to(cr, x - r, y);
                cairo_curve_to(cr, x - r * 0.4, y + r * 0.7, x + r * 0.4, y + r * 0.7, x + r, y);
                stroke(cr, color::kWhite, r * 0.35);
                // Closed eyes are a single curve, so eyeball, pupil and brow are skipped.
                continue;
            }
            circle(cr, x, y, r);
            fill(cr, mood == ZirurMood::Glare ? color::kGold : color::kWhite);
            // The Open mood gets small pupils; Grin and Glare share the larger ones.
            double pr = mood == ZirurMood::Open ? r * 0.32 : r * 0.5;
            // Subtracting side moves each pupil towards the middle, so the eyes of a pair
            // converge.
            circle(cr, x - side * r * 0.15, y + r * 0.1, pr);
            fill(cr, color::kBlack);
            if (mood == ZirurMood::Glare) {
                // Angry brows slanting to the middle.
                cairo_move_to(cr, x + side * r * 1.1, y - r * 1.25);
                cairo_line_to(cr, x - side * r * 0.9, y - r * 0.55);
                stroke(cr, color::kBlack, r * 0.45);
            }
        }
    }
}

// The size is the width and the height is 0.9 of it, with (cx, cy) in the middle of that box. The
// box is a guide rather than a limit, as some control points lie outside it and the outline adds
// its own width. Body, mouth and eyes are painted in that order.
void drawZirur(cairo_t* cr, double cx, double cy, double size, Rgb body, ZirurMood mood)
{
    const double w = size, h = size * 0.9;
    const double left = cx - w / 2, top = cy - h / 2;
    // Lumpy silhouette: round bumps along the top, a flat jaw at the bottom.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, cy + h * 0.25);
    // The outline runs clockwise from the left side: three humps along the top, down the right
    // side, then around the jaw back to the start.
    cairo_curve_to(cr, left - w * 0.05, top + h * 0.2, left + w * 0.1, top, left + w * 0.25, top + h * 0.08);
    cairo_curve_to(cr, left + w * 0.35, top - h * 0.06, left + w * 0.5, top - h * 0.02, left + w * 0.55, top + h * 0.06);
    cairo_curve_to(cr, left + w * 0.65, top - h * 0.05, left + w * 0.85, top, left + w * 0.9, top + h * 0.15);
    cairo_curve_to(cr, left + w * 1.05, top + h * 0.3, left + w * 1.02, cy + h * 0.2, left + w, cy + h * 0.25);
    cairo_curve_to(cr, left + w * 0.98, cy + h * 0.5, left + w * 0.8, top + h, cx, top + h);
    cairo_curve_to(cr, left + w * 0.2, top + h, left + w * 0.02, cy + h * 0.5, left, cy + h * 0.25);
    cairo_close_path(cr);
    fillKeep(cr, body);
    stroke(cr, darker(body, 0.5), size * 0.025);
    // Mouth with teeth.
    const double my = cy + h * 0.3;
    if (mood == ZirurMood::Sleep) {
        cairo_move_to(cr, cx - w * 0.2, my);
        cairo_curve_to(cr, cx - w * 0.1, my + h * 0.05, cx + w * 0.1, my + h * 0.05, cx + w * 0.2, my);
        stroke(cr, darker(body, 0.6), size * 0.025);
    } else {
        // The control points lie 1.6 mh below the lip and the curve reaches three quarters of
        // that, so the mouth is 0.24 h deep when Open and 0.12 h for Grin and Glare.
        double mh = mood == ZirurMood::Open ? h * 0.2 : h * 0.1;
        cairo_move_to(cr, cx - w * 0.32, my);
        cairo_curve_to(cr, cx - w * 0.2, my + mh * 1.6, cx + w * 0.2, my + mh * 1.6, cx + w * 0.32, my);
        cairo_close_path(cr);
        fill(cr, darker(body, 0.7));
        for (int i = 0; i < 6; ++i) {
            // Six teeth centred from -0.26 w to +0.26 w, since 5 steps of 0.104 w make 0.52 w.
            // Each is 0.07 w wide, leaving gaps of 0.034 w.
            double tx = cx - w * 0.26 + i * w * 0.104;
            // The teeth start one unit above the lip, so no dark line shows along their upper
            // edge.
            polygon(cr, {{tx - w * 0.035, my - 1}, {tx + w * 0.035, my - 1}, {tx, my + h * 0.07}});
            fill(cr, color::kWhite);
        }
    }
    drawZirurEyes(cr, cx, cy - h * 0.05, size, mood);
}

void drawCoin(cairo_t* cr, double cx, double cy, double r)
{
    const Rgb gold = rgb(255, 196, 0), rim = rgb(226, 140, 0), shine = rgb(255, 236, 120);
    circle(cr, cx, cy, r);
    fillKeep(cr, rim);
    stroke(cr, darker(rim, 0.35), r * 0.08);
    // The face is 0.86 r wide and raised by 0.04 r, which leaves 0.1 r of rim above and 0.18 r
    // below, so the coin seems to have thickness.
    circle(cr, cx, cy - r * 0.04, r * 0.86);
    fill(cr, gold);
    circle(cr, cx, cy - r * 0.04, r * 0.64);
    stroke(cr, rim, r * 0.08);
    star(cr, cx, cy - r * 0.04, r * 0.42, r * 0.2, 5);
    fill(cr, rim);
    cairo_save(cr);
    // The clip repeats the face circle to keep the shine off the rim.
    circle(cr, cx, cy - r * 0.04, r * 0.86);
    cairo_clip(cr);
    ellipse(cr, cx - r * 0.35, cy - r * 0.5, r * 0.32, r * 0.16);
    fill(cr, shine, 0.9);
    cairo_restore(cr);
}

// Builds the pile upwards, so each coin covers part of the one below. The lowest rim ellipse is
// centred 0.35 r above bottomY and therefore rests on it; every further coin sits 0.28 r higher. A
// count of zero draws nothing.
void drawCoinStack(cairo_t* cr, double cx, double bottomY, double r, int count)
{
    const Rgb gold = rgb(255, 196, 0), rim = rgb(226, 140, 0);
    const double t = r * 0.28;
    for (int i = 0; i < count; ++i) {
        double y = bottomY - t * (i + 0.5) - r * 0.35;
        // A fixed wobble without random numbers: the factor runs -2, 0, 2, -1, 1 and repeats after
        // five coins, so no coin shifts more than 0.08 r.
        double dx = ((i * 7) % 5 - 2) * r * 0.04;
        ellipse(cr, cx + dx, y + t * 0.5, r, r * 0.35);
        fillKeep(cr, rim);
        stroke(cr, darker(rim, 0.35), r * 0.06);
        ellipse(cr, cx + dx, y, r, r * 0.35);
        fillKeep(cr, gold);
        stroke(cr, darker(rim, 0.2), r * 0.06);
    }
}

void drawVendingMachine(cairo_t* cr, double w, double h)
{
    // A capsule machine: a glass dome full of balls on a red stand.
    circle(cr, w * 0.5, h * 0.36, w * 0.32);
    fillKeep(cr, rgb(220, 244, 255));
    stroke(cr, color::kNavy, w * 0.025);
    cairo_save(cr);
    // Slightly smaller than the glass, so the balls stay inside its outline.
    circle(cr, w * 0.5, h * 0.36, w * 0.3);
    cairo_clip(cr);
    const Rgb balls[] = {color::kRed, color::kBlue, color::kYellow, color::kTeal, color::kPink, color::kLime};
    for (int i = 0; i < 9; ++i) {
        // Three rows of three, filled from the bottom up. The middle row is shifted by 0.06 w so
        // that its balls sit between those of the others. With six colours the top row repeats the
        // bottom one.
        double bx = w * (0.3 + (i % 3) * 0.2 + (i / 3 % 2) * 0.06), by = h * (0.56 - (i / 3) * 0.13);
        drawCapsule(cr, bx, by, w * 0.085, balls[i % 6], nullptr);
    }
    cairo_restore(cr);
    ellipse(cr, w * 0.38, h * 0.22, w * 0.08, w * 0.04);
    fill(cr, color::kWhite, 0.8);
    // The stand begins at 0.62 h, above the dome's lower end, and is painted later, so it hides
    // the bottom of the glass.
    roundedRect(cr, w * 0.22, h * 0.62, w * 0.56, h * 0.32, w * 0.06);
    fillKeep(cr, color::kRed);
    stroke(cr, darker(color::kRed, 0.45), w * 0.025);
    circle(cr, w * 0.5, h * 0.75, w * 0.075);
    fillKeep(cr, color::kWhite);
    stroke(cr, color::kNavy, w * 0.02);
    cairo_move_to(cr, w * 0.45, h * 0.75);
    cairo_line_to(cr, w * 0.55, h * 0.75);
    stroke(cr, color::kNavy, w * 0.025);
    roundedRect(cr, w * 0.38, h * 0.86, w * 0.24, h * 0.05, w * 0.02);
    fill(cr, color::kNavy);
}

// The switch has no default label, so compilers can warn when a new Booster isn't handled; white
// is returned for a value that matches no case.
Rgb boosterColor(Booster b)
{
    switch (b) {
    case Booster::Fever: return rgb(253, 59, 70);
    case Booster::Coins: return rgb(246, 176, 50);
    case Booster::Slow: return rgb(10, 127, 249);
    case Booster::Score: return rgb(165, 215, 70);
    case Booster::Shield: return rgb(186, 91, 229);
    }
    return color::kWhite;
}

// Draws the symbol in the single colour c around (cx, cy), with s as half its size. A new Booster
// needs a case here as well as in boosterColor, because a value without a case draws nothing.
void drawBoosterSymbol(cairo_t* cr, Booster b, double cx, double cy, double size, Rgb c)
{
    const double s = size / 2;
    switch (b) {
    case Booster::Fever: // a flame with a tongue on its left
        cairo_move_to(cr, cx + s * 0.05, cy - s);
        cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.45, cx + s * 0.85, cy - s * 0.25, cx + s * 0.72, cy + s * 0.35);
        cairo_curve_to(cr, cx + s * 0.62, cy + s * 0.88, cx - s * 0.62, cy + s * 0.88, cx - s * 0.72, cy + s * 0.35);
        cairo_curve_to(cr, cx - s * 0.8, cy - s * 0.1, cx - s * 0.55, cy - s * 0.35, cx - s * 0.5, cy - s * 0.7);
        cairo_curve_to(cr, cx - s * 0.25, cy - s * 0.45, cx - s * 0.2, cy - s * 0.25, cx - s * 0.12, cy - s * 0.2);
        cairo_curve_to(cr, cx - s * 0.15, cy - s * 0.55, cx - s * 0.05, cy - s * 0.8, cx + s * 0.05, cy - s);
        cairo_close_path(cr);
        fill(cr, c);
        break;
    case Booster::Coins: // a coin with a plus
        circle(cr, cx, cy, s * 0.82);
        // The ring's outer edge is at 0.82 s + 0.11 s = 0.93 s, within the symbol's square.
        stroke(cr, c, s * 0.22);
        cairo_move_to(cr, cx - s * 0.35, cy);
        cairo_line_to(cr, cx + s * 0.35, cy);
        cairo_move_to(cr, cx, cy - s * 0.35);
        cairo_line_to(cr, cx, cy + s * 0.35);
        stroke(cr, c, s * 0.22);
        break;
    case Booster::Slow: // an hourglass
        polygon(cr, {{cx - s * 0.6, cy - s * 0.85},
                     {cx + s * 0.6, cy - s * 0.85},
                     {cx + s * 0.08, cy},
                     {cx + s * 0.6, cy + s * 0.85},
                     {cx - s * 0.6, cy + s * 0.85},
                     {cx - s * 0.08, cy}});
        stroke(cr, c, s * 0.18);
        polygon(cr, {{cx - s * 0.38, cy + s * 0.72}, {cx + s * 0.38, cy + s * 0.72}, {cx, cy + s * 0.25}});
        fill(cr, c);
        break;
    case Booster::Score: // a star
        // A five-pointed star reaches further up than down, so its centre is lowered by 0.06 s to
        // balance it. The stroke in the same colour only thickens the shape and rounds its tips.
        star(cr, cx, cy + s * 0.06, s * 0.95, s * 0.42, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillKeep(cr, c);
        stroke(cr, c, s * 0.12);
        break;
    case Booster::Shield:
        cairo_move_to(cr, cx, cy - s * 0.9);
        cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.65, cx + s * 0.65, cy - s * 0.65, cx + s * 0.8, cy - s * 0.65);
        cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.2, cx + s * 0.4, cy + s * 0.7, cx, cy + s * 0.92);
        cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.7, cx - s * 0.8, cy + s * 0.2, cx - s * 0.8, cy - s * 0.65);
        cairo_curve_to(cr, cx - s * 0.65, cy - s * 0.65, cx - s * 0.35, cy - s * 0.65, cx, cy - s * 0.9);
        cairo_close_path(cr);
        fill(cr, c);
        break;
    }
}

// The symbol is optional: null gives a plain ball, as the vending machine uses. Otherwise the
// symbol sits on a white disc in its own booster colour, whatever c is.
void drawCapsule(cairo_t* cr, double cx, double cy, double r, Rgb c, const Booster* symbol)
{
    // The small start circle is moved up and to the left, which puts the light there. It has to
    // stay inside the outer circle for the gradient to cover the whole ball; it does, at 0.53 r +
    // 0.1 r.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    Rgb hi = lighter(c, 0.45), lo = darker(c, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    circle(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so ours can be released here.
    cairo_pattern_destroy(p);
    stroke(cr, darker(c, 0.5), r * 0.07);
    // The seam of the two halves.
    cairo_move_to(cr, cx - r * 0.97, cy + r * 0.05);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.3, cx + r * 0.5, cy + r * 0.3, cx + r * 0.97, cy + r * 0.05);
    stroke(cr, darker(c, 0.35), r * 0.06, 0.8);
    if (symbol) {
        circle(cr, cx, cy - r * 0.05, r * 0.52);
        fill(cr, color::kWhite, 0.92);
        // Half the symbol is 0.36 r and its corner lies 0.51 r from the centre, just inside the
        // disc of 0.52 r.
        drawBoosterSymbol(cr, *symbol, cx, cy - r * 0.05, r * 0.72, boosterColor(*symbol));
    }
    ellipse(cr, cx - r * 0.42, cy - r * 0.55, r * 0.26, r * 0.14);
    fill(cr, color::kWhite, 0.8);
}

// The size is the width of the base and baseY the line it stands on. The middle spike rises 1.7 s,
// so a trap of size 100 is 85 high before its outline.
void drawTrap(cairo_t* cr, double cx, double baseY, double size, Rgb c)
{
    const double s = size / 2;
    const Rgb line = darker(c, 0.5);
    // Three spikes on a round base.
    polygon(cr, {{cx - s, baseY},
                 {cx - s * 0.75, baseY - s * 1.2},
                 {cx - s * 0.4, baseY - s * 0.6},
                 {cx, baseY - s * 1.7},
                 {cx + s * 0.4, baseY - s * 0.6},
                 {cx + s * 0.75, baseY - s * 1.2},
                 {cx + s, baseY}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillKeep(cr, c);
    stroke(cr, line, size * 0.05);
    cairo_new_sub_path(cr);
    // Only the upper half of the circle is drawn, so the mound ends flat on the base line and
    // gives the eyes a darker ground.
    cairo_arc(cr, cx, baseY, s * 0.62, deg(180), deg(360));
    cairo_close_path(cr);
    fill(cr, darker(c, 0.25));
    // Angry eyes.
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, cx + side * s * 0.25, baseY - s * 0.28, s * 0.13);
        fill(cr, color::kWhite);
        // The outer end of each brow is higher than the inner one, which makes the scowl.
        cairo_move_to(cr, cx + side * s * 0.45, baseY - s * 0.5);
        cairo_line_to(cr, cx + side * s * 0.1, baseY - s * 0.38);
        stroke(cr, line, size * 0.05);
    }
}

void drawTrophy(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    const double s = size / 2;
    const Rgb line = darker(c, 0.45);
    // Handles.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        // Full rings, drawn before the cup so that it hides their inner parts and leaves only the
        // handles.
        cairo_arc(cr, cx + side * s * 0.62, cy - s * 0.45, s * 0.28, 0, 2 * kPi);
        stroke(cr, c, s * 0.12);
    }
    cairo_move_to(cr, cx - s * 0.7, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.7, cy - s * 0.85);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 0.1, cx + s * 0.4, cy + s * 0.2, cx + s * 0.12, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.3);
    cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.2, cx - s * 0.7, cy - s * 0.1, cx - s * 0.7, cy - s * 0.85);
    cairo_close_path(cr);
    fillKeep(cr, c);
    stroke(cr, line, s * 0.06);
    roundedRect(cr, cx - s * 0.45, cy + s * 0.55, s * 0.9, s * 0.35, s * 0.08);
    fillKeep(cr, darker(c, 0.2));
    stroke(cr, line, s * 0.06);
    ellipse(cr, cx - s * 0.32, cy - s * 0.5, s * 0.1, s * 0.22);
    fill(cr, color::kWhite, 0.6);
}

// (cx, cy) and r describe the disc alone; the ribbons rise to 2.2 r above its centre, so the medal
// is about 3.2 r high. They cross, red over blue, and their lower ends lie inside the disc, which
// is painted over them.
void drawMedal(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    polygon(cr, {{cx - r * 0.6, cy - r * 2.2}, {cx - r * 0.05, cy - r * 2.2}, {cx + r * 0.25, cy - r * 0.6},
                 {cx - r * 0.3, cy - r * 0.6}});
    fill(cr, color::kBlue);
    polygon(cr, {{cx + r * 0.6, cy - r * 2.2}, {cx + r * 0.05, cy - r * 2.2}, {cx - r * 0.25, cy - r * 0.6},
                 {cx + r * 0.3, cy - r * 0.6}});
    fill(cr, color::kRed);
    circle(cr, cx, cy, r);
    fillKeep(cr, c);
    stroke(cr, darker(c, 0.4), r * 0.1);
    star(cr, cx, cy, r * 0.55, r * 0.25, 5);
    fill(cr, darker(c, 0.25));
}

// Each ray is as wide as the gap beside it: a count of 20 gives rays of 9 degrees every 18. All
// wedges are gathered in one path and filled once, so the transparency is even where they meet at
// the centre.
void drawRays(cairo_t* cr, double cx, double cy, double r, int count, Rgb c, double alpha)
{
    const double half = kPi / count / 2;
    for (int i = 0; i < count; ++i) {
        double a = 2 * kPi * i / count;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - half, a + half);
        cairo_close_path(cr);
    }
    fill(cr, c, alpha);
}

void drawConfetti(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed)
{
    const Rgb colors[] = {color::kRed, color::kBlue, color::kYellow, color::kTeal, color::kPink, color::kLime};
    Scatter s{seed};
    for (int i = 0; i < count; ++i) {
        // Each piece takes four values in a fixed order: x, y, angle and length. Adding or moving
        // a draw changes every piece after it. Half a turn of angle is enough, because the pill
        // looks the same upside down.
        double px = x + s.next() * w, py = y + s.next() * h, a = s.next() * kPi;
        // Lengths run from 8 to 18. Only the centre is kept inside the rectangle, so a piece can
        // stick out by up to 9 units.
        double len = 8 + s.next() * 10;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, a);
        roundedRect(cr, -len / 2, -3, len, 6, 3);
        fill(cr, colors[i % 6]);
        cairo_restore(cr);
    }
}

void drawBubbles(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed, Rgb c, double alpha)
{
    Scatter s{seed};
    for (int i = 0; i < count; ++i) {
        // Radii run from 4 to 18 and only centres are confined to the rectangle, so with half the
        // 3-unit stroke a bubble can extend 19.5 units beyond it.
        double px = x + s.next() * w, py = y + s.next() * h, r = 4 + s.next() * 14;
        circle(cr, px, py, r);
        stroke(cr, c, 3, alpha);
        circle(cr, px - r * 0.35, py - r * 0.35, r * 0.22);
        fill(cr, c, alpha);
    }
}

// The painted part is a wedge that starts at the top and grows clockwise: 90 degrees fills the
// quarter from twelve to three o'clock. The rim is stroked after it and covers its outer edge.
void drawMiniTrack(cairo_t* cr, double cx, double cy, double r, Rgb rim, Rgb paint, double paintedDeg)
{
    circle(cr, cx, cy, r);
    fill(cr, color::kNavy);
    // The guard matters because cairo_arc adds full turns to an end angle below the start, so -30
    // would paint 330 degrees.
    if (paintedDeg > 0) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, deg(-90), deg(-90 + paintedDeg));
        cairo_close_path(cr);
        fill(cr, paint);
    }
    circle(cr, cx, cy, r);
    stroke(cr, rim, r * 0.1);
    // Eight marks, 45 degrees apart, collected in one path for the single stroke after the loop.
    for (int k = 0; k < 8; ++k) {
        double a = deg(45.0 * k);
        cairo_move_to(cr, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9);
    }
    stroke(cr, lighter(rim, 0.3), r * 0.06);
}

void drawGameLogo(cairo_t* cr, double cx, double cy, double width, Rgb ink, Rgb outline, bool shadow)
{
    const char* name = "GILLWICK";
    Lettering style{100, 0.26, 0.1};
    // The name is measured at a cap height of 100 and scaled in proportion: if it were 800 wide
    // there, a width of 400 would give a cap height of 50. The result doesn't include the outline.
    style.capHeight = 100 * width / textWidth(name, style);
    const double pen = style.weight * style.capHeight;
    const double outlineWidth = style.capHeight * 0.09;
    if (shadow) {
        // The shadow is the same lettering 0.12 cap heights lower, with the same outline width so
        // that its shape matches the letters drawn over it.
        drawText(cr, name, cx, cy + style.capHeight * 0.12, style, color::kNavy, color::kNavy, outlineWidth);
    }
    drawText(cr, name, cx, cy, style, ink, outline, outlineWidth);
    // A shine on the upper half of the letters.
    cairo_save(cr);
    const double w = textWidth(name, style), h = style.capHeight + pen;
    // The clip starts one pen width outside the text at the top and sides, so the stroke isn't cut
    // there, and its limited height keeps the shine off the lower part.
    cairo_rectangle(cr, cx - w / 2 - pen, cy - h / 2 - pen, w + 2 * pen, h * 0.42);
    cairo_clip(cr);
    textPath(cr, name, cx - w / 2, cy - h / 2, style);
    // Less than half as wide as the pen, so it stays a highlight within each letter's stroke.
    stroke(cr, color::kWhite, pen * 0.45, 0.35);
    cairo_restore(cr);
}

} // namespace assetgen::art

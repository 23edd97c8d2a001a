// The tutorial's pictures (files of their own): the chase round the clock, tapping to jump, the
// capsule that changes the fish's colour, the five boosters, and the coins spent at the vending
// machine.
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Motifs.h"
#include "tools/assetgen/art/StrokeFont.h"

#include <cmath>
#include <string>

namespace assetgen::art {

namespace {

// The scenes place things by fractions of w and h but size fish, coins and lettering in pixels, so
// a new panel size means adjusting those numbers too.
constexpr int kPanelW = 480, kPanelH = 300;

// Goes first in a scene, since its fill would cover anything drawn before it. The border is 8 wide
// on a path 4 from the edge, so it spans 0 to 8 and just touches the picture's edge.
void panel(cairo_t* cr, double w, double h, Rgb ground)
{
    roundedRect(cr, 4, 4, w - 8, h - 8, 36);
    fillKeep(cr, color::kNavy);
    stroke(cr, color::kWhite, 8);
    cairo_rectangle(cr, 12, h * 0.74, w - 24, h * 0.22);
    cairo_save(cr);
    // Follows the border's inner edge (inset 8, radius 36 - 4), so the ground, which runs past the
    // bottom, stays off the border. The restore lifts the clip for the figures drawn later.
    roundedRect(cr, 8, 8, w - 16, h - 16, 32);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h * 0.74, w, h);
    fill(cr, ground);
    cairo_restore(cr);
}

// The shaft ends at (x1, y1) and the head sticks out 14 further, so leave room for it. Its back
// corners lie 24 away at 2.3 radians from the heading: 16 behind the end and 18 to each side.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, c, 10);
    double a = std::atan2(y1 - y0, x1 - x0);
    polygon(cr, {{x1 + std::cos(a) * 14, y1 + std::sin(a) * 14},
                 {x1 + std::cos(a + 2.3) * 24, y1 + std::sin(a + 2.3) * 24},
                 {x1 + std::cos(a - 2.3) * 24, y1 + std::sin(a - 2.3) * 24}});
    fill(cr, c);
}

void overview(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h / 2, r = w * 0.4;
    drawMiniTrack(cr, cx, cy, r, color::kPink, color::kTeal, 120);
    drawZirurEyes(cr, cx + r * 0.45, cy - r * 0.2, r * 0.7, ZirurMood::Glare);
    // Both run clockwise: the fish ahead, Zirur's colour behind it.
    cairo_new_sub_path(cr);
    // With y down, growing angles run clockwise, here from the upper right to just below the
    // right. On the 500-pixel picture the radius is 224, within the half width of 250.
    cairo_arc(cr, cx, cy, r * 1.12, deg(-60), deg(10));
    stroke(cr, color::kWhite, 10);
    // Starts at 5 degrees, inside the arc that ends at 10, so no gap shows between them.
    arrow(cr, cx + std::cos(deg(5)) * r * 1.12, cy + std::sin(deg(5)) * r * 1.12, cx + std::cos(deg(14)) * r * 1.12,
          cy + std::sin(deg(14)) * r * 1.12, color::kWhite);
    drawFish(cr, cx + std::cos(deg(40)) * r * 0.85, cy + std::sin(deg(40)) * r * 0.85, 70, {color::kRed, color::kYellow, false, Mood::Scared});
}

// Pairs with overJump: same ground, trap and fish size, the trap placed at 0.74 h where the ground
// begins. Change both together.
void beforeJump(cairo_t* cr, double w, double h)
{
    panel(cr, w, h, color::kPink);
    drawTrap(cr, w * 0.62, h * 0.74, 80, color::kTeal);
    drawFish(cr, w * 0.28, h * 0.6, 90, {color::kRed, color::kYellow, true, Mood::Scared});
    icon::close(cr, w * 0.85, h * 0.28, 70, color::kRed);
}

void overJump(cairo_t* cr, double w, double h)
{
    panel(cr, w, h, color::kPink);
    drawTrap(cr, w * 0.5, h * 0.74, 80, color::kTeal);
    cairo_move_to(cr, w * 0.15, h * 0.66);
    // The control points at 0.05 h pull the curve only part of the way up: its top is 0.25 * 0.66
    // + 0.75 * 0.05 = 0.2025 h, about 61 pixels down, above the fish's centre at 90.
    cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.7, h * 0.05, w * 0.85, h * 0.66);
    const double dash[] = {12, 14};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, color::kWhite, 6, 0.8);
    // The dash stays in cairo's state after the stroke and would carry over to the strokes that
    // follow.
    cairo_set_dash(cr, nullptr, 0, 0);
    drawFish(cr, w * 0.5, h * 0.3, 90, {color::kRed, color::kYellow, true, Mood::Happy});
    icon::check(cr, w * 0.86, h * 0.26, 70, rgb(62, 198, 123));
}

void tapHand(cairo_t* cr, double w, double h)
{
    const Rgb skin = rgb(255, 214, 170), line = rgb(150, 90, 50);
    // Finger pointing up-left at the picture above it, with tap rings.
    for (int i = 1; i <= 2; ++i) {
        // Radii 22 and 34, fading from 0.6 to 0.3 in opacity.
        circle(cr, w * 0.3, h * 0.16, 10.0 + i * 12);
        stroke(cr, color::kWhite, 5, 0.9 - i * 0.3);
    }
    roundedRect(cr, w * 0.22, h * 0.12, w * 0.2, h * 0.5, w * 0.1);
    fillKeep(cr, skin);
    stroke(cr, line, 4);
    roundedRect(cr, w * 0.2, h * 0.45, w * 0.66, h * 0.48, w * 0.2);
    fillKeep(cr, skin);
    stroke(cr, line, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * (0.45 + i * 0.13), h * 0.5);
        cairo_line_to(cr, w * (0.45 + i * 0.13), h * 0.62);
        stroke(cr, line, 4);
    }
}

void capsuleAhead(cairo_t* cr, double w, double h)
{
    panel(cr, w, h, color::kBlue);
    drawCapsule(cr, w * 0.66, h * 0.56, 46, color::kBlue, nullptr);
    drawFish(cr, w * 0.28, h * 0.56, 90, {color::kRed, color::kYellow, true, Mood::Happy});
    arrow(cr, w * 0.42, h * 0.3, w * 0.56, h * 0.3, color::kWhite);
}

void colourChanged(cairo_t* cr, double w, double h)
{
    panel(cr, w, h, color::kBlue);
    drawRays(cr, w * 0.5, h * 0.5, w * 0.4, 12, color::kWhite, 0.18);
    drawFish(cr, w * 0.5, h * 0.52, 110, {color::kBlue, color::kYellow, true, Mood::Proud});
    Lettering style{40, 0.24, 0.1};
    // The text is 33.6 + 4 + 20 = 57.6 wide; with its outline it ends at about 426, inside the 480
    // panel.
    drawText(cr, "+1", w * 0.82, h * 0.3, style, color::kGold, color::kNavy, 4);
}

void collectCoins(cairo_t* cr, double w, double h)
{
    panel(cr, w, h, color::kPink);
    // The fish swims along a trail of coins, the first already taken.
    const double y[] = {h * 0.44, h * 0.36, h * 0.44};
    for (int i = 0; i < 3; ++i)
        drawCoin(cr, w * (0.56 + i * 0.14), y[i], 24);
    drawFish(cr, w * 0.28, h * 0.54, 90, {color::kRed, color::kYellow, true, Mood::Happy});
    drawCoin(cr, w * 0.4, h * 0.2, 18);
    Lettering style{34, 0.24, 0.1};
    drawText(cr, "+1", w * 0.49, h * 0.2, style, color::kGold, color::kNavy, 4);
}

void drawFromMachine(cairo_t* cr, double w, double h)
{
    panel(cr, w, h, color::kBlue);
    // A hundred coins go into the machine and a new fish comes out of it.
    const double box = h * 0.86;
    cairo_save(cr);
    // Moves the 258-pixel square of the machine to about (19, 18). The arrow starts at x = 240,
    // within that square, so it has to be drawn after the machine.
    cairo_translate(cr, w * 0.04, h * 0.06);
    drawVendingMachine(cr, box, box);
    cairo_restore(cr);
    drawCoin(cr, w * 0.54, h * 0.2, 20);
    Lettering style{30, 0.24, 0.1};
    drawText(cr, "100", w * 0.66, h * 0.2, style, color::kGold, color::kNavy, 4);
    arrow(cr, w * 0.5, h * 0.52, w * 0.6, h * 0.52, color::kWhite);
    drawRays(cr, w * 0.8, h * 0.52, w * 0.2, 12, color::kWhite, 0.18);
    drawFish(cr, w * 0.8, h * 0.54, 90, {color::kLime, color::kViolet, false, Mood::Proud});
}

} // namespace

void addTutorialArt(Catalogue& c)
{
    c.file("tutorial_image_01.png", 500, 500, overview);
    c.file("tutorial_image_02-1.png", kPanelW, kPanelH, beforeJump);
    c.file("tutorial_image_02-2.png", kPanelW, kPanelH, overJump);
    c.file("tutorial_image_02-hand.png", 120, 150, tapHand);
    c.file("tutorial_image_03-1.png", kPanelW, kPanelH, capsuleAhead);
    c.file("tutorial_image_03-2.png", kPanelW, kPanelH, colourChanged);
    // The order fixes the file names: Fever becomes 04-1 and Shield 04-5.
    const Booster rows[] = {Booster::Fever, Booster::Coins, Booster::Slow, Booster::Score, Booster::Shield};
    for (int i = 0; i < 5; ++i) {
        Booster b = rows[i];
        // b is captured by value, so &b points at the callback's own copy and not at the loop's
        // variable, which ends with each pass.
        c.file("tutorial_image_04-" + std::to_string(i + 1) + ".png", 90, 90,
               [b](cairo_t* cr, double w, double h) { drawCapsule(cr, w / 2, h / 2, w * 0.44, boosterColor(b), &b); });
    }
    c.file("tutorial_image_05-1.png", kPanelW, kPanelH, collectCoins);
    c.file("tutorial_image_05-2.png", kPanelW, kPanelH, drawFromMachine);
}

} // namespace assetgen::art

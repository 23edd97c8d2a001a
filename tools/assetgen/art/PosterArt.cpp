// The 31 posters, one small illustration per achievement, and the pieces the poster screen lays
// over them. Sheet posters have a transparent ground: the screen puts them on the achievement's
// colour, and the achievement pages show their middle part as thumbnails, so each subject sits in
// the centre. Posters 10, 11, 12 and 29 to 31 are full-screen pictures of their own.
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Motifs.h"
#include "tools/assetgen/art/StrokeFont.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen::art {

namespace {

// The frame size of the sheet posters other than 16 to 18. The drawing functions get it as w and
// h, but many radii, steps and lettering heights in them are plain pixels, so a change here moves
// the subjects without resizing them.
constexpr int kPosterW = 480, kPosterH = 672;
// Posters 16 to 18 are shown at 0.7, so they are drawn larger to appear at the same size.
constexpr int kLargeW = 640, kLargeH = 900;
// The canvas of the six full-screen posters. The bands they hand to squeeze, such as 150 to 800,
// are pixels on this 1136 high canvas and have to be worked out again if it changes.
constexpr int kScreenW = 640, kScreenH = 1136;

// Builds the name from the poster's number, padded to two digits: 1 gives GW_gameposter_01.png and
// 11 gives GW_gameposter_11.jpg. Only 11 and 12 end in .jpg.
std::string posterName(int n)
{
    // A two-digit number makes a name of 20 characters, which fits with its terminator; snprintf
    // would cut a longer one short rather than overrun.
    char buf[32];
    std::snprintf(buf, sizeof buf, "GW_gameposter_%02d%s", n, (n == 11 || n == 12) ? ".jpg" : ".png");
    return buf;
}

// Lettering at cap height `cap`, smaller when the text would not fit 430 pixels.
void label(cairo_t* cr, const char* text, double cx, double cy, double cap, Rgb ink, Rgb outline = color::kNavy)
{
    Lettering style{cap, 0.22, 0.1};
    // This limit is in pixels whatever the canvas. On a 480 wide poster, centred text keeps at
    // least 25 pixels free on each side, not counting its outline.
    const double maxWidth = 430;
    double width = textWidth(text, style);
    // Scales the cap height by the ratio of the widths: text measuring 860 at cap 80 is drawn at
    // cap 40. The final height is then read back into cap, so that the outline stays a tenth of
    // the letters as drawn.
    if (width > maxWidth) style.capHeight = cap * maxWidth / width;
    cap = style.capHeight;
    drawText(cr, text, cx, cy, style, ink, outline, cap * 0.1);
}

void ground(cairo_t* cr, double w, double y, Rgb c)
{
    // Both extents come from the width, so the patch keeps its flat shape on a canvas of any
    // height.
    ellipse(cr, w / 2, y, w * 0.42, w * 0.08);
    fill(cr, c, 0.35);
}

// Shorthand for the usual fish with yellow fins; only body, mood and direction vary. Pictures that
// need other fins, as in fishLineup, fill in a FishLook themselves.
FishLook fish(Rgb body, Mood mood = Mood::Happy, bool right = true) { return {body, color::kYellow, right, mood}; }

// Score posters: the fish leaping over traps, stars for the higher scores.
void scorePoster(cairo_t* cr, double w, double h, const char* score, int traps, int stars, Rgb fishColor)
{
    // The layers go from back to front: rays, stars, ground, traps, leap, fish, score. Moving a
    // step changes what covers what.
    drawRays(cr, w / 2, h * 0.45, w * 0.7, 16, color::kWhite, 0.12);
    for (int i = 0; i < stars; ++i) {
        // Spreads the stars over an arc of 120 degrees above the fish; y grows downwards, so
        // negative angles point up. Three stars stand at -150, -90 and -30 degrees, five stand 30
        // degrees apart. The fmax keeps a single star from dividing by zero and leaves it at -150.
        double a = deg(-150 + i * (120.0 / std::fmax(1, stars - 1)));
        star(cr, w / 2 + std::cos(a) * w * 0.38, h * 0.42 + std::sin(a) * w * 0.38, 22, 9, 5);
        fill(cr, color::kGold);
    }
    ground(cr, w, h * 0.66, color::kNavy);
    // Centres the row on the poster: two traps stand at -35 and 35, three at -70, 0 and 70.
    // Dividing by 2.0 keeps the half steps for even counts. Their base is the height of the ground
    // patch.
    for (int i = 0; i < traps; ++i) drawTrap(cr, w / 2 + (i - (traps - 1) / 2.0) * 70, h * 0.66, 64, color::kTeal);
    // The top of this curve comes out at the middle of the width and 0.38 of the height, just
    // above the fish's centre, so the fish drawn later covers it and seems to be in mid leap.
    cairo_move_to(cr, w * 0.15, h * 0.62);
    cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.7, h * 0.3, w * 0.85, h * 0.62);
    const double dash[] = {14, 14};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, color::kWhite, 6, 0.7);
    // The dash pattern stays in the cairo context until it is changed. Without this reset, later
    // strokes on the same context would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // poster06 puts a crown on this fish by repeating the same centre and size, 0.4 of the height
    // and 150. Change them in both places.
    drawFish(cr, w / 2, h * 0.4, 150, fish(fishColor));
    label(cr, score, w / 2, h * 0.8, 62, color::kWhite);
}

void poster01(cairo_t* cr, double w, double h) { scorePoster(cr, w, h, "2,000", 1, 0, color::kRed); }
void poster02(cairo_t* cr, double w, double h) { scorePoster(cr, w, h, "5,000", 2, 0, color::kYellow); }
void poster03(cairo_t* cr, double w, double h)
{
    drawRays(cr, w / 2, h * 0.45, w * 0.7, 16, color::kWhite, 0.14);
    drawTrophy(cr, w / 2, h * 0.5, 230, color::kGold);
    drawFish(cr, w / 2, h * 0.27, 110, fish(color::kRed, Mood::Proud));
    label(cr, "10,000", w / 2, h * 0.8, 62, color::kWhite);
}
void poster04(cairo_t* cr, double w, double h) { scorePoster(cr, w, h, "20,000", 3, 3, color::kRed); }
void poster05(cairo_t* cr, double w, double h)
{
    // The fish has reached the moon.
    for (int i = 0; i < 14; ++i) {
        // Scatters the stars by remainders instead of random numbers, so each run gives the same
        // sky. x stays within 30 to 449 and y within 40 to 339, and the sizes go round 6, 9 and
        // 12.
        star(cr, 30 + (i * 97) % 420, 40 + (i * 61) % 300, 6 + i % 3 * 3, 3, 5);
        fill(cr, color::kWhite, 0.8);
    }
    // The top of this circle lies at about y = 247 on the 672 high canvas, close to the fish's
    // centre at 242, so the fish overlaps the edge. The flag pole's foot at 282 is about 12 pixels
    // inside the disc.
    circle(cr, w / 2, h * 0.62, 170);
    fill(cr, rgb(230, 230, 240));
    // Each entry holds a position as fractions of the canvas and a radius in pixels. The first one
    // fixes the type for the rest, so its radius is written 26.0: a plain 26 would make r an int.
    for (auto [x, y, r] : {std::tuple{0.35, 0.6, 26.0}, {0.62, 0.7, 34.0}, {0.52, 0.55, 16.0}}) {
        circle(cr, w * x, h * y, r);
        fill(cr, rgb(196, 196, 212));
    }
    drawFish(cr, w / 2, h * 0.36, 130, fish(color::kBlue));
    cairo_move_to(cr, w * 0.68, h * 0.42);
    cairo_line_to(cr, w * 0.68, h * 0.25);
    stroke(cr, color::kWhite, 6);
    polygon(cr, {{w * 0.68, h * 0.25}, {w * 0.82, h * 0.28}, {w * 0.68, h * 0.31}});
    fill(cr, color::kRed);
    label(cr, "30,000", w / 2, h * 0.88, 60, color::kWhite);
}
void poster06(cairo_t* cr, double w, double h)
{
    // These gold rays lie beneath the white ones that scorePoster adds. It is called with no
    // traps, so only the ground patch and the dashed leap remain below the fish.
    drawRays(cr, w / 2, h * 0.45, w * 0.75, 20, color::kGold, 0.2);
    scorePoster(cr, w, h, "50,000", 0, 5, color::kYellow);
    drawHat(cr, w / 2, h * 0.4, 150, Hat::Crown, color::kYellow);
}
void poster07(cairo_t* cr, double w, double h)
{
    // The hidden fish behind the credits curtain.
    for (int i = 0; i < 6; ++i) {
        // The six strips start 0.15 of the width apart and are 0.14 wide, which leaves a narrow
        // gap between them, and they end at 0.94 of the width. Their tops lie behind the gold
        // rail, which is drawn after them.
        roundedRect(cr, w * 0.05 + i * w * 0.15, h * 0.12, w * 0.14, h * 0.68, 30);
        fill(cr, i % 2 ? rgb(200, 40, 40) : rgb(170, 24, 30));
    }
    roundedRect(cr, w * 0.02, h * 0.08, w * 0.96, h * 0.07, 14);
    fill(cr, color::kGold);
    roundedRect(cr, w * 0.28, h * 0.3, w * 0.44, h * 0.34, 20);
    fill(cr, color::kNavy);
    drawFish(cr, w * 0.5, h * 0.47, 120, fish(color::kTeal, Mood::Scared));
    label(cr, "FOUND!", w / 2, h * 0.9, 56, color::kGold);
}
void poster08(cairo_t* cr, double w, double h)
{
    // A hundred taps on the sound switch: the fish with headphones in front of a speaker.
    roundedRect(cr, w * 0.25, h * 0.14, w * 0.5, h * 0.46, 30);
    fill(cr, color::kNavy);
    // Both circles gather in one path, and the single grey fill below paints the two together.
    circle(cr, w / 2, h * 0.27, 46);
    circle(cr, w / 2, h * 0.46, 70);
    fill(cr, color::kGrey);
    circle(cr, w / 2, h * 0.46, 30);
    fill(cr, color::kInk);
    for (int i = 1; i <= 3; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            // Draws each wave on both sides, 50 degrees wide. The radii are 178, 206 and 234,
            // fading from 0.7 to 0.3. With half its line width the outermost reaches 238.5 of the
            // 240 pixels to the edge, so a larger step or a fourth wave would be cut off.
            cairo_new_sub_path(cr);
            double a = side < 0 ? 180 : 0;
            cairo_arc(cr, w / 2, h * 0.4, 150 + i * 28, deg(a - 25), deg(a + 25));
            stroke(cr, color::kWhite, 9, 0.9 - i * 0.2);
        }
    }
    drawFish(cr, w / 2, h * 0.66, 130, fish(color::kRed));
    cairo_new_sub_path(cr);
    // With y growing downwards, 200 to 340 degrees is the upper part of the circle, over the head.
    // The shift of 6 to the right matches the ear pads below, whose centres lie at -66 and 78.
    cairo_arc(cr, w / 2 + 6, h * 0.64, 72, deg(200), deg(340));
    stroke(cr, color::kInk, 12);
    roundedRect(cr, w / 2 - 80, h * 0.62, 28, 44, 12);
    roundedRect(cr, w / 2 + 64, h * 0.62, 28, 44, 12);
    fill(cr, color::kInk);
    label(cr, "100", w * 0.8, h * 0.2, 48, color::kGold);
}
void poster08Part(cairo_t* cr, double w, double h)
{
    // Music notes that float above the printed logo.
    for (int i = 0; i < 3; ++i) {
        // The notes stand at 0.2, 0.5 and 0.8 of the width, the middle one a fifth of the height
        // above its neighbours.
        double x = w * (0.2 + i * 0.3), y = h * (0.55 - (i % 2) * 0.2);
        ellipse(cr, x, y, 16, 12);
        fill(cr, color::kWhite);
        cairo_move_to(cr, x + 14, y);
        cairo_line_to(cr, x + 14, y - 52);
        cairo_line_to(cr, x + 34, y - 40);
        stroke(cr, color::kWhite, 6);
    }
}
void poster09(cairo_t* cr, double w, double h)
{
    // Six capsules taken at the maximum combo.
    const Rgb colors[] = {color::kRed, color::kBlue, color::kYellow, color::kTeal, color::kPink, color::kLime};
    // Counts capsules across the rows: 1 + 2 + 3 makes six, one for each colour. A fourth row
    // would read past the end of the array.
    int k = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i <= row; ++i) {
            // Centres each row on the poster, so the last one has offsets -104, 0 and 104.
            // Capsules of radius 48 leave 8 pixels between neighbours in a row.
            double x = w / 2 + (i - row / 2.0) * 104, y = h * 0.24 + row * 96;
            drawCapsule(cr, x, y, 48, colors[k++], nullptr);
        }
    }
    label(cr, "X5", w / 2, h * 0.72, 90, color::kUiRed, color::kWhite);
    label(cr, "COMBO", w / 2, h * 0.87, 50, color::kWhite);
}
void treasurePoster(cairo_t* cr, double w, double h, const char* total, int piles)
{
    drawRays(cr, w / 2, h * 0.55, w * 0.7, 14, color::kGold, 0.22);
    for (int p = 0; p < piles; ++p) {
        double x = w / 2 + (p - (piles - 1) / 2.0) * 120;
        // The piles vary in height and grow with their number: one pile is 6 coins high, two are 7
        // and 10, three are 8, 11 and 8. At 120 pixels apart with radius 52, neighbours stay 16
        // pixels clear of each other.
        drawCoinStack(cr, x, h * 0.7, 52, 5 + (p % 2) * 3 + piles);
    }
    drawCoin(cr, w * 0.22, h * 0.3, 34);
    drawCoin(cr, w * 0.8, h * 0.26, 26);
    label(cr, total, w / 2, h * 0.84, 70, color::kGold);
}
void poster13(cairo_t* cr, double w, double h) { treasurePoster(cr, w, h, "1,000,000", 1); }
void poster14(cairo_t* cr, double w, double h) { treasurePoster(cr, w, h, "5,000,000", 2); }
void poster15(cairo_t* cr, double w, double h)
{
    treasurePoster(cr, w, h, "10,000,000", 3);
    // Drawn over the finished treasure picture. The crown on the next line needs the same centre
    // and size as the fish to sit on its head.
    drawFish(cr, w / 2, h * 0.36, 120, fish(color::kBlue, Mood::Proud));
    drawHat(cr, w / 2, h * 0.36, 120, Hat::Crown, color::kYellow);
}
// Caught by Zirur: the fish of one colour in front of his grin.
void caughtPoster(cairo_t* cr, double w, double h, Rgb fishColor, const char* count, ZirurMood mood)
{
    drawZirur(cr, w / 2, h * 0.42, w * 0.86, rgb(52, 30, 74), mood);
    // The fish comes after Zirur so that it stands in front of him, and it faces left. Its size is
    // in pixels of the large canvas: 170 here appears as 119 on the screen at 0.7.
    drawFish(cr, w * 0.5, h * 0.68, 170, fish(fishColor, Mood::Scared, false));
    label(cr, count, w / 2, h * 0.9, 84, color::kWhite);
}
void poster16(cairo_t* cr, double w, double h) { caughtPoster(cr, w, h, color::kRed, "X7", ZirurMood::Grin); }
void poster17(cairo_t* cr, double w, double h) { caughtPoster(cr, w, h, color::kYellow, "X14", ZirurMood::Glare); }
void poster18(cairo_t* cr, double w, double h) { caughtPoster(cr, w, h, color::kBlue, "X21", ZirurMood::Open); }
void poster19(cairo_t* cr, double w, double h)
{
    // Caught before the first lap: the start flag, the fish and Zirur right behind it.
    cairo_move_to(cr, w * 0.7, h * 0.72);
    cairo_line_to(cr, w * 0.7, h * 0.2);
    stroke(cr, color::kNavy, 10);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Twelve squares of 30 pixels, alternating by the parity of row plus column and
            // starting with white at the pole. The flag ends at x = 456 on the 480 wide poster.
            cairo_rectangle(cr, w * 0.7 + c * 30, h * 0.2 + r * 30, 30, 30);
            fill(cr, (r + c) % 2 ? color::kNavy : color::kWhite);
        }
    drawZirur(cr, w * 0.3, h * 0.45, 200, rgb(52, 30, 74), ZirurMood::Glare);
    drawFish(cr, w * 0.55, h * 0.6, 120, fish(color::kRed, Mood::Dizzy));
    label(cr, "LAP 0", w / 2, h * 0.84, 64, color::kWhite);
}
void poster20(cairo_t* cr, double w, double h)
{
    // Run into Zirur's colour: the fish half painted over.
    cairo_move_to(cr, w * 0.1, h * 0.1);
    cairo_curve_to(cr, w * 0.5, h * 0.05, w * 0.9, h * 0.2, w, h * 0.15);
    cairo_line_to(cr, w, h * 0.75);
    cairo_curve_to(cr, w * 0.7, h * 0.8, w * 0.5, h * 0.65, w * 0.45, h * 0.75);
    cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.15, h * 0.5, w * 0.1, h * 0.1);
    cairo_close_path(cr);
    fill(cr, color::kYellow);
    drawFish(cr, w * 0.48, h * 0.45, 150, fish(color::kYellow, Mood::Dizzy));
    for (int i = 0; i < 5; ++i) {
        // Drops below the splash, alternating between two heights, with radii 10, 15, 20, 10 and
        // 15.
        circle(cr, w * (0.2 + i * 0.15), h * (0.78 + (i % 2) * 0.04), 10 + i % 3 * 5);
        fill(cr, color::kYellow);
    }
    label(cr, "100", w * 0.42, h * 0.88, 64, color::kWhite);
}
void poster20Part(cairo_t* cr, double w, double h)
{
    // The paint roller standing at the screen's right edge.
    roundedRect(cr, w * 0.15, h * 0.3, w * 0.75, h * 0.38, 30);
    // fillKeep leaves the path in place, so the stroke on the next line rims the same shape; a
    // plain fill would leave it nothing to draw.
    fillKeep(cr, color::kYellow);
    stroke(cr, darker(color::kYellow, 0.4), 6);
    cairo_move_to(cr, w * 0.15, h * 0.5);
    cairo_line_to(cr, w * 0.02, h * 0.5);
    cairo_line_to(cr, w * 0.02, h * 0.8);
    stroke(cr, color::kGrey, 12);
    roundedRect(cr, 0, h * 0.8, w * 0.2, h * 0.16, 10);
    fill(cr, color::kRed);
}
void poster21(cairo_t* cr, double w, double h)
{
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, w * 0.12, h * (0.3 + i * 0.06));
        cairo_line_to(cr, w * 0.35, h * (0.3 + i * 0.06));
        stroke(cr, color::kWhite, 8, 0.6);
    }
    drawFish(cr, w * 0.55, h * 0.36, 140, fish(color::kBlue, Mood::Scared));
    drawZirur(cr, w / 2, h * 0.68, w * 0.7, rgb(52, 30, 74), ZirurMood::Open);
    label(cr, "JUMP X100", w / 2, h * 0.9, 44, color::kWhite);
}
void poster22(cairo_t* cr, double w, double h)
{
    // A thousand runs: the old fish with its medal and walking stick.
    drawFish(cr, w * 0.48, h * 0.42, 190, fish(color::kTeal, Mood::Proud));
    ellipse(cr, w * 0.62, h * 0.52, 40, 26);
    fill(cr, color::kWhite);
    cairo_move_to(cr, w * 0.78, h * 0.45);
    cairo_line_to(cr, w * 0.82, h * 0.7);
    stroke(cr, rgb(170, 110, 50), 12);
    drawMedal(cr, w * 0.42, h * 0.6, 34, color::kGold);
    label(cr, "1000", w / 2, h * 0.84, 78, color::kGold);
}
void poster23(cairo_t* cr, double w, double h)
{
    // The best score reached five times: a podium.
    roundedRect(cr, w * 0.1, h * 0.56, w * 0.26, h * 0.2, 10);
    roundedRect(cr, w * 0.37, h * 0.46, w * 0.26, h * 0.3, 10);
    roundedRect(cr, w * 0.64, h * 0.6, w * 0.26, h * 0.16, 10);
    fill(cr, color::kWhite);
    label(cr, "1", w / 2, h * 0.6, 60, color::kUiRed, color::kWhite);
    drawFish(cr, w / 2, h * 0.37, 130, fish(color::kRed, Mood::Proud));
    drawHat(cr, w / 2, h * 0.37, 130, Hat::Crown, color::kYellow);
    label(cr, "BEST X5", w / 2, h * 0.87, 56, color::kGold);
}
void poster24(cairo_t* cr, double w, double h)
{
    // Five launches: a calendar with five days ticked (the ground is white, so the page is coloured).
    roundedRect(cr, w * 0.12, h * 0.18, w * 0.76, h * 0.58, 30);
    fill(cr, color::kBlue);
    roundedRect(cr, w * 0.16, h * 0.28, w * 0.68, h * 0.44, 20);
    fill(cr, color::kWhite);
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, w * (0.3 + i * 0.34), h * 0.13, 22, 70, 11);
        fill(cr, color::kNavy);
    }
    for (int d = 0; d < 9; ++d) {
        // The remainder gives the column and the whole-number division the row. Day 4, the last
        // one ticked, therefore lands in the centre of the 3 x 3 grid.
        double x = w * 0.27 + (d % 3) * w * 0.23, y = h * 0.36 + (d / 3) * h * 0.12;
        circle(cr, x, y, 30);
        fill(cr, d < 5 ? rgb(62, 198, 123) : color::kLightGrey);
        if (d < 5) icon::check(cr, x, y, 40, color::kWhite);
    }
    label(cr, "X5", w / 2, h * 0.86, 80, color::kUiRed, color::kNavy);
}
void galleryPoster(cairo_t* cr, double w, double h, int frames, const char* count)
{
    // More frames get more columns, and so smaller cells: 5 frames make 3 columns and 2 rows, 15
    // make 4 and 4, and 26 make 6 and 5, with two frames in the last row. The cell's height
    // follows from its width, at 1.25 times.
    const int cols = frames <= 5 ? 3 : (frames <= 15 ? 4 : 6);
    const double cell = (w * 0.84) / cols;
    const Rgb colors[] = {color::kRed, color::kBlue, color::kYellow, color::kTeal, color::kPink, color::kLime};
    for (int i = 0; i < frames; ++i) {
        double x = w * 0.08 + (i % cols) * cell, y = h * 0.12 + (i / cols) * cell * 1.25;
        // The white card is inset 4 pixels in its cell and the coloured picture 10, which leaves a
        // 6 pixel white border and 8 pixels between cards.
        roundedRect(cr, x + 4, y + 4, cell - 8, cell * 1.25 - 8, 10);
        fill(cr, color::kWhite);
        roundedRect(cr, x + 10, y + 10, cell - 20, cell * 1.25 - 20, 6);
        fill(cr, colors[i % 6]);
        star(cr, x + cell / 2, y + cell * 0.62, cell * 0.2, cell * 0.09, 5);
        fill(cr, color::kWhite);
    }
    label(cr, count, w / 2, h * 0.86, 80, color::kWhite);
}
void poster25(cairo_t* cr, double w, double h) { galleryPoster(cr, w, h, 5, "5"); }
void poster26(cairo_t* cr, double w, double h) { galleryPoster(cr, w, h, 15, "15"); }
void poster27(cairo_t* cr, double w, double h) { galleryPoster(cr, w, h, 26, "26"); }
void poster28(cairo_t* cr, double w, double h)
{
    drawRays(cr, w / 2, h * 0.5, w * 0.7, 18, color::kGold, 0.25);
    // A triangle of 1 + 2 + 3 + 4 = 10 coins. The rows are 76 apart, less than a coin's diameter
    // of 80, but half a step sideways puts the centres about 87 apart, so the coins do not touch.
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row; ++i) drawCoin(cr, w / 2 + (i - row / 2.0) * 86, h * 0.22 + row * 76, 40);
    label(cr, "999", w / 2, h * 0.82, 100, color::kGold);
}

// The full-screen posters. The poster screen's round buttons and its dimmed bottom band take the
// lower part of the screen, a tablet's cropped height too: the lettering stands above them at
// kHeadlineY and the subject shrinks, about its top middle, into the space above that.
constexpr double kHeadlineY = 0.6; // of the height, from the top

// Covers the whole canvas, so it comes first and before any squeeze, which would shrink it and
// leave the edges bare.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom)
{
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, bottom);
}

// Maps the band from `top` to `bottom` onto the band from `top` to `newBottom`, evenly.
void squeeze(cairo_t* cr, double w, double top, double bottom, double newBottom)
{
    // The point at half the width and `top` stays put and the rest shrinks towards it, line widths
    // and lettering included. For 150, 800 and 630 the scale is 480 / 650, about 0.74, and y = 800
    // lands on 630. It changes the context's matrix, so callers wrap it in cairo_save and
    // cairo_restore; `bottom` must differ from `top`.
    const double s = (newBottom - top) / (bottom - top);
    cairo_translate(cr, w / 2, top);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -w / 2, -top);
}

void poster10(cairo_t* cr, double w, double h)
{
    // The first run: the clock track at dawn, the fish ready at the start, Zirur waking.
    sky(cr, w, h, rgb(255, 214, 120), rgb(255, 120, 90));
    drawRays(cr, w / 2, h * 0.42, h * 0.7, 24, color::kWhite, 0.12);
    cairo_save(cr);
    squeeze(cr, w, 150, 800, 630);
    drawMiniTrack(cr, w / 2, h * 0.45, 240, color::kPink, color::kTeal, 70);
    drawZirurEyes(cr, w / 2 + 60, h * 0.36, 200, ZirurMood::Open);
    drawFish(cr, w / 2 - 120, h * 0.45 - 170, 110, fish(color::kRed));
    // Back to full scale before the lettering. The headline is centred at about y = 682, so at cap
    // 80 its letters begin near 642, just below the 630 where the squeezed subject ends.
    cairo_restore(cr);
    label(cr, "READY?", w / 2, h * kHeadlineY, 80, color::kWhite, color::kUiRed);
    // The fixed seed asks for the same arrangement in each run.
    drawBubbles(cr, 0, h * 0.85, w, h * 0.15, 20, 3u, color::kWhite, 0.7);
}
void poster11(cairo_t* cr, double w, double h)
{
    // Seven laps: the track with seven lap marks.
    sky(cr, w, h, rgb(120, 200, 255), rgb(30, 80, 200));
    cairo_save(cr);
    squeeze(cr, w, 150, 830, 630);
    drawMiniTrack(cr, w / 2, h * 0.45, 250, color::kYellow, color::kRed, 300);
    for (int i = 0; i < 7; ++i) {
        // Starts at the top and goes round clockwise in steps of about 51 degrees. At radius 290
        // the marks lie outside the 250 track and, with their rims, still within the 320 pixels to
        // the canvas's edge.
        double a = deg(-90 + i * 360.0 / 7);
        circle(cr, w / 2 + std::cos(a) * 290, h * 0.45 + std::sin(a) * 290, 22);
        fillKeep(cr, color::kYellow);
        stroke(cr, color::kWhite, 5);
    }
    // Drawn inside the squeeze, so this cap height of 200 appears as about 141.
    label(cr, "7", w / 2, h * 0.45, 200, color::kWhite, color::kNavy);
    drawFish(cr, w / 2 + 180, h * 0.45 - 200, 100, fish(color::kRed));
    cairo_restore(cr);
    label(cr, "7 LAPS", w / 2, h * kHeadlineY, 80, color::kWhite, color::kNavy);
}
void poster12(cairo_t* cr, double w, double h)
{
    // A hundred thousand points: fireworks over the fish.
    sky(cr, w, h, rgb(20, 20, 60), rgb(80, 30, 110));
    cairo_save(cr);
    squeeze(cr, w, 100, 800, 630);
    const Rgb colors[] = {color::kGold, color::kPink, color::kTeal, color::kRed};
    for (int f = 0; f < 4; ++f) {
        // Puts the four bursts in two columns and two rows: f % 2 picks the column and f / 2, in
        // whole numbers, the row.
        double fx = w * (0.2 + (f % 2) * 0.6), fy = h * (0.18 + (f / 2) * 0.2);
        for (int i = 0; i < 16; ++i) {
            // Sixteen separate spokes, 22.5 degrees apart, gather in one path; the stroke after
            // the loop paints a whole burst in its colour.
            double a = 2 * kPi * i / 16;
            cairo_move_to(cr, fx + std::cos(a) * 30, fy + std::sin(a) * 30);
            cairo_line_to(cr, fx + std::cos(a) * 110, fy + std::sin(a) * 110);
        }
        stroke(cr, colors[f], 8);
    }
    drawFish(cr, w / 2, h * 0.58, 220, fish(color::kYellow, Mood::Proud));
    drawHat(cr, w / 2, h * 0.58, 220, Hat::Crown, color::kYellow);
    cairo_restore(cr);
    label(cr, "100,000", w / 2, h * kHeadlineY, 84, color::kGold);
}
void fishLineup(cairo_t* cr, double w, double h, int count)
{
    const Rgb bodies[] = {color::kRed, color::kBlue, color::kYellow, color::kTeal, color::kPink, color::kLime};
    const Hat hats[] = {Hat::Snapback, Hat::Crown, Hat::Pirate, Hat::Helmet, Hat::TopHat, Hat::Chef};
    // Ten fish stand in 2 columns and 5 rows, thirty in 5 columns and 6 rows. With 150 or 110
    // pixels between rows, the lowest fish end near y = 809 and 741, inside the bands to 830 and
    // 760 that poster29 and poster30 squeeze. Another count or row step needs another band.
    const int cols = count <= 10 ? 2 : 5;
    const double cell = w / cols;
    for (int i = 0; i < count; ++i) {
        double x = cell * (i % cols + 0.5), y = h * 0.14 + (i / cols) * (count <= 10 ? 150 : 110);
        double size = count <= 10 ? 100 : 64;
        drawFish(cr, x, y, size, {bodies[i % 6], bodies[(i + 2) % 6], (i % 2) == 0, Mood::Happy});
        // Adding the row number shifts the hats, or each body colour would come with the same hat
        // each time: fish 0, 6 and 12 are all red but wear hats 0, 1 and 2. The hat's colour index
        // differs from those of body and fin, and the direction has to match the fish's.
        drawHat(cr, x, y, size, hats[(i + i / cols) % 6], bodies[(i + 3) % 6], (i % 2) == 0);
    }
}
void poster29(cairo_t* cr, double w, double h)
{
    sky(cr, w, h, rgb(255, 236, 200), rgb(255, 190, 150));
    cairo_save(cr);
    squeeze(cr, w, 100, 830, 630);
    fishLineup(cr, w, h, 10);
    cairo_restore(cr);
    label(cr, "10 SKINS", w / 2, h * kHeadlineY, 70, color::kWhite, color::kUiRed);
}
void poster30(cairo_t* cr, double w, double h)
{
    sky(cr, w, h, rgb(200, 240, 255), rgb(120, 180, 255));
    cairo_save(cr);
    squeeze(cr, w, 100, 760, 640);
    fishLineup(cr, w, h, 30);
    cairo_restore(cr);
    label(cr, "30 SKINS", w / 2, h * kHeadlineY, 70, color::kWhite, color::kBlue);
}
void poster31(cairo_t* cr, double w, double h)
{
    sky(cr, w, h, rgb(255, 250, 230), rgb(255, 220, 160));
    const Booster all[] = {Booster::Fever, Booster::Coins, Booster::Slow, Booster::Score, Booster::Shield};
    // Paired with the boosters by position. The capsules take their colours from this list, not
    // from boosterColor.
    const Rgb colors[] = {color::kRed, color::kYellow, color::kBlue, color::kLime, color::kViolet};
    cairo_save(cr);
    squeeze(cr, w, 150, 770, 630);
    for (int i = 0; i < 5; ++i) {
        // Five capsules evenly round a circle of 200, the first at the top. Neighbouring centres
        // are about 235 apart, so balls of radius 80 keep clear of each other and of the fish in
        // the middle.
        double a = deg(-90 + i * 72);
        drawCapsule(cr, w / 2 + std::cos(a) * 200, h * 0.42 + std::sin(a) * 200, 80, colors[i], &all[i]);
    }
    drawFish(cr, w / 2, h * 0.43, 150, fish(color::kRed, Mood::Proud));
    cairo_restore(cr);
    label(cr, "5 BOOSTERS", w / 2, h * kHeadlineY, 64, color::kWhite, color::kUiRed);
}

} // namespace

void addPosterArt(Catalogue& c)
{
    using Fn = void (*)(cairo_t*, double, double);
    // Indexed by poster number minus one. The empty entries keep the later posters in their places
    // and mark the full-screen ones, which the loop skips. All entries share one signature, which
    // is why the pictures with extra parameters have small wrappers such as poster01.
    const Fn sheetPosters[] = {poster01, poster02, poster03, poster04, poster05, poster06, poster07, poster08,
                               poster09, nullptr,  nullptr,  nullptr,  poster13, poster14, poster15, poster16,
                               poster17, poster18, poster19, poster20, poster21, poster22, poster23, poster24,
                               poster25, poster26, poster27, poster28, nullptr,  nullptr,  nullptr};
    const Fn filePosters[] = {poster10, poster11, poster12, poster29, poster30, poster31};
    // Goes with filePosters entry by entry; a new full-screen poster needs a line in both, a
    // larger loop count below and an empty slot in sheetPosters.
    const int fileNumbers[] = {10, 11, 12, 29, 30, 31};
    for (int n = 1; n <= 31; ++n) {
        Fn fn = sheetPosters[n - 1];
        if (!fn) continue;
        const bool large = n >= 16 && n <= 18;
        // Posters 16 to 18 are picked out first, as their number alone would put them on sheet B.
        // The result is 1 to 9 and 13 to 15 on A, 16 to 18 on C, and 19 to 28 on B.
        const int sheet = large ? kSheetPostersC : (n <= 15 ? kSheetPostersA : kSheetPostersB);
        c.frame(posterName(n), large ? kLargeW : kPosterW, large ? kLargeH : kPosterH, sheet, fn);
    }
    for (int i = 0; i < 6; ++i) c.file(posterName(fileNumbers[i]), kScreenW, kScreenH, filePosters[i]);
    // The extra pieces for posters 8 and 20 have canvases of their own, so their fractions of w
    // and h do not line up with those of the posters they go with.
    c.frameAndFile("GW_gameposter_08-2.png", 320, 130, kSheetPostersB, poster08Part);
    c.frameAndFile("GW_gameposter_20-2.png", 170, 640, kSheetPostersB, poster20Part);
}

} // namespace assetgen::art

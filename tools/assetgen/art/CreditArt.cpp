// The credits screen's pictures and the launch splash.
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Motifs.h"

namespace assetgen::art {

namespace {

// A dark violet kept apart from the shared palette; drawZirur derives the outline and mouth tones
// from it by darkening.
constexpr Rgb kZirurBody = rgb(52, 30, 74);

// Both plates have the same size and the darker one lies 6 units lower, so its bottom edge shows
// as the button's thickness. At h = 90 the shadow spans y 8 to 88 and the face y 2 to 82.
void linkButton(cairo_t* cr, double w, double h, Rgb face, Rgb ink, bool video)
{
    roundedRect(cr, 2, 8, w - 4, h - 10, h * 0.35);
    fill(cr, darker(face, 0.25));
    roundedRect(cr, 2, 2, w - 4, h - 10, h * 0.35);
    fill(cr, face);
    // No caption: the game letters it above the button in the player's language.
    const double icx = w / 2;
    if (video) {
        roundedRect(cr, icx - 30, h / 2 - 26, 60, 44, 14);
        fill(cr, ink);
        // Drawn in the face colour, so the triangle looks cut out of the ink plate.
        icon::play(cr, icx + 2, h / 2 - 4, 28, face);
    } else {
        icon::house(cr, icx, h / 2 - 4, 56, ink);
    }
}

void zirurFrame(cairo_t* cr, double w, double h)
{
    // Zirur rising from the bottom edge of the screen, watching the roll.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // At 640 x 260 the body is 480 wide and centred at y 247, so it runs from y 31 to far below
    // the frame; the clip cuts it there, mouth included.
    cairo_clip(cr);
    drawZirur(cr, w / 2, h * 0.95, w * 0.75, kZirurBody, ZirurMood::Grin);
    cairo_restore(cr);
    // One band of bubbles per side. The unsigned sum wraps, giving seeds 4 and 6, so the two bands
    // differ.
    for (int side = -1; side <= 1; side += 2) drawBubbles(cr, w / 2 + side * w * 0.38 - 60, h * 0.2, 120, h * 0.6, 6, 5u + side, color::kWhite, 0.8);
}

void splash(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, color::kCreditOrange, rgb(255, 96, 60));
    // Radius h * 0.8 is 909 at 640 x 1136, more than the 702 to the farthest corner, so the rays
    // leave no visible ends.
    drawRays(cr, w / 2, h * 0.45, h * 0.8, 20, color::kWhite, 0.1);
    drawBubbles(cr, 0, 0, w, h, 40, 11u, color::kWhite, 0.5);
    drawFish(cr, w / 2, h * 0.42, 240, {color::kRed, color::kYellow, true, Mood::Happy});
    drawGameLogo(cr, w / 2, h * 0.64, w * 0.84, color::kWhite, color::kUiRed, true);
}

} // namespace

void addCreditArt(Catalogue& c)
{
    c.frameAndFile("GW_credit_hiddenfish.png", 150, 110, kSheetUi, [](cairo_t* cr, double w, double h) {
        drawFish(cr, w * 0.55, h * 0.55, h * 0.62, {rgb(142, 254, 215), rgb(245, 131, 255), true, Mood::Happy});
        glow(cr, w * 0.55, h * 0.18, h * 0.16, color::kGold, 0.9);
    });
    c.frameAndFile("GW_credit_zirur.png", 640, 260, kSheetUi, zirurFrame);
    c.frameAndFile("GW_credit_UI-ostrel.png", 240, 90, kSheetUi, [](cairo_t* cr, double w, double h) {
        linkButton(cr, w, h, color::kWhite, color::kUiRed, false);
    });
    c.frameAndFile("GW_credit_UI-youtube.png", 240, 90, kSheetUi, [](cairo_t* cr, double w, double h) {
        linkButton(cr, w, h, color::kRed, color::kWhite, true);
    });
    c.file("soundsAndroid/Default-568h@2x.png", 640, 1136, splash);
}

} // namespace assetgen::art

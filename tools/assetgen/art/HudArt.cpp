// The in-run interface: pause button and the pause screen's buttons, the combo sign and dots, the
// close button, the coin, the booster icons that pop from a taken capsule, the "new" badge of the
// score and the fish's shadow. Pictures the code tints (dots, the "x" sign) are drawn white.
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Motifs.h"
#include "tools/assetgen/art/StrokeFont.h"

namespace assetgen::art {

namespace {

// The glyph is a plain function taking a centre, a size and a colour, so the icon functions can be
// passed directly. At 150 pixels the grey disc sits 5.25 below the centre and the white one 3
// above, leaving a lip of 8.25.
void roundButton(cairo_t* cr, double w, double h, void (*glyph)(cairo_t*, double, double, double, Rgb))
{
    const double r = w * 0.44;
    circle(cr, w / 2, h / 2 + w * 0.035, r);
    fill(cr, rgb(196, 200, 212));
    circle(cr, w / 2, h / 2 - w * 0.02, r);
    fill(cr, color::kWhite);
    glyph(cr, w / 2, h / 2 - w * 0.02, r * 1.05, color::kUiRed);
}

void newBadge(cairo_t* cr, double w, double h)
{
    // At a height of 60 the dark plate is 3.6 lower than the red one and ends at 59.6, just inside
    // the canvas.
    roundedRect(cr, 2, 2 + h * 0.06, w - 4, h - 6, h * 0.45);
    fill(cr, darker(color::kUiRed, 0.35));
    roundedRect(cr, 2, 2, w - 4, h - 6, h * 0.45);
    // The path is kept after filling so that the white outline follows the same shape.
    fillKeep(cr, color::kUiRed);
    stroke(cr, color::kWhite, h * 0.07);
    Lettering style{h * 0.44, 0.24, 0.14};
    drawText(cr, "NEW", w / 2, h / 2 - 2, style, color::kWhite);
}

void boosterIcon(cairo_t* cr, double w, double h, Booster b)
{
    const Rgb c = boosterColor(b);
    // The radius leaves room for the outline, half of which falls outside the circle: at 72
    // pixels, 33.12 + 2.16 = 35.28 of the 36 available.
    circle(cr, w / 2, h / 2, w * 0.46);
    fillKeep(cr, c);
    stroke(cr, color::kWhite, w * 0.06);
    drawBoosterSymbol(cr, b, w / 2, h / 2, w * 0.52, color::kWhite);
}

} // namespace

// The functions given here are stored and run later, on several threads at once, so they should
// work from their arguments and captured values alone.
void addHudArt(Catalogue& c)
{
    c.frame("GW_UI_Stop.png", 40, 43, kSheetUi, [](cairo_t* cr, double w, double h) {
        // The translucent navy plate lies 2 pixels under the white one and serves as its shadow.
        roundedRect(cr, 1, 3, w - 2, h - 4, 10);
        fill(cr, color::kNavy, 0.35);
        roundedRect(cr, 1, 1, w - 2, h - 4, 10);
        fill(cr, color::kWhite);
        icon::pause(cr, w / 2, h / 2 - 1, w * 0.52, color::kNavy);
    });
    c.frame("GW_UI_Out.png", 150, 150, kSheetUi,
            [](cairo_t* cr, double w, double h) { roundButton(cr, w, h, icon::exit); });
    c.frame("GW_UI_Play.png", 150, 150, kSheetUi,
            [](cairo_t* cr, double w, double h) { roundButton(cr, w, h, icon::play); });
    c.frame("GW_UI_x.png", 72, 72, kSheetUi, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.45);
        fillKeep(cr, color::kWhite);
        stroke(cr, color::kNavy, w * 0.05);
        icon::close(cr, w / 2, h / 2, w * 0.62, color::kNavy);
    });
    c.frame("GW_UI_mult.png", 36, 36, kSheetUi,
            [](cairo_t* cr, double w, double h) { icon::close(cr, w / 2, h / 2, w * 1.1, color::kWhite); });
    c.frame("GW_gillposter_comma.png", 24, 24, kSheetUi, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.46);
        fill(cr, color::kWhite);
    });
    c.frame("coin_big.png", 200, 200, kSheetUi, [](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, w * 0.47); });
    c.frame("GW_Font_(New).png", 130, 60, kSheetUi, newBadge);
    c.frame("skin_shadow.png", 160, 36, kSheetUi, [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The glow is round, so the canvas is stretched by 160 / 36: a radius of 18 becomes 80
        // across and fills the width. Moving the origin to the centre first keeps the stretched
        // glow in the middle.
        cairo_scale(cr, w / h, 1);
        glow(cr, 0, 0, h / 2, color::kNavy, 0.45);
        cairo_restore(cr);
    });
    // One table serves the five booster icons, which differ in name and kind but share size, sheet
    // and drawing code.
    const struct {
        const char* name;
        Booster booster;
    } boosters[] = {{"boost_icon_fever.png", Booster::Fever},
                    {"boost_icon_coin.png", Booster::Coins},
                    {"boost_icon_slow.png", Booster::Slow},
                    {"boost_icon_score.png", Booster::Score},
                    {"boost_icon_shield.png", Booster::Shield}};
    for (const auto& b : boosters) {
        // The kind is captured by value because the drawing runs after this function has returned,
        // when the table no longer exists.
        Booster kind = b.booster;
        c.frame(b.name, 72, 72, kSheetPlay, [kind](cairo_t* cr, double w, double h) { boosterIcon(cr, w, h, kind); });
    }
}

} // namespace assetgen::art

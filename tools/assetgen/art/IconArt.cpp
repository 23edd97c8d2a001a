// The pictures placed on buttons and the big offer pictures of the result panel. Icons that sit on
// white plates are red, those on red plates white; the offer pictures are small colour drawings.
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Motifs.h"

#include <cmath>

namespace assetgen::art {

namespace {

using IconFn = void (*)(cairo_t*, double, double, double, Rgb);

// Adapts a pictogram of the plain five-argument shape to a square frame. The 0.9 leaves a margin
// of 5% on each side: 84 gives a 75.6 icon with 4.2 around it. The lambda copies fn and ink, so it
// holds no reference to this call's parameters. Pictograms with an extra on/off argument don't fit
// IconFn and need a lambda of their own.
void addIcon(Catalogue& c, const char* name, int size, IconFn fn, Rgb ink)
{
    c.frame(name, size, size, kSheetUi,
            [fn, ink](cairo_t* cr, double w, double h) { fn(cr, w / 2, h / 2, std::fmin(w, h) * 0.9, ink); });
}

// Painted from back to front: box, lid, ribbon band, bow, knot. Each fillKeep leaves the path in
// place for the stroke that follows, and that stroke consumes it.
void giftBox(cairo_t* cr, double w, double h)
{
    const Rgb box = color::kRed, ribbon = color::kYellow;
    roundedRect(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.5, w * 0.05);
    fillKeep(cr, box);
    stroke(cr, darker(box, 0.4), w * 0.025);
    roundedRect(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.16, w * 0.04);
    fillKeep(cr, lighter(box, 0.1));
    stroke(cr, darker(box, 0.4), w * 0.025);
    // The band runs from the lid's top at 0.3 to the box's bottom at 0.92 and is painted after
    // both, so it crosses their outlines.
    cairo_rectangle(cr, w * 0.43, h * 0.3, w * 0.14, h * 0.62);
    fill(cr, ribbon);
    // The sign of side mirrors one loop into the other; both are closed along the lid's top edge.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, w * 0.5, h * 0.3);
        cairo_curve_to(cr, w * (0.5 + side * 0.05), h * 0.05, w * (0.5 + side * 0.38), h * 0.1, w * (0.5 + side * 0.12), h * 0.3);
        cairo_close_path(cr);
        fillKeep(cr, ribbon);
        stroke(cr, darker(ribbon, 0.35), w * 0.02);
    }
    // The knot goes last because it hides the place where the two loops meet.
    circle(cr, w * 0.5, h * 0.29, w * 0.05);
    fill(cr, darker(ribbon, 0.2));
}

void videoScreen(cairo_t* cr, double w, double h)
{
    roundedRect(cr, w * 0.08, h * 0.16, w * 0.84, h * 0.58, w * 0.08);
    fillKeep(cr, color::kBlue);
    stroke(cr, color::kNavy, w * 0.03);
    roundedRect(cr, w * 0.15, h * 0.23, w * 0.7, h * 0.44, w * 0.05);
    fill(cr, rgb(110, 170, 255));
    icon::play(cr, w * 0.5, h * 0.45, w * 0.28, color::kWhite);
    // The foot starts at 0.74, exactly where the casing ends (0.16 + 0.58).
    roundedRect(cr, w * 0.36, h * 0.74, w * 0.28, h * 0.08, w * 0.02);
    fill(cr, color::kNavy);
    // Radius 0.14 around 0.78 brings the coin's right edge to 0.92, level with the casing.
    drawCoin(cr, w * 0.78, h * 0.74, w * 0.14);
}

void rateStar(cairo_t* cr, double w, double h)
{
    // The rays come first so that the star covers the point where they meet.
    drawRays(cr, w * 0.5, h * 0.52, w * 0.5, 12, color::kYellow, 0.25);
    star(cr, w * 0.5, h * 0.54, w * 0.42, w * 0.19, 5);
    // The join is context state read when stroking, so it has to be set before the outline is
    // drawn.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillKeep(cr, color::kYellow);
    stroke(cr, darker(color::kYellow, 0.4), w * 0.03);
    star(cr, w * 0.44, h * 0.47, w * 0.14, w * 0.06, 5);
    fill(cr, color::kWhite, 0.5);
    // Two small stars gathered in one path and painted by the single fill below.
    star(cr, w * 0.14, h * 0.2, w * 0.08, w * 0.035, 5);
    star(cr, w * 0.86, h * 0.22, w * 0.06, w * 0.027, 5);
    fill(cr, color::kYellow);
}

void facebookBadge(cairo_t* cr, double w, double h)
{
    const Rgb fb = rgb(59, 89, 152);
    // The shadow plate is pushed down by w * 0.04, which is 8 units in a 200 frame; the badge
    // painted over it leaves that strip visible.
    roundedRect(cr, w * 0.1, h * 0.1 + w * 0.04, w * 0.8, h * 0.8, w * 0.18);
    fill(cr, darker(fb, 0.35));
    icon::facebook(cr, w * 0.5, h * 0.5, w * 0.9, fb);
    heart(cr, w * 0.8, h * 0.2, w * 0.22);
    fillKeep(cr, color::kRed);
    stroke(cr, color::kWhite, w * 0.025);
}

void shareVideo(cairo_t* cr, double w, double h)
{
    roundedRect(cr, w * 0.06, h * 0.26, w * 0.62, h * 0.5, w * 0.08);
    fillKeep(cr, color::kRed);
    stroke(cr, darker(color::kRed, 0.45), w * 0.03);
    // The lens starts at 0.66 while the body ends at 0.68, so the two overlap and no gap can open
    // between them.
    polygon(cr, {{w * 0.66, h * 0.42}, {w * 0.9, h * 0.3}, {w * 0.9, h * 0.72}, {w * 0.66, h * 0.6}});
    fillKeep(cr, color::kRed);
    stroke(cr, darker(color::kRed, 0.45), w * 0.03);
    // (0.37, 0.51) is the middle of the camera body: 0.06 + 0.62 / 2 and 0.26 + 0.5 / 2.
    icon::play(cr, w * 0.37, h * 0.51, w * 0.24, color::kWhite);
    circle(cr, w * 0.78, h * 0.8, w * 0.16);
    fillKeep(cr, color::kBlue);
    // The white ring separates the blue badge from the red camera it overlaps.
    stroke(cr, color::kWhite, w * 0.03);
    icon::share(cr, w * 0.78, h * 0.8, w * 0.18, color::kWhite);
}

void artworkEasel(cairo_t* cr, double w, double h)
{
    const Rgb wood = rgb(170, 110, 50);
    // Both legs go into one path and are stroked before the board, which then hides their upper
    // ends.
    cairo_move_to(cr, w * 0.3, h * 0.95);
    cairo_line_to(cr, w * 0.45, h * 0.2);
    cairo_move_to(cr, w * 0.7, h * 0.95);
    cairo_line_to(cr, w * 0.55, h * 0.2);
    stroke(cr, wood, w * 0.05);
    roundedRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.62, w * 0.04);
    fillKeep(cr, wood);
    stroke(cr, darker(wood, 0.4), w * 0.025);
    cairo_rectangle(cr, w * 0.16, h * 0.16, w * 0.68, h * 0.5);
    fill(cr, rgb(255, 236, 200));
    circle(cr, w * 0.72, h * 0.27, w * 0.06);
    fill(cr, color::kYellow);
    // The hill's base lies on the canvas's lower edge, 0.16 + 0.5 = 0.66.
    polygon(cr, {{w * 0.16, h * 0.66}, {w * 0.36, h * 0.44}, {w * 0.52, h * 0.66}});
    fill(cr, color::kTeal);
    drawFish(cr, w * 0.58, h * 0.46, w * 0.2, {color::kRed, color::kYellow, true, Mood::Happy});
}

// For drawings that choose their own colours and lay themselves out in fractions of w and h, so no
// ink or margin is passed. Shared motifs of the same signature, such as drawVendingMachine, can be
// registered directly.
void addOfferPicture(Catalogue& c, const char* name, void (*fn)(cairo_t*, double, double))
{
    c.frame(name, 200, 200, kSheetUi, [fn](cairo_t* cr, double w, double h) { fn(cr, w, h); });
}

} // namespace

// The ink follows the plate behind the icon, so moving an icon to a plate of the other colour
// means changing its ink here too. Names are plain strings; a picture is tied to its drawing only
// by the pair written in each call.
void addIconArt(Catalogue& c)
{
    const Rgb onWhite = color::kUiRed;
    const Rgb onRed = color::kWhite;
    // Title buttons (long white plates).
    addIcon(c, "button_icon_skin.png", 84, icon::fishHead, onWhite);
    addIcon(c, "button_icon_achievement.png", 84, icon::trophy, onWhite);
    // Result row (short white plates, the replay on the long red one).
    addIcon(c, "button_icon_option.png", 64, icon::gear, onWhite);
    addIcon(c, "button_icon_leaderboard.png", 64, icon::leaderboard, onWhite);
    addIcon(c, "button_icon_share.png", 64, icon::share, onWhite);
    addIcon(c, "button_icon_retry.png", 72, icon::retry, onRed);
    addIcon(c, "icon_sharevideo.png", 64, icon::camera, onWhite);
    addIcon(c, "icon_play.png", 64, icon::play, onWhite);
    addIcon(c, "icon_locked.png", 64, icon::lock, onRed);
    // Options (middle white plates).
    c.frame("icon_sound.png", 72, 72, kSheetUi,
            [onWhite](cairo_t* cr, double w, double h) { icon::speaker(cr, w / 2, h / 2, w * 0.9, onWhite, true); });
    // An off state differs in two ways, the grey ink and the false passed to the pictogram. It
    // captures nothing because the grey is a namespace constant.
    c.frame("icon_sound_off.png", 72, 72, kSheetUi,
            [](cairo_t* cr, double w, double h) { icon::speaker(cr, w / 2, h / 2, w * 0.9, color::kGrey, false); });
    c.frame("icon_reminder.png", 72, 72, kSheetUi,
            [onWhite](cairo_t* cr, double w, double h) { icon::bell(cr, w / 2, h / 2, w * 0.9, onWhite, true); });
    c.frame("icon_reminder_off.png", 72, 72, kSheetUi,
            [](cairo_t* cr, double w, double h) { icon::bell(cr, w / 2, h / 2, w * 0.9, color::kGrey, false); });
    addIcon(c, "icon_tutorial.png", 72, icon::question, onWhite);
    // The same blue is written out again in facebookBadge, so the two have to be changed together.
    addIcon(c, "icon_facebook.png", 72, icon::facebook, rgb(59, 89, 152));
    addIcon(c, "icon_credit.png", 72, icon::people, onWhite);
    // The offers of the result panel.
    addOfferPicture(c, "icon_gift.png", giftBox);
    addOfferPicture(c, "icon_draw.png", drawVendingMachine);
    addOfferPicture(c, "icon_watchads.png", videoScreen);
    addOfferPicture(c, "icon_rate.png", rateStar);
    addOfferPicture(c, "button_icon_facebook.png", facebookBadge);
    addOfferPicture(c, "icon_share.png", shareVideo);
    addOfferPicture(c, "icon_artwork.png", artworkEasel);
    // The game-services button's icon is a file of its own.
    c.file("gp/icon_gamecenter_google.png", 64, 64, [](cairo_t* cr, double w, double h) {
        icon::gamepad(cr, w / 2, h / 2, w * 0.92, rgb(15, 157, 88));
    });
}

} // namespace assetgen::art

// Panels and bubbles that share one look (white, rounded, a light blue-grey rim): the popup caps
// and middle, the bonus tooltip bubble, the reward bubble, the achievement page's boxes, badges and
// poster buttons, and the logos.
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Motifs.h"
#include "tools/assetgen/art/StrokeFont.h"

namespace assetgen::art {

namespace {

constexpr Rgb kRim = rgb(176, 206, 236);
constexpr double kRimWidth = 6;
constexpr int kPopupWidth = 560;
constexpr int kPopupCap = 70;

// The bottom cap: its top edge joins the stretched middle, its lower corners are round.
void popupCap(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    roundedRect(cr, 0, -h, w, 2 * h, h * 0.9);
    fill(cr, kRim);
    roundedRect(cr, kRimWidth, -h, w - 2 * kRimWidth, 2 * h - kRimWidth, h * 0.9 - kRimWidth);
    fill(cr, color::kWhite);
    cairo_restore(cr);
}

void popupMiddle(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, kRim);
    cairo_rectangle(cr, kRimWidth, 0, w - 2 * kRimWidth, h);
    fill(cr, color::kWhite);
}

// The bonus tooltip: red bubble pieces (its text is white).
constexpr Rgb kBonusBubble = color::kUiRed;

void bonusCap(cairo_t* cr, double w, double h)
{
    // Left half of a rounded end; the code turns a second copy for the right end.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w, h / 2, h / 2 - 1, deg(90), deg(270));
    cairo_close_path(cr);
    fill(cr, color::kWhite);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w, h / 2, h / 2 - 4, deg(90), deg(270));
    cairo_close_path(cr);
    fill(cr, kBonusBubble);
}

void bonusMiddle(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 1, w, h - 2);
    fill(cr, color::kWhite);
    cairo_rectangle(cr, 0, 4, w, h - 8);
    fill(cr, kBonusBubble);
}

void bonusTail(cairo_t* cr, double w, double h)
{
    polygon(cr, {{2, 0}, {w - 2, 0}, {w / 2, h - 1}});
    fill(cr, color::kWhite);
    polygon(cr, {{6, 0}, {w - 6, 0}, {w / 2, h - 5}});
    fill(cr, kBonusBubble);
}

void rewardBubble(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w * 0.12, h * 0.98);
    cairo_line_to(cr, w * 0.22, h * 0.7);
    cairo_line_to(cr, w * 0.4, h * 0.78);
    cairo_close_path(cr);
    roundedRect(cr, 6, 6, w - 12, h * 0.78 - 6, h * 0.3);
    fillKeep(cr, color::kWhite);
    stroke(cr, kRim, kRimWidth);
    roundedRect(cr, 12, 12, w - 24, h * 0.78 - 18, h * 0.26);
    fill(cr, color::kWhite);
    heart(cr, w * 0.88, h * 0.16, w * 0.13);
    fill(cr, color::kRed);
}

// Tinted by the code: white with a slightly darker lower lip.
void posterBox(cairo_t* cr, double w, double h)
{
    roundedRect(cr, 0, 0, w, h, 20);
    fill(cr, rgb(215, 215, 215));
    roundedRect(cr, 0, 0, w, h - 7, 20);
    fill(cr, color::kWhite);
}

// Decorations over a locked box, one per row: a question mark, a padlock, Zirur peeking.
void lockedDeco(cairo_t* cr, double w, double h, int row)
{
    const Rgb ink = rgb(134, 124, 103);
    switch (row) {
    case 0:
        icon::question(cr, w / 2, h * 0.5, w * 0.5, ink);
        star(cr, w * 0.22, h * 0.2, 11, 5, 5);
        star(cr, w * 0.8, h * 0.26, 8, 3.5, 5);
        fill(cr, ink);
        break;
    case 1:
        icon::lock(cr, w / 2, h * 0.5, w * 0.48, ink);
        break;
    default:
        drawZirurEyes(cr, w / 2, h * 0.5, w * 0.75, ZirurMood::Glare);
        break;
    }
}

void smallBadge(cairo_t* cr, double w, double h)
{
    roundedRect(cr, 2, 2, w - 4, h - 4, h * 0.42);
    fillKeep(cr, color::kRed);
    stroke(cr, color::kWhite, 3);
    Lettering style{h * 0.42, 0.24, 0.14};
    drawText(cr, "NEW", w / 2, h / 2, style, color::kWhite);
}

void roundPosterButton(cairo_t* cr, double w, double h, bool share)
{
    circle(cr, w / 2, h / 2 + 4, w * 0.44);
    fill(cr, color::kNavy, 0.35);
    circle(cr, w / 2, h / 2, w * 0.44);
    fillKeep(cr, color::kWhite);
    stroke(cr, kRim, 5);
    if (share) {
        icon::share(cr, w / 2, h / 2, w * 0.5, color::kUiRed);
    } else {
        // Make this poster the title poster: a framed picture with a star.
        roundedRect(cr, w * 0.28, h * 0.3, w * 0.44, h * 0.38, 6);
        stroke(cr, color::kUiRed, w * 0.06);
        star(cr, w / 2, h * 0.49, w * 0.12, w * 0.055, 5);
        fill(cr, color::kUiRed);
    }
}

} // namespace

void addPanelArt(Catalogue& c)
{
    c.frame("popup_round.png", kPopupWidth, kPopupCap, kSheetUi, popupCap);
    c.frame("popup_middle.png", kPopupWidth, 1, kSheetUi, popupMiddle).packPlain = true;
    c.frame("speech_bubble_middle.png", 2, 56, kSheetUi, bonusMiddle).packPlain = true;
    c.frame("speech_bubble_round.png", 28, 56, kSheetUi, bonusCap);
    c.frame("speech_bubble_tail.png", 26, 18, kSheetUi, bonusTail);
    c.frame("speechbubble_reward.png", 220, 180, kSheetUi, rewardBubble);
    c.frame("GW_gillposter_box.png", 170, 200, kSheetUi, posterBox);
    for (int row = 0; row < 3; ++row) {
        c.frame("GW_gillposter_box-deco" + std::to_string(row + 1) + ".png", 170, 200, kSheetUi,
                [row](cairo_t* cr, double w, double h) { lockedDeco(cr, w, h, row); });
    }
    c.frame("GW_gillposter_new.png", 90, 46, kSheetUi, smallBadge);
    c.frame("GW_gillposter_main.png", 130, 130, kSheetUi,
            [](cairo_t* cr, double w, double h) { roundPosterButton(cr, w, h, false); });
    c.frame("GW_gillposter_share.png", 130, 130, kSheetUi,
            [](cairo_t* cr, double w, double h) { roundPosterButton(cr, w, h, true); });
    c.frame("GW_gillposter_v.png", 80, 80, kSheetUi, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.44);
        fillKeep(cr, rgb(62, 198, 123));
        stroke(cr, color::kWhite, 5);
        icon::check(cr, w / 2, h / 2, w * 0.62, color::kWhite);
    });
    // The tooltip bubble is three files: body (stretched sideways from one pixel), end cap, tail.
    c.file("GW_gillposter_speechbubble00.png", 1, 60, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        fill(cr, kRim);
        cairo_rectangle(cr, 0, 4, w, h - 8);
        fill(cr, color::kWhite);
    });
    c.file("GW_gillposter_speechbubble01.png", 30, 60, [](cairo_t* cr, double w, double h) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w, h / 2, h / 2, deg(90), deg(270));
        cairo_close_path(cr);
        fill(cr, kRim);
        cairo_new_sub_path(cr);
        cairo_arc(cr, w, h / 2, h / 2 - 4, deg(90), deg(270));
        cairo_close_path(cr);
        fill(cr, color::kWhite);
    });
    c.file("GW_gillposter_speechbubble02.png", 30, 24, [](cairo_t* cr, double w, double h) {
        polygon(cr, {{0, 0}, {w, 0}, {w * 0.5, h}});
        fill(cr, kRim);
        polygon(cr, {{5, 0}, {w - 5, 0}, {w * 0.5, h - 7}});
        fill(cr, color::kWhite);
    });
    // Logos: the title's, the credits' and the one printed on posters (drawn white: it is tinted).
    c.frame("GW_logo_shadow.png", 600, 230, kSheetUi, [](cairo_t* cr, double w, double h) {
        drawFish(cr, w * 0.5, h * 0.2, h * 0.26, {color::kRed, color::kYellow, true, Mood::Happy});
        drawGameLogo(cr, w / 2, h * 0.62, w * 0.94, color::kWhite, color::kUiRed, true);
    });
    c.frame("GW_Font_big+shadow.png", 560, 210, kSheetUi, [](cairo_t* cr, double w, double h) {
        drawFish(cr, w * 0.5, h * 0.2, h * 0.26, {color::kBlue, color::kYellow, true, Mood::Happy});
        drawGameLogo(cr, w / 2, h * 0.62, w * 0.94, color::kYellow, color::kNavy, true);
    });
    c.frameAndFile("GW_gameposter_logo.png", 320, 110, kSheetPostersC, [](cairo_t* cr, double w, double h) {
        drawGameLogo(cr, w / 2, h / 2, w * 0.92, color::kWhite, rgb(150, 150, 150), false);
    });
}

} // namespace assetgen::art

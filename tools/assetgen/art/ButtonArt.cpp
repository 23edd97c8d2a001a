// Button plates: white and red rounded buttons in four widths, each with its pressed state (the
// face sinks 3 points, matching the decorations that the button widgets lower by 3 when pressed).
#include "tools/assetgen/art/Catalogue.h"
#include "tools/assetgen/art/Kit.h"

#include <string>

namespace assetgen::art {

namespace {

struct Plate {
    const char* size;
    int w, h;
};

constexpr Plate kPlates[] = {
    {"center", 330, 120},
    {"long", 260, 110},
    {"middle", 190, 110},
    {"short", 104, 104},
};

constexpr double kPressDepth = 3;

void drawPlate(cairo_t* cr, double w, double h, bool red, bool pressed)
{
    const double lip = h * 0.1;
    const double radius = h * 0.32;
    const Rgb face = red ? color::kUiRed : color::kWhite;
    const Rgb edge = red ? rgb(196, 38, 0) : rgb(196, 200, 212);
    const Rgb faceTop = red ? rgb(255, 104, 60) : color::kWhite;
    const Rgb faceBottom = red ? face : rgb(236, 238, 244);
    roundedRect(cr, 0, lip, w, h - lip, radius);
    fill(cr, edge);
    const double top = pressed ? kPressDepth : 0;
    roundedRect(cr, 0, top, w, h - lip, radius);
    fillVertical(cr, top, top + h - lip, pressed ? darker(faceTop, 0.06) : faceTop, pressed ? darker(faceBottom, 0.06) : faceBottom);
    // A soft highlight along the upper edge.
    roundedRect(cr, h * 0.12, top + h * 0.07, w - h * 0.24, (h - lip) * 0.3, radius * 0.6);
    fill(cr, color::kWhite, red ? 0.18 : 0.6);
}

} // namespace

void addButtonArt(Catalogue& c)
{
    for (const Plate& p : kPlates) {
        for (bool red : {false, true}) {
            // Only these combinations are named by the screens.
            std::string size = p.size;
            if (red && size == "short") continue;
            for (bool pressed : {false, true}) {
                std::string name = "button_" + size + (red ? "_red" : "_white") + (pressed ? "_click" : "") + ".png";
                c.frame(name, p.w, p.h, kSheetUi,
                        [red, pressed](cairo_t* cr, double w, double h) { drawPlate(cr, w, h, red, pressed); });
            }
        }
    }
}

} // namespace assetgen::art

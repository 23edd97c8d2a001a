// The figures many pictures share: the fish, Zirur, coins, capsules, traps, booster symbols and a
// few props. Each is drawn centred on a point at a given size, in flat rounded shapes.
#pragma once

#include "tools/assetgen/art/Kit.h"

namespace assetgen::art {

enum class Mood { Happy, Scared, Dizzy, Sleepy, Proud };

struct FishLook {
    Rgb body = color::kRed;
    Rgb fin = color::kYellow;
    bool facingRight = true;
    Mood mood = Mood::Happy;
};

// `size` is the body's diameter; tail and fins reach about 0.35 x size beyond it.
void drawFish(cairo_t* cr, double cx, double cy, double size, const FishLook& look);

// A cap on the fish's head (drawn after the fish, same centre and size): a few of the skins.
enum class Hat { Snapback, Crown, Pirate, Helmet, TopHat, Chef };
void drawHat(cairo_t* cr, double cx, double cy, double size, Hat hat, Rgb c, bool facingRight = true);

enum class ZirurMood { Grin, Glare, Sleep, Open };
// Zirur's head: a dark lumpy blob with three pairs of eyes and teeth; `size` is its width.
void drawZirur(cairo_t* cr, double cx, double cy, double size, Rgb body, ZirurMood mood = ZirurMood::Grin);
// Zirur's three pairs of eyes alone, for pictures that show him hiding.
void drawZirurEyes(cairo_t* cr, double cx, double cy, double size, ZirurMood mood);

void drawCoin(cairo_t* cr, double cx, double cy, double r);
// A stack of coins seen from the side, `count` high, coin radius r.
void drawCoinStack(cairo_t* cr, double cx, double bottomY, double r, int count);

enum class Booster { Fever, Coins, Slow, Score, Shield };
// The booster's symbol alone, in colour c, fitting a size x size square.
void drawBoosterSymbol(cairo_t* cr, Booster b, double cx, double cy, double size, Rgb c);
Rgb boosterColor(Booster b);
// The glossy capsule ball in colour c carrying the booster's symbol (or none).
void drawCapsule(cairo_t* cr, double cx, double cy, double r, Rgb c, const Booster* symbol);

// A spiky trap standing on y = baseY, `size` wide.
void drawTrap(cairo_t* cr, double cx, double baseY, double size, Rgb c);

// The capsule machine of the draw, filling the w x h box at the origin.
void drawVendingMachine(cairo_t* cr, double w, double h);

void drawTrophy(cairo_t* cr, double cx, double cy, double size, Rgb c);
void drawMedal(cairo_t* cr, double cx, double cy, double r, Rgb c);
// A burst of rays behind a subject.
void drawRays(cairo_t* cr, double cx, double cy, double r, int count, Rgb c, double alpha);
void drawConfetti(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed);
void drawBubbles(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed, Rgb c,
                 double alpha);
// A small clock face (the track seen from afar) with Zirur's painted sector.
void drawMiniTrack(cairo_t* cr, double cx, double cy, double r, Rgb rim, Rgb paint, double paintedDeg);

// The game's name lettered in bold rounded capitals, `width` wide, centred on (cx, cy): letters in
// `ink` with an outline in `outline` and, when `shadow`, a drop shadow below.
void drawGameLogo(cairo_t* cr, double cx, double cy, double width, Rgb ink, Rgb outline, bool shadow);

} // namespace assetgen::art

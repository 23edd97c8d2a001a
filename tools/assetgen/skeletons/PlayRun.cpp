// Skeletons met on the track: the capsule, traps and coins, the shield.
#include "tools/assetgen/skeletons/PlaySkeletons.h"

#include "game/data/SharedTables.h"
#include "tools/assetgen/skeletons/Draw.h"
#include "tools/assetgen/skeletons/SkeletonTable.h"

#include <cmath>

namespace assetgen::play {

using namespace draw;
using rig::AnimationBuilder;
using rig::Ease;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBall = 40; // capsule radius

// Drawn with y pointing up, as are the other shapes here: the round belly is at -20, the two tips
// are at 22 and 24, and the notch between them is at 4. The gradient spans the same -20 to 24.
void flame(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -20);
    cairo_curve_to(cr, 18, -20, 22, 2, 8, 22);
    cairo_curve_to(cr, 8, 10, 2, 6, 0, 4);
    cairo_curve_to(cr, -2, 12, -6, 14, -8, 24);
    cairo_curve_to(cr, -20, 6, -18, -20, 0, -20);
    cairo_close_path(cr);
    fillInkV(cr, hex(0xffe14d), hex(0xff6a1a), -20, 24, 3);
    ellipse(cr, 0, -10, 6, 8);
    setColour(cr, hex(0xfff6c0));
    cairo_fill(cr);
}

// Shapes scale with r while line widths stay fixed, so outlines look alike at both sizes used
// below, 22 and 24. At 22 the inner ring has radius 15.84 and the star reaches out to 11.
void coinFace(cairo_t* cr, double r)
{
    circle(cr, 0, 0, r);
    fillInkR(cr, hex(0xfff3a0), hex(0xf0a81a), -r * 0.3, r * 0.3, r * 1.2, 3);
    circle(cr, 0, 0, r * 0.72);
    strokeLine(cr, hex(0xd08a10), 2.5);
    star(cr, 0, 0, r * 0.5, r * 0.22, 5);
    fillInk(cr, hex(0xffe14d), 2);
    gloss(cr, -r * 0.4, r * 0.45, r * 0.22, r * 0.12, 0.8);
}

void moonAndZ(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_arc(cr, -2, 0, 18, 0, 2 * kPi);
    // Starts a separate piece of path; without it cairo would draw a straight line from the first
    // circle to the second.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 6, 5, 14, 2 * kPi, 0);
    // Under this rule the area inside both circles stays empty, which cuts the crescent. The rule
    // is part of the context's state, so it is set back to winding after the fill, and the path is
    // preserved for the outline.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, hex(0xfff2a6));
    cairo_fill_preserve(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeLine(cr, kInk, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 18);
    cairo_line_to(cr, 18, 18);
    cairo_line_to(cr, 6, 6);
    cairo_line_to(cr, 18, 6);
    // The letter is drawn twice along the same path, first 6 wide in ink, then 3 wide in white,
    // which leaves a dark edge of 1.5 on either side.
    strokeLine(cr, kInk, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 18);
    cairo_line_to(cr, 18, 18);
    cairo_line_to(cr, 6, 6);
    cairo_line_to(cr, 18, 6);
    strokeLine(cr, grey(1.0), 3);
}

void bigStar(cairo_t* cr)
{
    star(cr, 0, 0, 22, 10, 5);
    fillInkR(cr, hex(0xfff6c0), hex(0xffb020), -4, 6, 24, 3);
}

// The right and left halves mirror each other about x = 0, so a change to one curve needs its
// counterpart changed as well. The tip is at the bottom, at -22.
void shieldIcon(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 22);
    cairo_curve_to(cr, 8, 18, 14, 18, 18, 16);
    cairo_curve_to(cr, 18, -2, 12, -14, 0, -22);
    cairo_curve_to(cr, -12, -14, -18, -2, -18, 16);
    cairo_curve_to(cr, -14, 18, -8, 18, 0, 22);
    cairo_close_path(cr);
    fillInkV(cr, hex(0x9df0ff), hex(0x2a8bff), -22, 22, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 14);
    cairo_line_to(cr, 0, -14);
    strokeLine(cr, grey(1.0, 0.8), 3);
}

} // namespace

// One skeleton serves the pickups: the skin chooses the symbol and the animation chooses the
// palette colour. Ball, glow and ring are drawn in white and grey so that the colour keys can tint
// them.
RigKit capsule()
{
    RigKit k("capsule/");
    k.bone("root", "", 0, 0);
    k.bone("glow", "root", 0, 0);
    k.bone("ball", "root", 0, 0);
    // As a child of the ball the symbol takes over its scale: at the end of "die" 1.5 times 1.3
    // makes it 1.95 times its size. Glow and ring hang from the root and keep their own scale.
    k.bone("symbol", "ball", 0, 0);
    k.bone("ring", "root", 0, 0);
    // Slots are drawn in the order they are added, so the glow lies at the back and the ring in
    // front.
    k.slot("glow", "glow", "glow", true);
    k.slot("ball", "ball", "ball");
    k.slot("symbol", "symbol", "symbol");
    k.slot("shine", "ball", "shine");
    k.slot("ring", "ring", "");

    k.region("glow", {-64, -64, 64, 64}, [](cairo_t* cr) { glow(cr, 0, 0, 64, grey(1.0, 0.9)); });
    k.region("ball", {-kBall - 3, -kBall - 3, kBall + 3, kBall + 3}, [](cairo_t* cr) {
        circle(cr, 0, 0, kBall);
        fillInkR(cr, grey(1.0), grey(0.62), -12, 14, kBall * 1.5);
        circle(cr, 0, 0, kBall * 0.62);
        setColour(cr, {1, 1, 1, 0.35});
        cairo_fill(cr);
    });
    k.region("shine", {-kBall, -kBall, kBall, kBall}, [](cairo_t* cr) {
        cairo_save(cr);
        // Moving before turning makes the highlight rotate about its own middle and not about the
        // ball's. Save and restore keep this from affecting the shapes drawn after it.
        cairo_translate(cr, -14, 18);
        cairo_rotate(cr, 0.6);
        gloss(cr, 0, 0, 16, 8, 0.85);
        cairo_restore(cr);
        gloss(cr, 20, -22, 4, 4, 0.6);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, kBall - 5, -1.1, -0.2);
        strokeLine(cr, {1, 1, 1, 0.5}, 3);
    });
    k.region("ring", {-50, -50, 50, 50}, [](cairo_t* cr) {
        // The stroke of 6 reaches 3 beyond the radius, to 47, so it fits the box of 50.
        circle(cr, 0, 0, 44);
        strokeLine(cr, grey(1.0), 6);
    });
    // These five region names double as skin names: the loop below passes the skin's name as the
    // region of its symbol.
    k.region("boost", {-26, -28, 26, 30}, flame);
    k.region("coin", {-26, -26, 26, 26}, [](cairo_t* cr) { coinFace(cr, 22); });
    k.region("slow", {-26, -24, 26, 26}, moonAndZ);
    k.region("point", {-26, -26, 26, 26}, bigStar);
    k.region("life", {-24, -26, 24, 26}, shieldIcon);

    for (const char* skin : {"boost", "coin", "slow", "point", "life", "empty"}) {
        k.attach(skin, "glow", "glow", "glow");
        k.attach(skin, "ball", "ball", "ball");
        k.attach(skin, "shine", "shine", "shine");
        k.attach(skin, "ring", "ring", "ring");
        // The "empty" skin gets no symbol, so the ball shows nothing inside. The conversion to
        // std::string compares the text; two char pointers would be compared by address.
        if (std::string(skin) != "empty") k.attach(skin, "symbol", "symbol", skin);
    }

    // Prefix and colour are matched by index, so both lists must have the same order. Each prefix
    // yields two animations, one ending in "idle" and one in "die".
    const auto& prefixes = palettePrefixes();
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const auto& p = gillwick::kPaletteColors[i];
        rig::Rgba c = rig::rgb255(p.r, p.g, p.b);
        // The copies differ from c in alpha alone, so a fade changes the opacity and not the hue.
        rig::Rgba glowColour = c, clear = c, glowClear = c;
        glowColour.a = 0.8;
        clear.a = 0;
        glowClear.a = 0;
        {
            AnimationBuilder a(k.animation(prefixes[i] + "idle"));
            // The ball pops up from nothing, overshoots to 1.15, dips to 0.95 and rests at 0.55
            // seconds.
            a.scale("ball", {{0, 0, 0, Ease::Out},
                             {0.25, 1.15, 1.15, Ease::InOut},
                             {0.4, 0.95, 0.95, Ease::InOut},
                             {0.55, 1, 1}});
            // Two equal keys hold the symbol still until the ball has settled; then it wiggles.
            a.rotate("symbol", {{0, 0},
                                {0.55, 0, 0, Ease::InOut},
                                {0.75, -12, 0, Ease::InOut},
                                {0.95, 8, 0, Ease::InOut},
                                {1.2, 0}});
            a.scale("glow", {{0, 0.5, 0.5, Ease::Out},
                             {0.3, 1.25, 1.25, Ease::InOut},
                             {0.7, 0.95, 0.95, Ease::InOut},
                             {1.2, 1, 1}});
            a.color("ball", {{0, c}});
            // The glow flares up to c at 0.3 and sinks to an alpha of 0.8, the value from which
            // "die" starts its own fade.
            a.color("glow", {{0, glowClear, Ease::Out}, {0.3, c, Ease::InOut}, {1.2, glowColour}});
            a.color("ring", {{0, c}});
            // White leaves the symbol and the shine in their drawn colours. The keys also bring
            // back the opacity that "die" takes away.
            a.color("symbol", {{0, rig::kWhite}});
            a.color("shine", {{0, rig::kWhite}});
            a.attach("ring", 0, "");
        }
        {
            // The parts vanish one after another: shine at 0.2, ball and symbol at 0.25, glow at
            // 0.3, and last the ring at 0.4, after growing from 0.6 to 2.2.
            AnimationBuilder a(k.animation(prefixes[i] + "die"));
            a.scale("ball", {{0, 1, 1, Ease::Out}, {0.25, 1.5, 1.5}});
            a.scale("symbol", {{0, 1, 1, Ease::Out}, {0.25, 1.3, 1.3}});
            a.color("ball", {{0, c, Ease::In}, {0.25, clear}});
            a.color("glow", {{0, glowColour, Ease::In}, {0.3, glowClear}});
            a.color("symbol", {{0, rig::kWhite, Ease::In}, {0.25, {1, 1, 1, 0}}});
            a.color("shine", {{0, rig::kWhite, Ease::In}, {0.2, {1, 1, 1, 0}}});
            a.attach("ring", 0, "ring");
            a.scale("ring", {{0, 0.6, 0.6, Ease::Out}, {0.4, 2.2, 2.2}});
            a.color("ring", {{0, c, Ease::In}, {0.4, clear}});
        }
    }
    return k;
}

// Trap and coin share one skeleton, and the animation decides which is seen. That is why the
// animations below begin with showTrap or showCoin, which key the other's slots to empty.
RigKit coinTrap()
{
    RigKit k("coin_trap/");
    k.bone("root", "", 0, 0);
    k.bone("trap", "root", 0, 0);
    // The bone sits at (0, 18), the point from which the spikes fan out, so they swell and sway
    // about their own centre.
    k.bone("spikes", "trap", 0, 18);
    k.bone("dome", "trap", 0, 0);
    k.bone("poof", "root", 0, 20);
    k.bone("coin", "root", 0, 0);
    k.bone("sparkle", "coin", 14, 14);
    k.slot("spikes", "spikes", "spikes");
    k.slot("dome", "dome", "dome");
    k.slot("poof", "poof", "");
    k.slot("coin_glow", "coin", "");
    k.slot("coin", "coin", "");
    k.slot("sparkle", "sparkle", "");

    // Drawn light: the game tints traps with the skin's colours.
    k.region("spikes", {-40, -6, 40, 54}, [](cairo_t* cr) {
        for (int i = 0; i < 5; ++i) {
            // Gives 0.12, 0.31, 0.5, 0.69 and 0.88 of a half turn, so the fan is symmetric about
            // straight up.
            double a = kPi * (0.12 + 0.19 * i);
            double bx = std::cos(a) * 14, by = 18 + std::sin(a) * 14;
            double tx = std::cos(a) * 36, ty = 18 + std::sin(a) * 36;
            // A vector 8 long at right angles to the spike, used for both sides of its foot. The
            // middle spike has its foot at (0, 32), corners at x -8 and 8, and its tip at (0, 54).
            double nx = -std::sin(a) * 8, ny = std::cos(a) * 8;
            polygon(cr, {{bx + nx, by + ny}, {tx, ty}, {bx - nx, by - ny}});
            fillInkV(cr, grey(1.0), grey(0.66), by - 8, ty, 3);
        }
    });
    k.region("dome", {-32, -4, 32, 34}, [](cairo_t* cr) {
        dome(cr, 0, 0, 28, 28);
        fillInkR(cr, grey(1.0), grey(0.7), -8, 14, 36, 3.5);
        // angry eyes: a trap means harm
        for (int side = -1; side <= 1; side += 2) {
            // The side factor of -1 or 1 mirrors the eye. The outer corner is higher than the
            // inner one, which gives the scowl.
            polygon(cr, {{side * 4.0, 14}, {side * 15.0, 18}, {side * 13.0, 10}, {side * 5.0, 9}});
            setColour(cr, kInk);
            cairo_fill(cr);
        }
        gloss(cr, -14, 18, 5, 3, 0.6);
    });
    // Same dome and same box as "dome", so exchanging the two changes the eyes to crosses without
    // moving the body.
    k.region("dome_hit", {-32, -4, 32, 34}, [](cairo_t* cr) {
        dome(cr, 0, 0, 28, 28);
        fillInkR(cr, grey(1.0), grey(0.7), -8, 14, 36, 3.5);
        for (int side = -1; side <= 1; side += 2) {
            line(cr, side * 6.0, 16, side * 14.0, 8, kInk, 3);
            line(cr, side * 6.0, 8, side * 14.0, 16, kInk, 3);
        }
    });
    k.region("poof", {-44, -30, 44, 30}, [](cairo_t* cr) {
        // The first entry spells out std::tuple so that the compiler can deduce the list's type;
        // the others follow it.
        for (auto [x, y, r] :
             {std::tuple{-22.0, -4.0, 16.0}, {0.0, 8.0, 20.0}, {22.0, -2.0, 16.0}, {0.0, -12.0, 14.0}}) {
            circle(cr, x, y, r);
            setColour(cr, grey(1.0, 0.9));
            cairo_fill(cr);
        }
    });
    k.region("coin_glow", {-40, -40, 40, 40}, [](cairo_t* cr) { glow(cr, 0, 0, 40, hex(0xffe680, 0.7)); });
    k.region("coin", {-28, -28, 28, 28}, [](cairo_t* cr) { coinFace(cr, 24); });
    k.region("sparkle", {-12, -12, 12, 12}, [](cairo_t* cr) {
        star(cr, 0, 0, 11, 2.5, 4);
        setColour(cr, grey(1.0));
        cairo_fill(cr);
    });
    k.attach("default", "spikes", "spikes", "spikes");
    k.attach("default", "dome", "dome", "dome");
    // A second picture for the dome slot under its own name, which the two trap deaths switch to.
    k.attach("default", "dome", "dome_hit", "dome_hit");
    k.attach("default", "poof", "poof", "poof");
    k.attach("default", "coin_glow", "coin_glow", "coin_glow");
    k.attach("default", "coin", "coin", "coin");
    k.attach("default", "sparkle", "sparkle", "sparkle");

    auto showTrap = [](AnimationBuilder& a) {
        a.attach("spikes", 0, "spikes").attach("dome", 0, "dome");
        a.attach("coin", 0, "").attach("coin_glow", 0, "").attach("sparkle", 0, "").attach("poof", 0, "");
    };
    // The sparkle is left out here because the coin animations key it at times of their own.
    auto showCoin = [](AnimationBuilder& a) {
        a.attach("spikes", 0, "").attach("dome", 0, "").attach("poof", 0, "");
        a.attach("coin", 0, "coin").attach("coin_glow", 0, "coin_glow");
    };
    // White with no alpha, so fading towards it changes nothing but the opacity.
    const rig::Rgba clear{1, 1, 1, 0};
    {
        AnimationBuilder a(k.animation("trap_idle"));
        showTrap(a);
        // The spikes are largest at 0.5, when the dome is narrow and tall. First and last keys
        // agree, so the second repeats without a jump.
        a.scale("spikes", {{0, 1, 1, Ease::InOut}, {0.5, 1.1, 1.12, Ease::InOut}, {1.0, 1, 1}});
        a.rotate("spikes",
                 {{0, 0, 0, Ease::InOut}, {0.25, 4, 0, Ease::InOut}, {0.75, -4, 0, Ease::InOut}, {1.0, 0}});
        a.scale("dome", {{0, 1.03, 0.97, Ease::InOut}, {0.5, 0.98, 1.03, Ease::InOut}, {1.0, 1.03, 0.97}});
        a.color("spikes", {{0, rig::kWhite}});
        a.color("dome", {{0, rig::kWhite}});
    }
    {
        AnimationBuilder a(k.animation("trap_die_nomal"));
        showTrap(a);
        a.attach("dome", 0, "dome_hit");
        // Scaling the parent bone flattens dome and spikes together. The spikes also shrink by
        // themselves, so at 0.45 their height is down to 0.6 times 0.1, or 0.06.
        a.scale("trap", {{0, 1, 1, Ease::Out},
                         {0.08, 1.25, 0.7, Ease::InOut},
                         {0.2, 1.1, 0.55, Ease::In},
                         {0.45, 1.3, 0.1}});
        a.scale("spikes", {{0, 1, 1, Ease::Out}, {0.15, 0.6, 0.6}});
        // Two equal keys keep the part fully visible until 0.3; the fade takes up the remaining
        // 0.15 seconds.
        a.color("spikes", {{0, rig::kWhite}, {0.3, rig::kWhite, Ease::In}, {0.45, clear}});
        a.color("dome", {{0, rig::kWhite}, {0.3, rig::kWhite, Ease::In}, {0.45, clear}});
        a.attach("poof", 0.05, "poof");
        a.scale("poof", {{0, 0.5, 0.5, Ease::Out}, {0.5, 1.6, 1.3}});
        a.color("poof", {{0, rig::kWhite}, {0.2, rig::kWhite, Ease::In}, {0.5, clear}});
    }
    {
        AnimationBuilder a(k.animation("trap_die_boost"));
        showTrap(a);
        a.attach("dome", 0, "dome_hit");
        // Here the parts move separately instead of through their parent, flying to opposite sides
        // and turning opposite ways. The poof hangs from the root and stays where the trap stood.
        a.translate("spikes", {{0, 0, 0, Ease::Out}, {0.5, 30, 110}});
        a.rotate("spikes", {{0, 0}, {0.5, -140}});
        a.translate("dome", {{0, 0, 0, Ease::Out}, {0.5, -40, 60}});
        a.rotate("dome", {{0, 0}, {0.5, 110}});
        a.color("spikes", {{0, rig::kWhite}, {0.25, rig::kWhite, Ease::In}, {0.5, clear}});
        a.color("dome", {{0, rig::kWhite}, {0.25, rig::kWhite, Ease::In}, {0.5, clear}});
        a.attach("poof", 0, "poof");
        a.scale("poof", {{0, 0.3, 0.3, Ease::Out}, {0.4, 1.8, 1.5}});
        a.color("poof", {{0, rig::kWhite}, {0.15, rig::kWhite, Ease::In}, {0.4, clear}});
    }
    {
        AnimationBuilder a(k.animation("coin_idle"));
        showCoin(a);
        // Narrowing to 0.15 in x and widening again looks like a coin turning about its upright
        // axis. The glow uses the same bone and narrows with it.
        a.scale("coin", {{0, 1, 1, Ease::InOut}, {0.4, 0.15, 1, Ease::InOut}, {0.8, 1, 1}});
        a.translate("coin", {{0, 0, 0, Ease::InOut}, {0.4, 0, 4, Ease::InOut}, {0.8, 0, 0}});
        // The sparkle shows from 0.5 to 0.7, and its scale keys grow and shrink it within that
        // time.
        a.attach("sparkle", 0, "").attach("sparkle", 0.5, "sparkle").attach("sparkle", 0.7, "");
        a.scale("sparkle",
                {{0, 1, 1}, {0.5, 0.3, 0.3, Ease::Out}, {0.6, 1.2, 1.2, Ease::In}, {0.7, 0.3, 0.3}});
        a.color("coin", {{0, rig::kWhite}});
        a.color("coin_glow", {{0, rig::kWhite}});
    }
    {
        AnimationBuilder a(k.animation("coin_die"));
        showCoin(a);
        a.translate("coin", {{0, 0, 0, Ease::Out}, {0.35, 0, 50}});
        a.scale("coin", {{0, 1, 1, Ease::Out}, {0.35, 1.3, 1.3}});
        a.color("coin", {{0, rig::kWhite}, {0.15, rig::kWhite, Ease::In}, {0.35, clear}});
        a.color("coin_glow", {{0, rig::kWhite, Ease::In}, {0.25, clear}});
        a.attach("sparkle", 0, "sparkle");
        a.scale("sparkle", {{0, 0.5, 0.5, Ease::Out}, {0.35, 1.6, 1.6}});
    }
    {
        AnimationBuilder a(k.animation("coin_goldfish"));
        showCoin(a);
        // The two dips to 0.2 in x look like two flips while the coin climbs 140 units. The climb
        // ends at 0.6, and then the coin starts to fade.
        a.scale("coin", {{0, 0, 0, Ease::Out},
                         {0.15, 1.2, 1.2, Ease::InOut},
                         {0.3, 0.2, 1, Ease::InOut},
                         {0.45, 1, 1, Ease::InOut},
                         {0.6, 0.2, 1, Ease::InOut},
                         {0.75, 1, 1}});
        a.translate("coin", {{0, 0, 0, Ease::Out}, {0.6, 0, 140}});
        a.color("coin", {{0, rig::kWhite}, {0.6, rig::kWhite, Ease::In}, {0.9, clear}});
        a.color("coin_glow", {{0, rig::kWhite}, {0.5, rig::kWhite, Ease::In}, {0.8, clear}});
        a.attach("sparkle", 0.1, "sparkle").attach("sparkle", 0.7, "");
        a.rotate("sparkle", {{0, 0}, {0.7, 180}});
    }
    return k;
}

RigKit shield()
{
    // The shield's node stands 120 units in front of the fish; the bubble is drawn round the fish.
    constexpr double cx = 120, cy = 16, r = 100;
    RigKit k("shield/");
    k.bone("root", "", 0, 0);
    // This bone and the next are given (cx, cy), the centre on which their pictures are drawn too.
    k.bone("bubble", "root", cx, cy);
    k.bone("shine", "bubble", cx, cy);
    // Angles in radians, roughly 29, 120, 206 and 298 degrees. They place the bones and the
    // pictures and also set the direction of flight in "die2", so one change here keeps the three
    // in step.
    const double shardAngles[] = {0.5, 2.1, 3.6, 5.2};
    for (int i = 0; i < 4; ++i) {
        k.bone("shard" + std::to_string(i), "root", cx + std::cos(shardAngles[i]) * r,
               cy + std::sin(shardAngles[i]) * r);
    }
    k.slot("bubble", "bubble", "bubble");
    k.slot("shine", "shine", "shine", true);
    for (int i = 0; i < 4; ++i)
        k.slot("shard" + std::to_string(i), "shard" + std::to_string(i), "");

    k.region("bubble", {cx - r - 6, cy - r - 6, cx + r + 6, cy + r + 6}, [=](cairo_t* cr) {
        // The gradient runs from radius 55 to 100, and the middle keeps the faint first colour.
        // The stop at 0.8 falls at radius 91, so the bubble turns denser just inside its rim.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.55, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.85, 1, 0.05);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.55, 0.85, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.95, 1, 0.75);
        cairo_set_source(cr, p);
        circle(cr, cx, cy, r);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up the one from the
        // create call.
        cairo_pattern_destroy(p);
        circle(cr, cx, cy, r);
        strokeLine(cr, hex(0x2a8bff, 0.9), 4);
        circle(cr, cx, cy, r - 6);
        strokeLine(cr, {1, 1, 1, 0.5}, 2);
    });
    k.region("shine", {cx - r, cy - r, cx + r, cy + r}, [=](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 14, 1.9, 2.8);
        strokeLine(cr, {1, 1, 1, 0.85}, 9);
        gloss(cr, cx + 56, cy - 58, 8, 8, 0.6);
    });
    for (int i = 0; i < 4; ++i) {
        double a = shardAngles[i];
        double sx = cx + std::cos(a) * r, sy = cy + std::sin(a) * r;
        // The capture copies a, sx and sy, so each drawing keeps the values of its own turn of the
        // loop. The corners lie 20, 18 and 16 from the shard's middle, which makes an uneven
        // splinter that fits the box of 24.
        k.region("shard" + std::to_string(i), {sx - 24, sy - 24, sx + 24, sy + 24}, [=](cairo_t* cr) {
            polygon(cr, {{sx + std::cos(a + 0.2) * 20, sy + std::sin(a + 0.2) * 20},
                         {sx + std::cos(a + 2.4) * 18, sy + std::sin(a + 2.4) * 18},
                         {sx + std::cos(a - 2.2) * 16, sy + std::sin(a - 2.2) * 16}});
            fillInkV(cr, hex(0xd8f6ff, 0.95), hex(0x6ac2ff, 0.9), sy - 20, sy + 20, 2.5);
        });
    }
    k.attach("default", "bubble", "bubble", "bubble");
    k.attach("default", "shine", "shine", "shine");
    for (int i = 0; i < 4; ++i) {
        std::string s = "shard" + std::to_string(i);
        k.attach("default", s, s, s);
    }
    {
        AnimationBuilder a(k.animation("idle"));
        a.scale("bubble", {{0, 1, 1, Ease::InOut}, {0.6, 1.04, 1.04, Ease::InOut}, {1.2, 1, 1}});
        a.rotate("shine", {{0, 0, 0, Ease::InOut}, {0.6, -25, 0, Ease::InOut}, {1.2, 0}});
        a.color("bubble",
                {{0, {1, 1, 1, 0.85}, Ease::InOut}, {0.6, rig::kWhite, Ease::InOut}, {1.2, {1, 1, 1, 0.85}}});
        a.color("shine", {{0, rig::kWhite}});
        // The shards are part of the bubble until it bursts, so this animation keys them to empty.
        for (int i = 0; i < 4; ++i)
            a.attach("shard" + std::to_string(i), 0, "");
    }
    {
        // The bubble swells to 1.35 and is gone by 0.25, while the shards remain until 0.4. They
        // hang from the root, so the swelling does not carry them along.
        AnimationBuilder a(k.animation("die2"));
        a.scale("bubble", {{0, 1, 1, Ease::Out}, {0.25, 1.35, 1.35}});
        a.color("bubble", {{0, rig::kWhite, Ease::In}, {0.25, {1, 1, 1, 0}}});
        a.color("shine", {{0, rig::kWhite, Ease::In}, {0.15, {1, 1, 1, 0}}});
        for (int i = 0; i < 4; ++i) {
            std::string s = "shard" + std::to_string(i);
            a.attach(s, 0, s);
            // A shard flies 70 units outward along its own angle; the first moves by about (61,
            // 34). Even and odd shards spin in opposite directions.
            double dx = std::cos(shardAngles[i]) * 70, dy = std::sin(shardAngles[i]) * 70;
            a.translate(s, {{0, 0, 0, Ease::Out}, {0.4, dx, dy}});
            a.rotate(s, {{0, 0}, {0.4, i % 2 ? 160.0 : -160.0}});
            a.color(s, {{0, rig::kWhite}, {0.2, rig::kWhite, Ease::In}, {0.4, {1, 1, 1, 0}}});
        }
    }
    return k;
}

} // namespace assetgen::play

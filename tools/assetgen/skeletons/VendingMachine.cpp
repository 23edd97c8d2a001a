// The vending machine of the draw: a gumball machine that turns its knob, shakes, and pops a
// capsule ball out of its chute.
#include "tools/assetgen/skeletons/PlaySkeletons.h"

#include "tools/assetgen/skeletons/Draw.h"

#include <cmath>
#include <string>

namespace assetgen::play {

using namespace draw;
using rig::AnimationBuilder;
using rig::Ease;

namespace {

constexpr double kBallR = 34;
// Centre height and radius of the glass. Ball positions are relative to this centre, so the ball
// art adds kDomeY to y.
constexpr double kDomeY = 150, kDomeR = 190;

struct Ball {
    double x, y;
    Colour colour;
};

const std::vector<Ball>& balls()
{
    static const Colour c[] = {hex(0xff4b3a), hex(0x2e7bff), hex(0xffc61a), hex(0x1fc7a8),
                               hex(0xff7fa6), hex(0x8ee04a), hex(0xa066ff), hex(0xff9a2e)};
    // A pile resting on the bottom of the glass (centred on the dome), each ball inside its rim even
    // at the farthest the shakes move it.
    static const std::vector<Ball> b = {
        {-66, -128, c[0]}, {0, -128, c[1]},  {66, -128, c[2]},  {-99, -69, c[3]}, {-33, -69, c[4]},
        {33, -69, c[5]},   {99, -69, c[6]},  {-132, -10, c[7]}, {-66, -10, c[0]}, {0, -10, c[2]},
        {66, -10, c[3]},   {132, -10, c[1]}, {-99, 49, c[5]},   {-33, 49, c[7]},  {33, 49, c[4]},
    };
    return b;
}

void gumball(cairo_t* cr, double x, double y, double r, Colour c)
{
    circle(cr, x, y, r);
    fillInkR(cr, lighter(c, 0.35), darker(c, 0.15), x - r * 0.3, y + r * 0.3, r * 1.3, 3.5);
    // The highlight is drawn at the origin of a shifted and tilted frame; the restore keeps that
    // frame from affecting later drawing.
    cairo_save(cr);
    cairo_translate(cr, x - r * 0.35, y + r * 0.38);
    cairo_rotate(cr, 0.6);
    gloss(cr, 0, 0, r * 0.32, r * 0.16, 0.85);
    cairo_restore(cr);
}

} // namespace

RigKit vendingMachine()
{
    RigKit k("machine/");
    k.bone("root", "", 0, 0);
    k.bone("machine", "root", 0, -380);
    k.bone("cabinet", "machine", 0, -380);
    k.bone("knob", "cabinet", 0, -170);
    k.bone("dome", "machine", 0, kDomeY);
    k.bone("cap", "dome", 0, 338);
    const auto& bs = balls();
    // The names ball0 to ball14 tie together the bones, slots, regions and attachments made in
    // separate loops, and the jiggle keys as well, so they must all be formed the same way.
    for (std::size_t i = 0; i < bs.size(); ++i)
        k.bone("ball" + std::to_string(i), "dome", bs[i].x, bs[i].y);
    // The prize and the flash hang from root rather than machine, so they stay in view when the
    // machine drops away in "4". The two halves are children of prize: they grow and wobble as one
    // and can still part.
    k.bone("prize", "root", 0, -300);
    k.bone("prize_top", "prize", 0, -300);
    k.bone("prize_bottom", "prize", 0, -300);
    k.bone("flash", "root", 0, 0);

    // Slots draw in this order, back to front: the balls come before the glass so that it covers
    // them, and the prize comes last, in front of the flash. An empty attachment name leaves the
    // slot hidden until an animation fills it.
    k.slot("cabinet", "cabinet", "cabinet");
    k.slot("panel", "cabinet", "panel");
    k.slot("lights", "cabinet", "lights_a");
    k.slot("knob", "knob", "knob");
    k.slot("collar", "dome", "collar");
    for (std::size_t i = 0; i < bs.size(); ++i)
        k.slot("ball" + std::to_string(i), "ball" + std::to_string(i), "ball");
    k.slot("glass", "dome", "glass");
    k.slot("cap", "cap", "cap");
    k.slot("flash", "flash", "", true);
    k.slot("prize_bottom", "prize_bottom", "");
    k.slot("prize_top", "prize_top", "");

    // Tinted parts are drawn light; the skins B, R and Y colour them.
    k.region("cabinet", {-180, -386, 180, -26}, [](cairo_t* cr) {
        roundRect(cr, -170, -380, 340, 350, 34);
        fillInkV(cr, grey(1.0), grey(0.74), -380, -30, 6);
        roundRect(cr, -140, -356, 280, 300, 24);
        setColour(cr, grey(0.0, 0.1));
        cairo_fill(cr);
        gloss(cr, -140, -120, 12, 60, 0.3);
    });
    k.region("panel", {-150, -366, 150, -60}, [](cairo_t* cr) {
        // chute
        roundRect(cr, -70, -350, 140, 76, 22);
        fillInkV(cr, hex(0x3a3444), hex(0x15131a), -350, -274, 5);
        roundRect(cr, -56, -338, 112, 34, 12);
        setColour(cr, hex(0x5a5468));
        cairo_fill(cr);
        // coin slot plate
        roundRect(cr, 70, -120, 54, 76, 12);
        fillInkV(cr, grey(0.98), grey(0.8), -120, -44, 4);
        roundRect(cr, 92, -108, 10, 50, 5);
        setColour(cr, kInk);
        cairo_fill(cr);
        // the price: a coin
        circle(cr, -96, -82, 22);
        fillInkR(cr, hex(0xfff3a0), hex(0xf0a81a), -102, -76, 26, 4);
        star(cr, -96, -82, 11, 5, 5);
        setColour(cr, hex(0xffe14d));
        cairo_fill(cr);
    });
    // Nine bulbs from x = -148 to 148. Phase 0 lights the five even ones and phase 1 the four odd
    // ones; both pictures share one box, so swapping them moves nothing.
    for (int phase = 0; phase < 2; ++phase) {
        k.region(phase ? "lights_b" : "lights_a", {-176, -70, 176, -18}, [phase](cairo_t* cr) {
            for (int i = 0; i < 9; ++i) {
                double x = -148 + i * 37.0;
                bool on = (i % 2) == phase;
                if (on) glow(cr, x, -44, 22, {1, 0.95, 0.6, 0.8});
                circle(cr, x, -44, 9);
                fillInk(cr, on ? hex(0xfff6b0) : hex(0xb8a070), 3);
            }
        });
    }
    k.region("knob", {-56, -226, 56, -114}, [](cairo_t* cr) {
        circle(cr, 0, -170, 50);
        fillInkR(cr, grey(1.0), grey(0.62), -14, -154, 66, 5);
        roundRect(cr, -40, -180, 80, 20, 10);
        fillInkV(cr, grey(0.9), grey(0.6), -180, -160, 4);
        circle(cr, 0, -170, 10);
        fillInk(cr, grey(0.5), 3);
    });
    k.region("collar", {-196, -66, 196, -6}, [](cairo_t* cr) {
        ellipse(cr, 0, -36, 188, 26);
        fillInkV(cr, grey(0.95), grey(0.7), -62, -10, 6);
    });
    for (std::size_t i = 0; i < bs.size(); ++i) {
        // The ball is copied into the lambda, and each ball has its own region because its colour
        // is painted in. The box leaves 3 around the radius: ball 0, centred on (-66, 22), gets
        // {-103, -15, -29, 59}.
        const Ball b = bs[i];
        k.region("ball" + std::to_string(i),
                 {b.x - kBallR - 3, b.y + kDomeY - kBallR - 3, b.x + kBallR + 3, b.y + kDomeY + kBallR + 3},
                 [b](cairo_t* cr) { gumball(cr, b.x, b.y + kDomeY, kBallR, b.colour); });
    }
    k.region("glass", {-kDomeR - 6, kDomeY - kDomeR - 6, kDomeR + 6, kDomeY + kDomeR + 6}, [](cairo_t* cr) {
        // The glass is clearest at 80% of the radius (0.12) and densest at the rim (0.4), so the
        // balls show through while the edge still reads as glass. The context holds its own
        // reference to the pattern, so destroying ours after the fill is correct.
        cairo_pattern_t* p = cairo_pattern_create_radial(-60, kDomeY + 60, 20, 0, kDomeY, kDomeR);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.8, 0.92, 1, 0.12);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.88, 1, 0.4);
        cairo_set_source(cr, p);
        circle(cr, 0, kDomeY, kDomeR);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Filling used up the path, so the circle is laid again for its outline.
        circle(cr, 0, kDomeY, kDomeR);
        strokeLine(cr, kInk, 6);
        // Without a fresh path, cairo_arc would draw a line from any current point to the start of
        // the arc.
        cairo_new_path(cr);
        cairo_arc(cr, 0, kDomeY, kDomeR - 22, 2.2, 2.9);
        strokeLine(cr, {1, 1, 1, 0.85}, 14);
        gloss(cr, 110, kDomeY + 100, 12, 12, 0.7);
    });
    // The band runs from y = 316 to 356 and so straddles the top of the glass at 340, hiding the
    // rim there.
    k.region("cap", {-76, kDomeY + 150, 76, kDomeY + 246}, [](cairo_t* cr) {
        roundRect(cr, -66, kDomeY + 166, 132, 40, 14);
        fillInkV(cr, grey(1.0), grey(0.75), kDomeY + 166, kDomeY + 206, 5);
        circle(cr, 0, kDomeY + 220, 20);
        fillInkR(cr, grey(1.0), grey(0.72), -6, kDomeY + 226, 26, 5);
    });
    k.region("flash", {-240, -240, 240, 240}, [](cairo_t* cr) {
        glow(cr, 0, 0, 240, {1, 1, 0.85, 1});
        star(cr, 0, 0, 230, 50, 8);
        setColour(cr, {1, 1, 0.9, 0.5});
        cairo_fill(cr);
    });
    k.region("prize_top", {-40, -302, 40, -262}, [](cairo_t* cr) {
        dome(cr, 0, -300, 36, 36);
        fillInkR(cr, hex(0xff8a7a), hex(0xd7263d), -10, -280, 46, 4);
        gloss(cr, -14, -280, 8, 5, 0.85);
    });
    k.region("prize_bottom", {-40, -338, 40, -298}, [](cairo_t* cr) {
        // The lower half is the same dome mirrored about y = -300. The path keeps its place after
        // the restore, while the shading that follows is given in unflipped coordinates.
        cairo_save(cr);
        cairo_translate(cr, 0, -300);
        cairo_scale(cr, 1, -1);
        dome(cr, 0, 0, 36, 36);
        cairo_restore(cr);
        fillInkR(cr, grey(1.0), grey(0.78), -8, -306, 46, 4);
    });

    // body tints the cabinet and the cap, trim the collar; the other parts get no tint and look
    // the same in each skin.
    struct Look {
        const char* name;
        rig::Rgba body, trim;
    };
    const Look looks[] = {{"B", rig::rgb255(40, 110, 255), rig::rgb255(120, 180, 255)},
                          {"R", rig::rgb255(255, 66, 52), rig::rgb255(255, 150, 120)},
                          {"Y", rig::rgb255(255, 190, 30), rig::rgb255(255, 230, 120)}};
    // Every skin fills the same slots under the same attachment names, so one set of animations
    // serves all three. Both halves are called "prize" and each ball "ball", each in its own slot;
    // the slot setup and the animations use these names, not the region names.
    for (const Look& l : looks) {
        k.attach(l.name, "cabinet", "cabinet", "cabinet", l.body);
        k.attach(l.name, "panel", "panel", "panel");
        k.attach(l.name, "lights", "lights_a", "lights_a");
        k.attach(l.name, "lights", "lights_b", "lights_b");
        k.attach(l.name, "knob", "knob", "knob");
        k.attach(l.name, "collar", "collar", "collar", l.trim);
        for (std::size_t i = 0; i < bs.size(); ++i)
            k.attach(l.name, "ball" + std::to_string(i), "ball", "ball" + std::to_string(i));
        k.attach(l.name, "glass", "glass", "glass");
        k.attach(l.name, "cap", "cap", "cap", l.body);
        k.attach(l.name, "flash", "flash", "flash");
        k.attach(l.name, "prize_top", "prize", "prize_top");
        k.attach(l.name, "prize_bottom", "prize", "prize_bottom");
    }
    k.event("ball_pop");

    auto lightsBlink = [](AnimationBuilder& a, double period, double duration) {
        // Adding 0.5 rounds the count, as a quotient such as 0.9 / 0.15 may come out just below 6
        // and would be cut to 5. No key is set at the end itself: idle gets a, b, a, b at 0, 0.5,
        // 1 and 1.5.
        int n = static_cast<int>(duration / period + 0.5);
        for (int i = 0; i < n; ++i)
            a.attach("lights", i * period, i % 2 ? "lights_b" : "lights_a");
    };
    auto jiggle = [&](AnimationBuilder& a, double step, double amount, double duration) {
        for (std::size_t i = 0; i < bs.size(); ++i) {
            std::vector<rig::BoneKey> keys;
            int n = static_cast<int>(duration / step + 0.5);
            for (int j = 0; j <= n; ++j) {
                // Balls with neighbouring numbers swing opposite ways and change sides at each
                // key, by 0.4 of the amount: 22 gives 8.8 sideways. The last key is zero, which
                // brings each ball back to its place.
                double phase = ((j + i) % 2 ? 1.0 : -1.0) * (j == n ? 0 : 1);
                double up = ((j + i * 3) % 3 == 0 && j != n) ? amount : 0;
                keys.push_back({j * step, phase * amount * 0.4, up, Ease::InOut});
            }
            a.translate("ball" + std::to_string(i), keys);
        }
    };
    {
        AnimationBuilder a(k.animation("idle"));
        lightsBlink(a, 0.5, 2.0);
        std::vector<rig::BoneKey> wobble{
            {0, 0, 0, Ease::InOut}, {0.5, 4, 0, Ease::InOut}, {1.5, -4, 0, Ease::InOut}, {2.0, 0}};
        a.rotate("knob", wobble);
        a.scale("machine", {{0, 1, 1, Ease::InOut}, {1.0, 1.01, 0.99, Ease::InOut}, {2.0, 1, 1}});
        jiggle(a, 1.0, 3, 2.0);
        // Keying empty attachments at time 0 hides the prize and flash even if "4" left them
        // showing; "1", "2" and "3" do the same.
        a.attach("prize_top", 0, "").attach("prize_bottom", 0, "").attach("flash", 0, "");
    }
    {
        AnimationBuilder a(k.animation("1"));
        lightsBlink(a, 0.15, 0.9);
        // A full turn ends with the knob looking as it began, and the machine's squash from 0.7 to
        // 0.9 comes as the turn finishes.
        a.rotate("knob", {{0, 0}, {0.1, 0, 0, Ease::InOut}, {0.8, -360}});
        a.scale("machine", {{0, 1, 1}, {0.7, 1, 1, Ease::Out}, {0.8, 1.03, 0.97, Ease::InOut}, {0.9, 1, 1}});
        a.attach("prize_top", 0, "").attach("prize_bottom", 0, "").attach("flash", 0, "");
    }
    {
        AnimationBuilder a(k.animation("2"));
        lightsBlink(a, 0.1, 0.9);
        std::vector<rig::BoneKey> shake{{0, 0}};
        // Eleven keys of alternating tilt end at 0.825, and the zero at 0.9 is the twelfth step,
        // so the machine finishes upright.
        for (int i = 1; i < 12; ++i)
            shake.push_back({i * 0.075, (i % 2 ? 3.0 : -3.0), 0});
        shake.push_back({0.9, 0});
        a.rotate("machine", shake);
        jiggle(a, 0.15, 14, 0.9);
        a.attach("prize_top", 0, "").attach("prize_bottom", 0, "").attach("flash", 0, "");
    }
    {
        AnimationBuilder a(k.animation("3"));
        lightsBlink(a, 0.075, 0.9);
        std::vector<rig::BoneKey> shake{{0, 0}};
        for (int i = 1; i < 12; ++i)
            shake.push_back({i * 0.075, (i % 2 ? 5.0 : -5.0), 0});
        shake.push_back({0.9, 0});
        a.rotate("machine", shake);
        a.scale("machine", {{0, 1, 1, Ease::InOut},
                            {0.3, 1.05, 0.95, Ease::InOut},
                            {0.6, 0.96, 1.05, Ease::InOut},
                            {0.9, 1, 1}});
        jiggle(a, 0.1, 22, 0.9);
        // Half a turn is enough here: the bar across the knob is centred on it, so it ends level
        // again.
        a.rotate("knob", {{0, 0}, {0.9, -180}});
        a.attach("prize_top", 0, "").attach("prize_bottom", 0, "").attach("flash", 0, "");
    }
    {
        AnimationBuilder a(k.animation("4"));
        // White with zero alpha, so a part fades out without darkening on the way.
        const rig::Rgba clear{1, 1, 1, 0};
        a.attach("prize_top", 0, "prize").attach("prize_bottom", 0, "prize");
        // The prize dips by 30 at half size, then rises and grows until 0.8, squashes and wobbles
        // until 1.2, and opens there. The opening, the flash, the machine's fall and the event all
        // start at 1.2, so that time has to be changed in all of them together.
        a.translate("prize", {{0, 0, 0, Ease::In}, {0.15, 0, -30, Ease::InOut}, {0.8, 0, 300}});
        a.scale("prize", {{0, 0.5, 0.5},
                          {0.15, 0.5, 0.5, Ease::InOut},
                          {0.8, 2.6, 2.6, Ease::InOut},
                          {0.95, 2.3, 2.8, Ease::InOut},
                          {1.1, 2.7, 2.4, Ease::InOut},
                          {1.2, 2.6, 2.6}});
        a.rotate("prize", {{0, 0},
                           {0.8, 0, 0, Ease::InOut},
                           {0.9, 8, 0, Ease::InOut},
                           {1.0, -8, 0, Ease::InOut},
                           {1.1, 5, 0, Ease::InOut},
                           {1.2, 0}});
        // These offsets lie inside the prize bone, which stays at 2.6 times its size, so 90 up or
        // down shows as 234.
        a.translate("prize_top", {{0, 0, 0}, {1.2, 0, 0, Ease::Out}, {1.6, -20, 90}});
        a.rotate("prize_top", {{0, 0}, {1.2, 0}, {1.6, 40}});
        a.translate("prize_bottom", {{0, 0, 0}, {1.2, 0, 0, Ease::Out}, {1.6, 20, -90}});
        a.rotate("prize_bottom", {{0, 0}, {1.2, 0}, {1.6, -30}});
        a.color("prize_top", {{0, rig::kWhite}, {1.3, rig::kWhite, Ease::In}, {1.6, clear}});
        a.color("prize_bottom", {{0, rig::kWhite}, {1.3, rig::kWhite, Ease::In}, {1.6, clear}});
        // The flash appears only at 1.2; its scale and colour hold their first values until then,
        // so it bursts from small and is gone by 1.6.
        a.attach("flash", 0, "").attach("flash", 1.2, "flash");
        a.scale("flash", {{0, 0.2, 0.2}, {1.2, 0.2, 0.2, Ease::Out}, {1.6, 1.6, 1.6}});
        a.color("flash", {{0, rig::kWhite}, {1.2, rig::kWhite, Ease::In}, {1.6, clear}});
        a.translate("machine", {{0, 0, 0}, {1.2, 0, 0, Ease::In}, {1.6, 0, -1000}});
        lightsBlink(a, 0.1, 1.2);
        // The name must match the event declared above and the entry for "4" in the skeleton
        // table.
        a.event(1.2, "ball_pop");
    }
    return k;
}

} // namespace assetgen::play

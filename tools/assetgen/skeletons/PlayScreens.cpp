// Skeletons of the screens and of Zirur: the light burst, the tutorial finger, Zirur's eyes and the
// gift box.
#include "tools/assetgen/skeletons/PlaySkeletons.h"

#include "tools/assetgen/skeletons/Draw.h"

#include <cmath>
#include <tuple>

namespace assetgen::play {

using namespace draw;
using rig::AnimationBuilder;
using rig::Ease;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The rgb matches that of the visible keys, so a fade to or from this value changes only alpha and
// never darkens the light on the way.
const rig::Rgba kClear{1, 1, 1, 0};

} // namespace

// Builds a one-shot burst of 1.6 seconds: glow and rays end on a transparent key and the sparks
// end at scale zero, so nothing is left on screen at the end. Bones come first, then slots, art,
// attachments and keys, each step naming things set up by the one before.
RigKit roundLight()
{
    RigKit k("light/");
    k.bone("root", "", 0, 0);
    k.bone("rays", "root", 0, 0);
    k.bone("glow", "root", 0, 0);
    // Radians, spaced a little unevenly. With the radius of 190, the first angle gives a bone at
    // about (175, 74).
    const double sparkAngles[] = {0.4, 1.9, 3.3, 4.8};
    for (int i = 0; i < 4; ++i) {
        k.bone("spark" + std::to_string(i), "root", std::cos(sparkAngles[i]) * 190,
               std::sin(sparkAngles[i]) * 190);
    }
    k.slot("rays", "rays", "rays", true);
    k.slot("glow", "glow", "glow", true);
    for (int i = 0; i < 4; ++i)
        k.slot("spark" + std::to_string(i), "spark" + std::to_string(i), "spark", true);

    k.region("rays", {-256, -256, 256, 256}, [](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 20, 0, 0, 256);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.8, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.9, 0.55, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
        cairo_set_source(cr, p);
        // Sixteen wedges stand pi/8 (22.5 degrees) apart, and each is 2 * 0.09 = 0.18 radians
        // wide, about 10 degrees, so there is a gap between neighbours. Raising w past pi/16 would
        // make them overlap.
        for (int i = 0; i < 16; ++i) {
            double a = i * kPi / 8, w = 0.09;
            // Starting from the centre opens a new subpath for each wedge, so the arc is joined to
            // the centre and not to the previous wedge. All sixteen are then filled by the single
            // cairo_fill after the loop.
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 256, a - w, a + w);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        // Cairo keeps its own reference to a pattern set as source, so this releases only the one
        // held here.
        cairo_pattern_destroy(p);
    });
    k.region("glow", {-150, -150, 150, 150}, [](cairo_t* cr) { glow(cr, 0, 0, 150, {1, 0.96, 0.8, 0.95}); });
    k.region("spark", {-22, -22, 22, 22}, [](cairo_t* cr) {
        star(cr, 0, 0, 21, 4, 4);
        setColour(cr, {1, 1, 0.9, 1});
        cairo_fill(cr);
    });
    k.attach("default", "rays", "rays", "rays");
    k.attach("default", "glow", "glow", "glow");
    for (int i = 0; i < 4; ++i)
        k.attach("default", "spark" + std::to_string(i), "spark", "spark");

    AnimationBuilder a(k.animation("animation"));
    // The ease on a key shapes the stretch from that key to the next one. Here the glow shoots out
    // past its size to 1.3, then settles at 1 by 0.6 seconds.
    a.scale("glow", {{0, 0.3, 0.3, Ease::Out}, {0.3, 1.3, 1.3, Ease::InOut}, {0.6, 1, 1}});
    a.color("glow",
            {{0, kClear, Ease::Out}, {0.15, rig::kWhite}, {0.9, {1, 1, 1, 0.8}, Ease::In}, {1.6, kClear}});
    a.scale("rays", {{0, 0.2, 0.2, Ease::Out}, {0.4, 1.1, 1.1, Ease::InOut}, {1.6, 1.2, 1.2}});
    a.rotate("rays", {{0, 0}, {1.6, -50}});
    a.color("rays",
            {{0, kClear, Ease::Out}, {0.2, {1, 1, 1, 0.9}}, {1.0, {1, 1, 1, 0.7}, Ease::In}, {1.6, kClear}});
    // The sparks fire one after another: t0 is 0.15, 0.3, 0.45 and 0.6, each peaks 0.2 later and
    // is gone 0.5 later. The last therefore ends at 1.1, well inside the 1.6 seconds of the glow
    // and rays.
    for (int i = 0; i < 4; ++i) {
        std::string s = "spark" + std::to_string(i);
        double t0 = 0.15 + i * 0.15;
        // The scale is held at zero from time 0 to t0; without the second zero key the spark would
        // grow slowly from the start instead of popping.
        a.scale(s, {{0, 0, 0}, {t0, 0, 0, Ease::Out}, {t0 + 0.2, 1.2, 1.2, Ease::In}, {t0 + 0.5, 0, 0}});
        a.rotate(s, {{0, 0}, {t0 + 0.5, 90}});
    }
    return k;
}

// Builds the tapping hand and its ripple as one looping animation. The two share the root position
// but move on separate bones, so the ripple stays on the tapped point while the hand pulls away.
RigKit finger()
{
    RigKit k("finger/");
    k.bone("root", "", 0, 0);
    k.bone("ripple", "root", 0, 0);
    k.bone("hand", "root", 0, 0);
    // Empty attachment: the ripple is hidden until the animation puts it in the slot at the moment
    // of touch.
    k.slot("ripple", "ripple", "");
    k.slot("hand", "hand", "hand");
    // The fingertip is the bone's origin: the point the hint taps.
    k.region("hand", {-54, -168, 58, 6}, [](cairo_t* cr) {
        const Colour glove = grey(1.0), shade = hex(0xd9dbe6);
        // curled fingers and palm
        roundRect(cr, -36, -118, 76, 74, 26);
        fillInkV(cr, glove, shade, -118, -44);
        // The curled fingers start at x = -2, 12 and 26. Each is 16 wide on a step of 14, so
        // neighbours overlap by 2 and leave no gap.
        for (int i = 0; i < 3; ++i) {
            roundRect(cr, -2 + i * 14.0, -74, 16, 30, 8);
            fillInkV(cr, glove, shade, -74, -44);
        }
        // thumb
        leaf(cr, -30, -90, -50, -60, 11);
        fillInkV(cr, glove, shade, -92, -56);
        // the pointing finger
        roundRect(cr, -14, -64, 22, 66, 11);
        // The finger's rectangle runs from y = -64 to 2, so its rounded tip lies at the origin.
        // Moving this shape without the bone would make the hand tap beside its target.
        fillInkV(cr, glove, shade, -64, 2);
        line(cr, -8, -30, 2, -30, hex(0xb8bccb), 2);
        // cuff
        roundRect(cr, -34, -164, 72, 40, 10);
        fillInkV(cr, hex(0xff6a4d), hex(0xd9402a), -164, -124);
        gloss(cr, -6, -14, 3, 9, 0.7);
    });
    k.region("ripple", {-40, -40, 40, 40}, [](cairo_t* cr) {
        circle(cr, 0, 0, 34);
        strokeLine(cr, grey(1.0, 0.95), 6);
        circle(cr, 0, 0, 22);
        strokeLine(cr, grey(1.0, 0.6), 3);
    });
    k.attach("default", "hand", "hand", "hand");
    k.attach("default", "ripple", "ripple", "ripple");

    AnimationBuilder a(k.animation("finger"));
    // The hand starts 30 units off the point, touches it at 0.25, stays until 0.35 and is back by
    // 0.65. The key at 1.2 repeats the resting place: it gives a pause before the next tap, and as
    // it equals the first key the loop does not jump.
    a.translate("hand",
                {{0, 0, 30, Ease::In}, {0.25, 0, 0}, {0.35, 0, 0, Ease::Out}, {0.65, 0, 30}, {1.2, 0, 30}});
    a.scale("hand", {{0, 1, 1, Ease::In}, {0.25, 0.94, 0.94}, {0.35, 0.94, 0.94, Ease::Out}, {0.65, 1, 1}});
    // The ripple appears at 0.25, exactly when the hand arrives, and is taken out at 0.85, when
    // its scale and fade keys below also end. Shift these times together with the hand's.
    a.attach("ripple", 0, "").attach("ripple", 0.25, "ripple").attach("ripple", 0.85, "");
    a.scale("ripple", {{0, 0.3, 0.3}, {0.25, 0.3, 0.3, Ease::Out}, {0.85, 1.7, 1.7}});
    a.color("ripple", {{0, rig::kWhite}, {0.25, rig::kWhite, Ease::In}, {0.85, kClear}});
    return k;
}

// Builds the pair of eyes with mirrored left and right parts. Whole-face motion is keyed on the
// "eyes" bone, while blinks are keyed on each eye, so the two can run in the same animation and
// multiply. Several animations start on the pose another one ends on, so their end and start keys
// have to be changed as a pair.
RigKit zirurEyes()
{
    constexpr double ex = 34, er = 24;
    RigKit k("zirur/");
    k.bone("root", "", 0, 0);
    k.bone("eyes", "root", 0, 0);
    k.bone("z", "root", 56, 30);
    for (const char* side : {"l", "r"}) {
        // The conversion to std::string matters: comparing two char pointers with == would compare
        // addresses, not letters.
        double x = std::string(side) == "l" ? -ex : ex;
        k.bone(std::string("glow_") + side, "eyes", x, 0);
        k.bone(std::string("eye_") + side, "eyes", x, 0);
        // The pupil hangs from the eye bone, so a blink that flattens the eye flattens the pupil
        // with it. It is given the same x as its parent, and the art below is drawn around that x
        // as well.
        k.bone(std::string("pupil_") + side, std::string("eye_") + side, x, -2);
        k.bone(std::string("brow_") + side, "eyes", x, 30);
    }
    // Both glows get their slots before either eye does. Slots are drawn in list order, so in a
    // single loop the right glow would be laid over the left eye.
    for (const char* side : {"l", "r"})
        k.slot(std::string("glow_") + side, std::string("glow_") + side, "glow", true);
    for (const char* side : {"l", "r"}) {
        std::string s(side);
        k.slot("eye_" + s, "eye_" + s, "eye");
        k.slot("pupil_" + s, "pupil_" + s, "pupil");
        // The lid has no bone of its own: it rides on the eye bone and takes on the eye's scale.
        // It starts hidden and is switched on by the lids helper below.
        k.slot("lid_" + s, "eye_" + s, "");
        k.slot("brow_" + s, "brow_" + s, "brow");
    }
    k.slot("z", "z", "");

    for (const char* side : {"l", "r"}) {
        std::string s(side);
        // dir is -1 on the left and 1 on the right, so x - dir * n points towards the middle of
        // the face and x + dir * n away from it.
        double x = s == "l" ? -ex : ex, dir = s == "l" ? -1 : 1;
        // The art callbacks capture by value because x and dir end with each pass of the loop,
        // while the drawing can happen later.
        k.region("glow_" + s, {x - 50, -50, x + 50, 50}, [=](cairo_t* cr) {
            glow(cr, x, 0, 50, {1, 0.9, 0.5, 0.7});
        });
        k.region("eye_" + s, {x - er - 4, -er - 4, x + er + 4, er + 4}, [=](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - er, 2 * -dir * 0);
            // A curve with both handles at one height reaches three quarters of it. The handles at
            // 1.1 * 24 = 26.4 put the top at 19.8, and those at -24 put the bottom at -18, so the
            // eye is 48 wide and just under 38 high.
            cairo_curve_to(cr, x - er * 0.6, er * 1.1, x + er * 0.6, er * 1.1, x + er, 0);
            cairo_curve_to(cr, x + er * 0.6, -er * 1.0, x - er * 0.6, -er * 1.0, x - er, 0);
            cairo_close_path(cr);
            fillInkR(cr, hex(0xfffbe0), hex(0xffd84a), x, 4, er * 1.2, 3.5);
        });
        k.region("pupil_" + s, {x - 12, -16, x + 12, 12}, [=](cairo_t* cr) {
            ellipse(cr, x, -2, 8, 12);
            setColour(cr, hex(0x1a0f1f));
            cairo_fill(cr);
            gloss(cr, x - 3, 3, 2.6, 2.6, 0.9);
        });
        k.region("lid_" + s, {x - er - 6, -12, x + er + 6, 10}, [=](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - er, 2);
            // The ends lie at y = 2 and the handles at -8, so the middle sinks to 0.25 * 2 - 0.75
            // * 8 = -5.5: a closed lid curving downwards. The three lashes start at -5, on that
            // low middle part, and fan out from 10 to 12 units apart.
            cairo_curve_to(cr, x - er * 0.5, -8, x + er * 0.5, -8, x + er, 2);
            strokeLine(cr, hex(0xffe27a), 5);
            for (int i = -1; i <= 1; ++i)
                line(cr, x + i * 10.0, -5, x + i * 12.0, -10, hex(0xffe27a), 3);
        });
        // For the left brow dir is -1 and x is -34, so the inner end x - dir * 24 lies at -10,
        // near the middle of the face.
        k.region("brow_" + s, {x - 28, 18, x + 28, 42}, [=](cairo_t* cr) {
            // thick inner end (towards the nose), thin outer end
            polygon(cr, {{x - dir * 24, 30}, {x + dir * 20, 38}, {x + dir * 24, 32}, {x - dir * 22, 22}});
            fillInk(cr, hex(0xffd84a), 2.5);
        });
        k.region("eye_x_" + s, {x - 22, -20, x + 22, 20}, [=](cairo_t* cr) {
            line(cr, x - 14, 14, x + 14, -14, hex(0xffd84a), 7);
            line(cr, x - 14, -14, x + 14, 14, hex(0xffd84a), 7);
        });
        k.attach("default", "glow_" + s, "glow", "glow_" + s);
        k.attach("default", "eye_" + s, "eye", "eye_" + s);
        // The cross goes into the same slot as the eye, so one attachment key swaps them and both
        // can't show at once. The attachment name is the same on both sides; only the region
        // differs.
        k.attach("default", "eye_" + s, "eye_x", "eye_x_" + s);
        k.attach("default", "pupil_" + s, "pupil", "pupil_" + s);
        k.attach("default", "lid_" + s, "lid", "lid_" + s);
        k.attach("default", "brow_" + s, "brow", "brow_" + s);
    }
    k.region("z", {36, 12, 76, 50}, [](cairo_t* cr) {
        // Only the first entry is spelled out as a std::tuple: the list takes its element type
        // from it, and the bare braces convert to that type.
        for (auto [x, y, sz] : {std::tuple{46.0, 22.0, 14.0}, {64.0, 38.0, 10.0}}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - sz / 2, y + sz / 2);
            cairo_line_to(cr, x + sz / 2, y + sz / 2);
            cairo_line_to(cr, x - sz / 2, y - sz / 2);
            cairo_line_to(cr, x + sz / 2, y - sz / 2);
            strokeLine(cr, hex(0xfff2a6), 4);
        }
    });
    k.attach("default", "z", "z", "z");

    // The tint that scale_up ends on and scale_down starts from. Sharing one constant keeps the
    // change between them free of a colour jump.
    const rig::Rgba glare = rig::rgb255(255, 130, 80);
    auto bothEyes = [](AnimationBuilder& a, std::vector<rig::BoneKey> keys) {
        a.scale("eye_l", keys);
        a.scale("eye_r", keys);
    };
    // Adds one key to each lid slot at time t. The pose code takes the last listed key at or
    // before its time, so calls belong in rising order of t.
    auto lids = [](AnimationBuilder& a, double t, bool shown) {
        a.attach("lid_l", t, shown ? "lid" : "").attach("lid_r", t, shown ? "lid" : "");
    };
    auto pupils = [](AnimationBuilder& a, std::vector<rig::BoneKey> keys) {
        a.translate("pupil_l", keys);
        a.translate("pupil_r", keys);
    };
    // Only the left rotation is given; the right one is its mirror, with the angle (held in x)
    // negated. The move is the same for both. A negative left angle lowers the inner ends: -25 on
    // the left becomes 25 on the right, a frown, while positive values lift them.
    auto brows = [](AnimationBuilder& a, std::vector<rig::BoneKey> leftRotate,
                    std::vector<rig::BoneKey> move) {
        std::vector<rig::BoneKey> right = leftRotate;
        for (auto& k : right)
            k.x = -k.x;
        a.rotate("brow_l", leftRotate);
        a.rotate("brow_r", right);
        a.translate("brow_l", move);
        a.translate("brow_r", move);
    };
    auto eyeColour = [](AnimationBuilder& a, std::vector<rig::ColorKey> keys) {
        a.color("eye_l", keys);
        a.color("eye_r", keys);
    };
    auto glowColour = [](AnimationBuilder& a, std::vector<rig::ColorKey> keys) {
        a.color("glow_l", keys);
        a.color("glow_r", keys);
    };
    {
        AnimationBuilder a(k.animation("open"));
        // The eyes are slits until 0.3, peek to 0.45 of their height, nearly shut again at 0.54,
        // then fly open past full size and settle at 0.9.
        bothEyes(a, {{0, 1, 0.08},
                     {0.3, 1, 0.08, Ease::InOut},
                     {0.45, 1, 0.45, Ease::InOut},
                     {0.54, 1, 0.1, Ease::Out},
                     {0.78, 1, 1.15, Ease::InOut},
                     {0.9, 1, 1}});
        // The lids follow the eye height: shown while the eyes are slits, off at 0.36 as the peek
        // begins, on at 0.51 as they shut, and off for good at 0.6. Retiming the eye keys means
        // retiming these.
        lids(a, 0, true);
        lids(a, 0.36, false);
        lids(a, 0.51, true);
        lids(a, 0.6, false);
        pupils(a, {{0, 0, 0}, {0.9, 0, 0, Ease::InOut}, {1.05, -6, 0, Ease::InOut}, {1.2, 0, 0}});
        brows(a, {{0, -12, 0}, {0.6, -12, 0, Ease::Out}, {0.78, 10, 0, Ease::InOut}, {1.2, 0, 0}},
              {{0, 0, -12}, {0.6, 0, -12, Ease::Out}, {0.78, 0, 4, Ease::InOut}, {1.2, 0, 0}});
        glowColour(a, {{0, kClear}, {0.6, kClear, Ease::Out}, {0.78, rig::kWhite}});
    }
    {
        AnimationBuilder a(k.animation("idle0"));
        // The pupils wander left, back, right and back over 2.4 seconds. The first and last keys
        // agree here and in the other tracks, so the animation can loop without a jump.
        pupils(a, {{0, 0, 0, Ease::InOut},
                   {0.6, -7, 2, Ease::InOut},
                   {1.2, 0, 0, Ease::InOut},
                   {1.8, 7, -2, Ease::InOut},
                   {2.4, 0, 0}});
        // A quick blink from 1.9 to 2.06, made by squashing the eye to a tenth of its height
        // without showing the lid.
        bothEyes(a, {{0, 1, 1}, {1.9, 1, 1, Ease::In}, {1.98, 1, 0.1, Ease::Out}, {2.06, 1, 1}});
        glowColour(a,
                   {{0, rig::kWhite, Ease::InOut}, {1.2, {1, 1, 1, 0.7}, Ease::InOut}, {2.4, rig::kWhite}});
        brows(a, {{0, 0, 0, Ease::InOut}, {1.2, 4, 0, Ease::InOut}, {2.4, 0, 0}}, {{0, 0, 0}});
        // Keyed even though the slot starts empty, so the look of this animation does not depend
        // on what an earlier one left in the slot.
        lids(a, 0, false);
    }
    {
        AnimationBuilder a(k.animation("scale_up"));
        // Scaling the shared parent also pushes the eyes apart: at 1.35 an eye sits at 34 * 1.35 =
        // 45.9 from the middle. The last values of this animation (size, frown, tint and narrowed
        // pupils) are the first ones of scale_down.
        a.scale("eyes", {{0, 1, 1, Ease::Out},
                         {0.2, 1.45, 1.45, Ease::InOut},
                         {0.3, 1.3, 1.3, Ease::InOut},
                         {0.5, 1.35, 1.35}});
        brows(a, {{0, 0, 0, Ease::Out}, {0.2, -25, 0}}, {{0, 0, 0, Ease::Out}, {0.2, 0, -8}});
        eyeColour(a, {{0, rig::kWhite, Ease::Out}, {0.2, glare}});
        a.scale("pupil_l", {{0, 1, 1, Ease::Out}, {0.2, 0.7, 0.8}});
        a.scale("pupil_r", {{0, 1, 1, Ease::Out}, {0.2, 0.7, 0.8}});
        glowColour(a, {{0, rig::kWhite}});
        lids(a, 0, false);
    }
    {
        AnimationBuilder a(k.animation("scale_down"));
        // Starts from the 1.35 that scale_up ends on, dips below normal to 0.95, then rests at 1.
        a.scale("eyes", {{0, 1.35, 1.35, Ease::InOut}, {0.35, 0.95, 0.95, Ease::InOut}, {0.5, 1, 1}});
        brows(a, {{0, -25, 0, Ease::InOut}, {0.4, 0, 0}}, {{0, 0, -8, Ease::InOut}, {0.4, 0, 0}});
        eyeColour(a, {{0, glare, Ease::InOut}, {0.4, rig::kWhite}});
        a.scale("pupil_l", {{0, 0.7, 0.8, Ease::InOut}, {0.4, 1, 1}});
        a.scale("pupil_r", {{0, 0.7, 0.8, Ease::InOut}, {0.4, 1, 1}});
        glowColour(a, {{0, rig::kWhite}});
        lids(a, 0, false);
    }
    {
        AnimationBuilder a(k.animation("sleep_start"));
        bothEyes(a, {{0, 1, 1, Ease::InOut},
                     {0.3, 1, 0.5, Ease::InOut},
                     {0.45, 1, 0.62, Ease::InOut},
                     {0.8, 1, 0.08}});
        lids(a, 0, false);
        // The lid comes on at 0.8, just as the eye reaches 0.08 of its height. From there eyes,
        // pupils and brows hold the values sleep_idle begins with; the glow arrives at its 0.3 a
        // little later, at 1.0.
        lids(a, 0.8, true);
        pupils(a, {{0, 0, 0, Ease::InOut}, {0.8, 0, -6}});
        brows(a, {{0, 0, 0, Ease::InOut}, {0.8, 12, 0}}, {{0, 0, 0, Ease::InOut}, {0.8, 0, -10}});
        glowColour(a, {{0, rig::kWhite, Ease::InOut}, {1.0, {1, 1, 1, 0.3}}});
    }
    {
        AnimationBuilder a(k.animation("sleep_idle"));
        // A single key holds its value throughout, so this and the next lines freeze the sleeping
        // face. The breathing is keyed on the parent bone and leaves the slits alone.
        bothEyes(a, {{0, 1, 0.08}});
        lids(a, 0, true);
        pupils(a, {{0, 0, -6}});
        brows(a, {{0, 12, 0}}, {{0, 0, -10}});
        a.scale("eyes", {{0, 1, 1, Ease::InOut}, {1.0, 1.05, 1.05, Ease::InOut}, {2.0, 1, 1}});
        glowColour(a, {{0, {1, 1, 1, 0.3}}});
        a.attach("z", 0, "z");
        a.translate("z", {{0, 0, 0}, {2.0, 34, 56}});
        a.scale("z", {{0, 0.5, 0.5}, {2.0, 1.3, 1.3}});
        // The z is transparent at 0 and at 2.0, which hides its leap from the far end of its path
        // back to the start when the animation loops.
        a.color("z", {{0, kClear}, {0.5, rig::kWhite}, {1.4, rig::kWhite}, {2.0, kClear}});
    }
    {
        AnimationBuilder a(k.animation("sleep_end"));
        // Starts on the sleep_idle pose, then the eye height swings around 1 (1.3, 0.95, 1.05) in
        // shrinking steps before resting.
        bothEyes(a, {{0, 1, 0.08, Ease::Out},
                     {0.2, 1.1, 1.3, Ease::InOut},
                     {0.4, 1, 0.95, Ease::InOut},
                     {0.55, 1, 1.05, Ease::InOut},
                     {0.8, 1, 1}});
        lids(a, 0, true);
        lids(a, 0.12, false);
        pupils(a, {{0, 0, -6, Ease::Out}, {0.25, -4, 2}, {0.4, 4, 2}, {0.55, -2, 0}, {0.8, 0, 0}});
        brows(a, {{0, 12, 0, Ease::Out}, {0.2, 0, 0}},
              {{0, 0, -10, Ease::Out}, {0.2, 0, 8, Ease::InOut}, {0.6, 0, 0}});
        glowColour(a, {{0, {1, 1, 1, 0.3}, Ease::Out}, {0.3, rig::kWhite}});
    }
    {
        AnimationBuilder a(k.animation("die"));
        a.scale("eyes", {{0, 1, 1, Ease::Out}, {0.25, 1.4, 1.4, Ease::InOut}, {1.0, 0.8, 0.8}});
        brows(a, {{0, 0, 0, Ease::Out}, {0.25, 15, 0}}, {{0, 0, 0, Ease::Out}, {0.25, 0, 10}, {1.0, 0, 4}});
        a.attach("eye_l", 0, "eye").attach("eye_r", 0, "eye");
        // At 0.3 the crosses replace the eyes and the pupils are emptied at the same moment; a
        // pupil left in would be drawn over the cross. The keys at 0 put the normal parts back
        // first, so the animation can be played again.
        a.attach("eye_l", 0.3, "eye_x").attach("eye_r", 0.3, "eye_x");
        a.attach("pupil_l", 0, "pupil").attach("pupil_r", 0, "pupil");
        a.attach("pupil_l", 0.3, "").attach("pupil_r", 0.3, "");
        // The crosses fade only to 0.55 and stay visible, while the glow goes out completely by
        // 0.8.
        eyeColour(a, {{0, rig::kWhite}, {0.3, rig::kWhite, Ease::In}, {1.0, {1, 1, 1, 0.55}}});
        glowColour(a, {{0, rig::kWhite, Ease::In}, {0.8, kClear}});
        lids(a, 0, false);
    }
    return k;
}

// Builds one gift box rig with three colour skins and two animations, the waiting idle and the
// opening. The lid hangs from the box and the bow from the lid, so moving the lid carries the bow
// along; the glow hangs from the root and is untouched by squashes and hops.
RigKit giftBox()
{
    RigKit k("gift/");
    k.bone("root", "", 0, 0);
    // The pivot lies on the box's bottom edge, where its art starts at y = -130. Squash and tilt
    // therefore keep the box standing on its base instead of shrinking about its middle.
    k.bone("base", "root", 0, -130);
    k.bone("box", "base", 0, -130);
    k.bone("lid", "box", 0, 40);
    k.bone("bow", "lid", 0, 92);
    k.bone("glow", "root", 0, 40);
    k.bone("coins", "box", 0, 30);
    k.slot("glow", "glow", "", true);
    // The coins come before the box in the list, so the box covers them and they seem to rise out
    // of it. Glow and coins both start hidden.
    k.slot("coins", "coins", "");
    k.slot("box", "box", "box");
    k.slot("box_ribbon", "box", "box_ribbon");
    k.slot("lid", "lid", "lid");
    k.slot("lid_ribbon", "lid", "lid_ribbon");
    k.slot("bow", "bow", "bow");

    k.region("glow", {-260, -220, 260, 300}, [](cairo_t* cr) {
        glow(cr, 0, 40, 250, {1, 0.95, 0.6, 0.9});
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 40, 40, 0, 40, 250);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(cr, p);
        for (int i = 0; i < 12; ++i) {
            // Twelve rays, 30 degrees apart and 0.2 radians wide, around (0, 40). The region is
            // 520 square about that point, which leaves 10 units around the radius of 250.
            double a = i * kPi / 6;
            cairo_move_to(cr, 0, 40);
            cairo_arc(cr, 0, 40, 250, a - 0.1, a + 0.1);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    k.region("coins", {-96, -10, 96, 80}, [](cairo_t* cr) {
        // The bounds of the region follow from these centres: the highest coin reaches 56 + 22 =
        // 78 before its outline, against an upper edge of 80. Moving a coin outwards means
        // widening the region.
        for (auto [x, y] : {std::tuple{-60.0, 20.0},
                            {-20.0, 30.0},
                            {22.0, 24.0},
                            {60.0, 18.0},
                            {-40.0, 50.0},
                            {2.0, 56.0},
                            {42.0, 48.0}}) {
            circle(cr, x, y, 22);
            fillInkR(cr, hex(0xfff3a0), hex(0xf0a81a), x - 6, y + 6, 26, 3);
            star(cr, x, y, 10, 4.5, 5);
            setColour(cr, hex(0xffe14d));
            cairo_fill(cr);
        }
    });
    // Box and lid are drawn light; each skin tints them (and the ribbons) its own way.
    k.region("box", {-124, -134, 124, 46}, [](cairo_t* cr) {
        roundRect(cr, -116, -130, 232, 172, 16);
        fillInkV(cr, grey(1.0), grey(0.78), -130, 42, 5);
        roundRect(cr, -116, 10, 232, 32, 10);
        setColour(cr, grey(0.0, 0.12));
        cairo_fill(cr);
        gloss(cr, -86, -10, 12, 26, 0.35);
    });
    k.region("box_ribbon", {-30, -134, 30, 44}, [](cairo_t* cr) {
        cairo_rectangle(cr, -24, -128, 48, 168);
        fillInkV(cr, grey(1.0), grey(0.82), -128, 40, 4);
    });
    k.region("lid", {-138, 30, 138, 102}, [](cairo_t* cr) {
        roundRect(cr, -132, 36, 264, 62, 14);
        fillInkV(cr, grey(1.0), grey(0.82), 36, 98, 5);
        gloss(cr, -96, 80, 22, 7, 0.45);
    });
    k.region("lid_ribbon", {-30, 30, 30, 104}, [](cairo_t* cr) {
        cairo_rectangle(cr, -24, 38, 48, 58);
        fillInkV(cr, grey(1.0), grey(0.85), 38, 96, 4);
    });
    k.region("bow", {-100, 84, 100, 176}, [](cairo_t* cr) {
        // side takes the values -1 and 1 and mirrors one loop of the bow. The knot is drawn after
        // both and covers the point where they meet.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 110);
            cairo_curve_to(cr, side * 40, 190, side * 110, 160, side * 80, 110);
            cairo_curve_to(cr, side * 66, 92, side * 30, 96, 0, 110);
            cairo_close_path(cr);
            fillInkV(cr, grey(1.0), grey(0.8), 92, 172, 4.5);
        }
        circle(cr, 0, 110, 20);
        fillInkR(cr, grey(1.0), grey(0.8), -4, 114, 24, 4.5);
    });

    struct Look {
        const char* name;
        rig::Rgba box, ribbon;
    };
    const Look looks[] = {{"B", rig::rgb255(40, 110, 255), rig::rgb255(255, 214, 60)},
                          {"R", rig::rgb255(255, 66, 52), rig::rgb255(255, 240, 150)},
                          {"Y", rig::rgb255(255, 190, 30), rig::rgb255(230, 40, 60)}};
    // Each skin uses the same attachment names, so one set of animation keys serves all three. The
    // art is shared too: box and lid take the box tint, ribbons and bow the ribbon tint, and glow
    // and coins keep their own colours.
    for (const Look& l : looks) {
        k.attach(l.name, "glow", "glow", "glow");
        k.attach(l.name, "coins", "coins", "coins");
        k.attach(l.name, "box", "box", "box", l.box);
        k.attach(l.name, "box_ribbon", "box_ribbon", "box_ribbon", l.ribbon);
        k.attach(l.name, "lid", "lid", "lid", l.box);
        k.attach(l.name, "lid_ribbon", "lid_ribbon", "lid_ribbon", l.ribbon);
        k.attach(l.name, "bow", "bow", "bow", l.ribbon);
    }
    for (const char* e : {"sound_idle_01", "sound_idle_02", "sound_idle_03", "coin_rain", "party_popper"})
        k.event(e);

    {
        AnimationBuilder a(k.animation("idle"));
        // three little fits of impatience, each with its own sound
        a.scale("base", {{0, 1, 1},
                         {0.3, 1, 1, Ease::Out},
                         {0.4, 1.12, 0.86, Ease::Out},
                         {0.5, 0.94, 1.08, Ease::In},
                         {0.75, 1.1, 0.9, Ease::Out},
                         {0.9, 1, 1},
                         {2.0, 1, 1, Ease::Out},
                         {2.1, 1.15, 0.84, Ease::Out},
                         {2.2, 0.92, 1.1, Ease::In},
                         {2.5, 1.12, 0.88, Ease::Out},
                         {2.7, 1, 1}});
        // The two hops rise to 34 and 46 and land at 0.75 and 2.5, exactly where the scale track
        // above has its landing squash. Both tracks must be retimed together.
        a.translate("base", {{0, 0, 0},
                             {0.42, 0, 0, Ease::Out},
                             {0.58, 0, 34, Ease::In},
                             {0.75, 0, 0},
                             {2.12, 0, 0, Ease::Out},
                             {2.32, 0, 46, Ease::In},
                             {2.5, 0, 0}});
        // For rotation keys the angle is in the first value, and the second stays 0. This wobble
        // from 1.2 to 1.7 is the middle fit, between the two hops.
        a.rotate("base", {{0, 0},
                          {1.2, 0, 0, Ease::InOut},
                          {1.3, 6, 0, Ease::InOut},
                          {1.4, -6, 0, Ease::InOut},
                          {1.5, 5, 0, Ease::InOut},
                          {1.6, -4, 0, Ease::InOut},
                          {1.7, 0}});
        // The lid's lift is added to the box's hop: it peaks a moment after the box does and is
        // back in place at the landing.
        a.translate("lid", {{0, 0, 0},
                            {0.5, 0, 0, Ease::Out},
                            {0.6, 0, 12, Ease::In},
                            {0.75, 0, 0},
                            {2.2, 0, 0, Ease::Out},
                            {2.35, 0, 18, Ease::In},
                            {2.5, 0, 0}});
        // The key at 3.0 changes nothing in the pose, but being the latest in the animation it
        // adds a rest after the last fit.
        a.rotate("bow", {{0, 0},
                         {0.6, 0, 0, Ease::InOut},
                         {0.75, 8, 0, Ease::InOut},
                         {0.95, 0},
                         {2.3, 0, 0, Ease::InOut},
                         {2.5, -10, 0, Ease::InOut},
                         {2.75, 0},
                         {3.0, 0}});
        // The sounds sit on the movement: 0.42 and 2.12 are the take-off keys of the hops, and 1.3
        // is the first swing of the wobble.
        a.event(0.42, "sound_idle_01").event(1.3, "sound_idle_02").event(2.12, "sound_idle_03");
        // These keys undo what "open" leaves behind, with glow and coins showing and lid, ribbon
        // and bow faded out, so idle looks right after it.
        a.attach("glow", 0, "")
            .attach("coins", 0, "")
            .attach("lid", 0, "lid")
            .attach("lid_ribbon", 0, "lid_ribbon");
        a.attach("bow", 0, "bow");
        a.color("lid", {{0, rig::kWhite}});
        a.color("lid_ribbon", {{0, rig::kWhite}});
        a.color("bow", {{0, rig::kWhite}});
    }
    {
        AnimationBuilder a(k.animation("open"));
        std::vector<rig::BoneKey> shake{{0, 0}};
        // Builds a shake that swings to alternate sides every 0.1 seconds and grows: 3 + i * 1.2
        // gives 4.2 degrees at the first swing and -12.6 at the eighth. The key at 0.9 sets the
        // box upright before it bursts.
        for (int i = 1; i <= 8; ++i)
            shake.push_back({i * 0.1, (i % 2 ? 1.0 : -1.0) * (3 + i * 1.2), 0, Ease::InOut});
        shake.push_back({0.9, 0});
        a.rotate("base", shake);
        a.scale("base", {{0, 1, 1},
                         {0.8, 1, 1, Ease::Out},
                         {0.95, 1.2, 0.8, Ease::Out},
                         {1.05, 0.9, 1.12, Ease::InOut},
                         {1.25, 1.05, 0.96, Ease::InOut},
                         {1.4, 1, 1, Ease::InOut},
                         {2.0, 0.72, 0.72}});
        a.translate("base", {{0, 0, 0}, {1.4, 0, 0, Ease::InOut}, {2.0, 0, 330}});
        // The lid leaves at 0.95, at the deepest squash of the box, just ahead of the glow and
        // coins at 1.0.
        a.translate("lid", {{0, 0, 0}, {0.95, 0, 0, Ease::Out}, {1.6, 40, 620}});
        a.rotate("lid", {{0, 0}, {0.95, 0}, {1.6, -40}});
        // Colour belongs to a slot and is not passed down through bones, so lid, ribbon and bow
        // each need the same fade. It ends at 1.55, before the flight does at 1.6, so the lid is
        // not seen stopping in the air.
        a.color("lid", {{0, rig::kWhite}, {1.2, rig::kWhite, Ease::In}, {1.55, kClear}});
        a.color("lid_ribbon", {{0, rig::kWhite}, {1.2, rig::kWhite, Ease::In}, {1.55, kClear}});
        a.color("bow", {{0, rig::kWhite}, {1.2, rig::kWhite, Ease::In}, {1.55, kClear}});
        a.attach("glow", 0, "").attach("glow", 1.0, "glow");
        a.scale("glow",
                {{0, 0.3, 0.3}, {1.0, 0.3, 0.3, Ease::Out}, {1.4, 1.2, 1.2, Ease::InOut}, {2.0, 1, 1}});
        a.rotate("glow", {{0, 0}, {1.0, 0}, {2.0, 30}});
        a.color("glow", {{0, kClear}, {1.0, kClear, Ease::Out}, {1.2, rig::kWhite}, {2.0, {1, 1, 1, 0.75}}});
        a.attach("coins", 0, "").attach("coins", 1.0, "coins");
        // The coins wait 60 units down, spring up to 40 as they appear at 1.0 and sink back to 16.
        a.translate("coins",
                    {{0, 0, -60}, {1.0, 0, -60, Ease::Out}, {1.3, 0, 40, Ease::InOut}, {1.6, 0, 16}});
        a.event(1.0, "coin_rain").event(1.05, "party_popper");
    }
    return k;
}

} // namespace assetgen::play

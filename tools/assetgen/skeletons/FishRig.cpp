/*
 * Builds fish rigs in memory: one base of bones and slots, skins assembled from pieces, then one
 * animation per listed name, with rig::completeAnimations as the last step. An animation name does
 * two jobs, its ending choosing the movement and its beginning choosing the palette colour for the
 * tinted slots. Table positions share one coordinate space, so bones are stored relative to their
 * parent and attachments relative to their bone. While skins are made, a running rectangle and a
 * first-piece flag pass from call to call and end up as the rig's bounds.
 */
#include "tools/assetgen/skeletons/FishRig.h"

#include "game/data/SharedTables.h"
#include "tools/assetgen/skeletons/FishArt.h"

#include <algorithm>
#include <map>
#include <optional>

namespace assetgen::fish {

namespace {

using rig::AnimationBuilder;
using rig::Ease;
using rig::Rgba;

// The map is filled on the first call and kept for the rest of the run, so later lookups cost no
// rebuild. If two regions shared a name, the later box would replace the earlier one.
const std::map<std::string, Box>& regionBoxes()
{
    static const std::map<std::string, Box> boxes = [] {
        std::map<std::string, Box> m;
        for (const RegionArt& r : regions())
            m[r.name] = r.box;
        return m;
    }();
    return boxes;
}

// Turns table positions into offsets from the parent: a bone at (10, 50) under a parent at (10,
// 20) gets (0, 30). Plain subtraction is enough because no rotation or scale is set on the bones
// here. A bone without a parent keeps the default offset of rig::Bone, whatever its table
// position.
rig::Rig skeletonBase()
{
    rig::Rig r;
    for (const BoneSpot& b : bones()) {
        rig::Bone bone;
        bone.name = b.name;
        bone.parent = b.parent;
        if (!b.parent.empty()) {
            const BoneSpot& p = boneSpot(b.parent);
            bone.x = b.x - p.x;
            bone.y = b.y - p.y;
        }
        r.bones.push_back(bone);
    }
    for (const SlotSpot& s : slots()) {
        rig::Slot slot;
        slot.name = s.name;
        slot.bone = s.bone;
        // A slot starts out showing the attachment that bears its own name. "fx" starts empty, so
        // nothing shows there until an animation such as crash puts "stars" in it.
        slot.attachment = s.name == "fx" ? "" : s.name;
        r.slots.push_back(slot);
    }
    return r;
}

// Makes one skin and widens bounds as it goes. The caller starts with first set to true and passes
// the same two variables to the following calls, so the rectangle grows over several skins. If no
// piece qualifies, both come back unchanged.
rig::Skin makeSkin(const std::string& name, const std::vector<Piece>& pieces, Box& bounds, bool& first)
{
    rig::Skin skin{name, {}};
    for (const Piece& p : pieces) {
        // A piece that names a region missing from the table throws std::out_of_range here.
        const Box& box = regionBoxes().at(p.region);
        const SlotSpot* slot = nullptr;
        for (const SlotSpot& s : slots()) {
            if (s.name == p.slot) slot = &s;
        }
        const BoneSpot& bone = boneSpot(slot->bone);
        rig::Attachment a;
        a.slot = p.slot;
        a.name = p.attachment;
        a.path = p.region;
        // The offset runs from the bone to the middle of the box: with the middle at x 40 and the
        // bone at x 30, the attachment sits at 10. This puts the picture back where it was drawn.
        a.x = box.centreX() - bone.x;
        a.y = box.centreY() - bone.y;
        a.width = box.width();
        a.height = box.height();
        a.color = p.color;
        skin.attachments.push_back(a);
        // Alternatives such as "eye_closed" or "mouth_open" do not count towards the bounds, since
        // their names differ from the slot's. The rectangle therefore describes the fish in its
        // resting look.
        if (p.attachment == p.slot || (p.slot == "eye" && p.attachment == "eye") ||
            (p.slot == "mouth" && p.attachment == "mouth")) {
            // The first box replaces bounds outright; a union with the initial value would pull
            // that value's corners into the result.
            if (first) {
                bounds = box;
                first = false;
            } else {
                // Union of two boxes: {0, 0, 10, 10} with {-5, 2, 8, 20} gives {-5, 0, 10, 20}.
                bounds = {std::min(bounds.x0, box.x0), std::min(bounds.y0, box.y0),
                          std::max(bounds.x1, box.x1), std::max(bounds.y1, box.y1)};
            }
        }
    }
    return skin;
}

// Skin names come from the family's play file even when the idle rig is being built, so both rigs
// carry the same skins. That file must be in the skeleton table and list at least one skin,
// because the first one is the starting point for the comparison below.
void addSkins(rig::Rig& r, Family family)
{
    Box bounds;
    bool first = true;
    std::vector<std::pair<std::string, std::vector<Piece>>> skins;
    for (const std::string& name :
         findSkeletonSpec("spines/fish/" + familyFolder(family) + "/skeleton.json")->skins) {
        skins.push_back({name, piecesOfSkin(name)});
    }
    // The default skin holds only what every skin of the family draws alike: runtimes look up an
    // attachment a skin lacks in the default skin, which must not add a hat or fin to that skin.
    std::vector<Piece> common;
    // Looking through the first skin is enough: a piece shared by the whole family must be in that
    // skin too.
    for (const Piece& p : skins.front().second) {
        // Slot, attachment, region and colour must all agree. A fin drawn from the same region but
        // in another colour in one skin stays out of the default skin.
        bool everywhere = std::all_of(skins.begin(), skins.end(), [&](const auto& skin) {
            return std::any_of(skin.second.begin(), skin.second.end(), [&](const Piece& q) {
                return q.slot == p.slot && q.attachment == p.attachment && q.region == p.region &&
                       q.color == p.color;
            });
        });
        if (everywhere) common.push_back(p);
    }
    // The default skin goes in first and the named ones follow with their full piece lists, shared
    // pieces included. The rectangle is read after the last of them, so it encloses the resting
    // look of the whole family.
    r.skins.push_back(makeSkin("default", common, bounds, first));
    for (const auto& [name, pieces] : skins)
        r.skins.push_back(makeSkin(name, pieces, bounds, first));
    r.x = bounds.x0;
    r.y = bounds.y0;
    r.width = bounds.width();
    r.height = bounds.height();
}

// Keys the colour of every tinted slot at the start of an animation.
void tint(AnimationBuilder& a, const std::optional<Rgba>& colour)
{
    // Without a colour no key is written, which leaves the slot colours to the rig. With one, the
    // single key at time 0 holds for the whole animation.
    if (!colour) return;
    for (const SlotSpot& s : slots()) {
        if (s.tinted) a.color(s.name, {{0, *colour}});
    }
}

// A repeating pattern: values[i] at time i * step, eased in and out, for `count` steps.
std::vector<rig::BoneKey> wave(double step, std::initializer_list<std::pair<double, double>> values,
                               int count)
{
    std::vector<rig::BoneKey> keys;
    std::vector<std::pair<double, double>> v(values);
    // The loop includes count, so there is one key more than there are steps. With two values and
    // an even count the last key equals the first and the loop closes without a jump: step 0.15
    // and count 8 give nine keys from 0 to 1.2 seconds. For rotations x is the angle and y stays
    // 0.
    for (int i = 0; i <= count; ++i) {
        auto [x, y] = v[i % v.size()];
        keys.push_back({i * step, x, y, Ease::InOut});
    }
    return keys;
}

// A loop of 1.2 seconds: 8 steps of 0.15 and 4 steps of 0.3 end together, and a changed step needs
// a changed count to keep that. The base leans 5 degrees throughout, the same angle at which
// jumpUp begins and jumpDown ends.
void runIdle(AnimationBuilder& a)
{
    a.translate("base", wave(0.15, {{0, 0}, {0, 6}}, 8));
    // Same step as the bob above, so the body is squashed at the low point and stretched at the
    // top.
    a.scale("base", wave(0.15, {{1.04, 0.96}, {0.98, 1.03}}, 8));
    a.rotate("base", {{0, 5}});
    a.rotate("fin_front", wave(0.3, {{28, 0}, {-28, 0}}, 4));
    a.rotate("fin_back", wave(0.3, {{-28, 0}, {28, 0}}, 4));
    a.rotate("tail", wave(0.3, {{10, 0}, {-10, 0}}, 4));
    a.rotate("fin_side", wave(0.15, {{0, 0}, {18, 0}}, 8));
    a.rotate("fin_top", wave(0.3, {{0, 0}, {-6, 0}}, 4));
    a.rotate("hat", wave(0.15, {{0, 0}, {-3, 0}}, 8));
    // An attachment stays until the next key, so the eye is closed for 0.08 seconds.
    a.attach("eye", 0, "eye").attach("eye", 1.0, "eye_closed").attach("eye", 1.08, "eye");
    a.attach("mouth", 0, "mouth");
}

// The fish drops in from 180 units up, rises to 230 and reaches the ground at 0.52. The squash to
// 1.3 by 0.7, the closing mouth, the shut eye and the "landing" event share the time 0.56; move
// them together.
void start(AnimationBuilder& a)
{
    a.scale("base", {{0, 0.1, 0.1, Ease::Out},
                     {0.18, 1.15, 1.15, Ease::InOut},
                     {0.3, 0.95, 1.05},
                     {0.5, 0.92, 1.1, Ease::Out},
                     {0.56, 1.3, 0.7, Ease::InOut},
                     {0.7, 0.9, 1.1, Ease::InOut},
                     {0.84, 1.05, 0.96, Ease::InOut},
                     {1.0, 1, 1}});
    a.translate("base", {{0, 0, 180, Ease::Out}, {0.2, 0, 230, Ease::In}, {0.52, 0, 0}});
    // One full turn that ends upright at 0.4, before the fish touches down.
    a.rotate("base", {{0, -360, 0, Ease::Out}, {0.4, 0}});
    a.rotate("fin_front", {{0, 0}, {0.2, -60}, {0.52, -40, 0, Ease::Out}, {0.62, 0}});
    a.rotate("fin_back", {{0, 0}, {0.2, 60}, {0.52, 40, 0, Ease::Out}, {0.62, 0}});
    a.rotate("fin_side", {{0, 0}, {0.2, 40}, {0.52, 30, 0, Ease::Out}, {0.62, 0}});
    a.rotate("tail", wave(0.1, {{12, 0}, {-12, 0}}, 10));
    a.translate("hat", {{0, 0}, {0.52, 0, 10, Ease::Out}, {0.6, 0, -4, Ease::InOut}, {0.75, 0, 0}});
    a.attach("mouth", 0, "mouth_open").attach("mouth", 0.56, "mouth");
    a.attach("eye", 0, "eye").attach("eye", 0.56, "eye_closed").attach("eye", 0.66, "eye");
    // Event names used here also have to be in the list that buildFamily gives the rig.
    a.event(0.05, "start").event(0.56, "landing");
}

// Ends at 0.2 in the exact pose in which jumpDown begins: base 6 up and turned 10, front and back
// fins at 55, tail at 16, hat 8 up, mouth open. A change to a last key here needs the same change
// to the first key there.
void jumpUp(AnimationBuilder& a)
{
    a.scale("base", {{0, 1, 1, Ease::Out},
                     {0.06, 1.18, 0.82, Ease::Out},
                     {0.14, 0.86, 1.18, Ease::InOut},
                     {0.2, 0.94, 1.08}});
    a.translate("base", {{0, 0, 0}, {0.06, 0, -2, Ease::Out}, {0.14, 0, 8}, {0.2, 0, 6}});
    a.rotate("base", {{0, 5}, {0.2, 10}});
    a.rotate("fin_front", {{0, 0, 0, Ease::Out}, {0.14, 60}, {0.2, 55}});
    a.rotate("fin_back", {{0, 0, 0, Ease::Out}, {0.14, 60}, {0.2, 55}});
    a.rotate("fin_side", {{0, 0, 0, Ease::Out}, {0.14, 35}, {0.2, 30}});
    a.rotate("tail", {{0, 0, 0, Ease::Out}, {0.14, 20}, {0.2, 16}});
    a.translate("hat", {{0, 0, 0, Ease::Out}, {0.14, 0, 10}, {0.2, 0, 8}});
    a.rotate("hat", {{0, 0}, {0.2, 6}});
    a.attach("mouth", 0, "mouth").attach("mouth", 0.06, "mouth_open");
    a.attach("eye", 0, "eye");
}

// Continues from the last pose of jumpUp and settles in 0.3 seconds, with the base back at its 5
// degree lean. Mouth and eye close at 0.06, together with the hardest squash.
void jumpDown(AnimationBuilder& a)
{
    a.scale("base", {{0, 0.94, 1.08, Ease::Out},
                     {0.06, 1.28, 0.74, Ease::InOut},
                     {0.15, 0.92, 1.08, Ease::InOut},
                     {0.23, 1.04, 0.97, Ease::InOut},
                     {0.3, 1, 1}});
    a.translate("base", {{0, 0, 6, Ease::Out}, {0.06, 0, 0}});
    a.rotate("base", {{0, 10, 0, Ease::Out}, {0.1, -3, 0, Ease::InOut}, {0.3, 5}});
    a.rotate("fin_front", {{0, 55, 0, Ease::Out}, {0.1, -10, 0, Ease::InOut}, {0.3, 0}});
    a.rotate("fin_back", {{0, 55, 0, Ease::Out}, {0.1, -10, 0, Ease::InOut}, {0.3, 0}});
    a.rotate("fin_side", {{0, 30, 0, Ease::Out}, {0.15, 0}});
    a.rotate("tail", {{0, 16, 0, Ease::Out}, {0.12, -8, 0, Ease::InOut}, {0.3, 0}});
    a.translate("hat",
                {{0, 0, 8, Ease::Out}, {0.06, 0, -6, Ease::InOut}, {0.18, 0, 2, Ease::InOut}, {0.3, 0, 0}});
    a.rotate("hat", {{0, 6, 0, Ease::Out}, {0.1, -4, 0, Ease::InOut}, {0.3, 0}});
    a.attach("mouth", 0, "mouth_open").attach("mouth", 0.06, "mouth");
    a.attach("eye", 0, "eye").attach("eye", 0.06, "eye_closed").attach("eye", 0.14, "eye");
}

// Two bites in 0.4 seconds: the mouth is open from 0 to 0.12 and again from 0.2 to 0.26. Scale,
// tail and side fin finish at their neutral values.
void eat(AnimationBuilder& a)
{
    a.scale("base", {{0, 1, 1, Ease::Out},
                     {0.1, 1.16, 1.14, Ease::InOut},
                     {0.2, 0.94, 0.96, Ease::InOut},
                     {0.3, 1.03, 1.02, Ease::InOut},
                     {0.4, 1, 1}});
    a.rotate("base", {{0, 5}});
    a.attach("mouth", 0, "mouth_open").attach("mouth", 0.12, "mouth").attach("mouth", 0.2, "mouth_open");
    a.attach("mouth", 0.26, "mouth");
    a.attach("eye", 0, "eye").attach("eye", 0.08, "eye_happy").attach("eye", 0.34, "eye");
    a.rotate("tail", {{0, 0, 0, Ease::InOut},
                      {0.1, 15, 0, Ease::InOut},
                      {0.2, -15, 0, Ease::InOut},
                      {0.3, 10, 0, Ease::InOut},
                      {0.4, 0}});
    a.rotate("fin_side", {{0, 0, 0, Ease::InOut},
                          {0.1, 30, 0, Ease::InOut},
                          {0.2, 0, 0, Ease::InOut},
                          {0.3, 25, 0, Ease::InOut},
                          {0.4, 0}});
}

// The body is pushed 18 units along x and rocks with shrinking swings of -22, 10, -6 and 3 degrees
// before it rests at 0.6. The face recovers at 0.5 and the stars go at 0.55, just before the end.
void crash(AnimationBuilder& a)
{
    a.rotate("base", {{0, 0, 0, Ease::Out},
                      {0.06, -22, 0, Ease::InOut},
                      {0.2, 10, 0, Ease::InOut},
                      {0.34, -6, 0, Ease::InOut},
                      {0.46, 3, 0, Ease::InOut},
                      {0.6, 0}});
    a.translate("base",
                {{0, 0, 0, Ease::Out}, {0.06, 18, 4, Ease::InOut}, {0.3, 4, 0, Ease::InOut}, {0.6, 0, 0}});
    a.scale(
        "base",
        {{0, 1, 1, Ease::Out}, {0.06, 0.8, 1.15, Ease::InOut}, {0.16, 1.1, 0.92, Ease::InOut}, {0.3, 1, 1}});
    a.rotate("fin_front",
             {{0, 0, 0, Ease::Out}, {0.06, 50, 0, Ease::InOut}, {0.2, -30, 0, Ease::InOut}, {0.4, 0}});
    a.rotate("fin_back",
             {{0, 0, 0, Ease::Out}, {0.06, 40, 0, Ease::InOut}, {0.2, -20, 0, Ease::InOut}, {0.4, 0}});
    a.rotate("hat", {{0, 0, 0, Ease::Out}, {0.06, 25, 0, Ease::InOut}, {0.3, -8, 0, Ease::InOut}, {0.6, 0}});
    a.translate("hat", {{0, 0, 0, Ease::Out}, {0.06, 8, 6, Ease::InOut}, {0.3, 0, 0}});
    a.rotate("fx", wave(0.15, {{-10, 0}, {10, 0}}, 4));
    a.attach("eye", 0, "eye_hurt").attach("eye", 0.5, "eye");
    a.attach("mouth", 0, "mouth_o").attach("mouth", 0.5, "mouth");
    a.attach("fx", 0, "stars").attach("fx", 0.55, "");
}

// The shaking fades from 14 to 6 degrees and stops at 0.5, while scale and stars run on to 0.8.
// Fins, tail and hat have no key after 0.1, so they stay spread, and the face is not reset.
void dieCaught(AnimationBuilder& a)
{
    a.rotate("base", {{0, 0},
                      {0.05, 14},
                      {0.1, -14},
                      {0.15, 12},
                      {0.2, -12},
                      {0.25, 10},
                      {0.3, -10},
                      {0.35, 6},
                      {0.4, -6},
                      {0.5, 0}});
    a.scale("base",
            {{0, 1, 1, Ease::Out}, {0.08, 1.2, 1.2, Ease::InOut}, {0.5, 1.1, 1.1, Ease::InOut}, {0.8, 1, 1}});
    a.rotate("fin_front", {{0, 0, 0, Ease::Out}, {0.1, 40}});
    a.rotate("fin_back", {{0, 0, 0, Ease::Out}, {0.1, -40}});
    a.rotate("fin_side", {{0, 0, 0, Ease::Out}, {0.1, 50}});
    a.rotate("tail", {{0, 0, 0, Ease::Out}, {0.1, 25}});
    a.rotate("hat", {{0, 0, 0, Ease::Out}, {0.1, 10}});
    a.rotate("fx", wave(0.2, {{-10, 0}, {10, 0}}, 4));
    a.attach("eye", 0, "eye_x");
    a.attach("mouth", 0, "mouth_o");
    a.attach("fx", 0, "stars");
}

// In 0.6 seconds the fish flies off to (60, 260), turns one and a half times and shrinks to 0.4.
// The hat has keys of its own that carry it the other way. The empty "fx" key clears stars left by
// an earlier animation.
void dieAway(AnimationBuilder& a)
{
    a.translate("base", {{0, 0, 0, Ease::Out}, {0.6, 60, 260}});
    a.rotate("base", {{0, 0}, {0.6, -540}});
    a.scale("base", {{0, 1, 1}, {0.6, 0.4, 0.4}});
    a.translate("hat", {{0, 0, 0, Ease::Out}, {0.1, 0, 40}, {0.6, -80, 200}});
    a.rotate("hat", {{0, 0}, {0.6, 200}});
    a.attach("eye", 0, "eye_x");
    a.attach("mouth", 0, "mouth_o");
    a.attach("fx", 0, "");
}

// A gentle bob in place, four half-periods of `half` seconds.
void calmIdle(AnimationBuilder& a, double half = 0.5)
{
    // Each wave below spans four times half, whatever its own step: 2 seconds by default, 2.4 when
    // half is 0.6. The blink scales along and lasts a fifth of half, from 1.5 to 1.6 seconds by
    // default.
    a.translate("base", wave(half, {{0, 0}, {0, 6}}, 4));
    a.scale("base", wave(half, {{1.02, 0.98}, {0.98, 1.02}}, 4));
    a.rotate("tail", wave(half, {{-10, 0}, {10, 0}}, 4));
    a.rotate("fin_side", wave(half / 2, {{0, 0}, {20, 0}}, 8));
    a.rotate("fin_front", wave(half, {{0, 0}, {8, 0}}, 4));
    a.rotate("fin_back", wave(half, {{0, 0}, {-8, 0}}, 4));
    a.rotate("fin_top", wave(half * 2, {{0, 0}, {-6, 0}}, 2));
    a.rotate("hat", wave(half, {{0, 0}, {-2, 0}}, 4));
    a.attach("eye", 0, "eye").attach("eye", half * 3, "eye_closed").attach("eye", half * 3.2, "eye");
    a.attach("mouth", 0, "mouth");
}

using Maker = void (*)(AnimationBuilder&);

// An unknown suffix throws std::out_of_range, so a new play animation needs an entry in this map.
Maker makerOf(const std::string& suffix)
{
    static const std::map<std::string, Maker> makers = {
        {"start", start}, {"crash", crash},  {"die1", dieCaught}, {"die2", dieAway},
        {"eat", eat},     {"idle", runIdle}, {"jump1", jumpUp},   {"jump2", jumpDown}};
    return makers.at(suffix);
}

// The position of a prefix is also the index of its colour, so the two lists must keep the same
// order. An unknown prefix gives no colour, and tint then writes nothing.
std::optional<Rgba> colourOfPrefix(const std::string& prefix)
{
    const auto& prefixes = palettePrefixes();
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        if (prefixes[i] == prefix) {
            const auto& c = gillwick::kPaletteColors[i];
            return rig::rgb255(c.r, c.g, c.b);
        }
    }
    return std::nullopt;
}

// The animation names of a entry split into (prefix, suffix).
std::pair<std::string, std::string> splitName(const std::string& name)
{
    // The first suffix that fits wins, so where one ends with another, the longer has to come
    // first in the list. With "idle" in the list, "R_idle" becomes "R_" and "idle". The size test
    // keeps the unsigned subtraction from wrapping on short names.
    for (const std::string& s : fishAnimationSuffixes()) {
        if (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            return {name.substr(0, name.size() - s.size()), s};
        }
    }
    return {"", name};
}

// For the idle rig calmIdle is used whatever the suffix says, so its animations differ just in
// name and tint. The play rig picks its movement by suffix.
rig::Rig buildFamily(Family family, bool idle)
{
    rig::Rig r = skeletonBase();
    addSkins(r, family);
    r.events = idle ? std::vector<std::string>{} : std::vector<std::string>{"start", "landing"};
    std::string file = "spines/fish/" + familyFolder(family) + (idle ? "_idle" : "") + "/skeleton.json";
    for (const std::string& name : findSkeletonSpec(file)->animations) {
        auto [prefix, suffix] = splitName(name);
        rig::Animation anim{name, {}, {}, {}};
        AnimationBuilder a(anim);
        if (idle) {
            calmIdle(a);
        } else {
            makerOf(suffix)(a);
        }
        tint(a, prefix.empty() ? std::nullopt : colourOfPrefix(prefix));
        // This stores a copy, so movement and tint have to be written before it.
        r.animations.push_back(anim);
    }
    rig::completeAnimations(r);
    return r;
}

} // namespace

rig::Rig playRig(Family family)
{
    return buildFamily(family, false);
}

rig::Rig idleRig(Family family)
{
    return buildFamily(family, true);
}

rig::Rig randomIdleRig()
{
    rig::Rig r = skeletonBase();
    Box bounds;
    bool first = true;
    // Both skins are made from the same pieces, so the second call leaves the bounds as they are.
    r.skins.push_back(makeSkin("default", mysteryPieces(), bounds, first));
    r.skins.push_back(makeSkin("basic_01", mysteryPieces(), bounds, first));
    r.x = bounds.x0;
    r.y = bounds.y0;
    r.width = bounds.width();
    r.height = bounds.height();

    rig::Animation anim{"R_idle", {}, {}, {}};
    AnimationBuilder a(anim);
    calmIdle(a, 0.6);
    // Four steps of 0.6 match the 2.4 seconds of calmIdle, which turns the hat but does not move
    // it.
    a.translate("hat", wave(0.6, {{0, 0}, {0, 8}}, 4));
    // The mystery fish keeps changing colour like a slot machine: a different fish every time.
    std::vector<rig::ColorKey> cycle;
    // Palette indices, nine for the nine turns of the loop below. The first and last are equal, so
    // the cycle joins up; at 0.3 seconds apart the last key falls at 2.4, the length of the
    // movement.
    const int entries[] = {0, 1, 2, 3, 4, 5, 7, 13, 0};
    for (int i = 0; i < 9; ++i) {
        const auto& c = gillwick::kPaletteColors[entries[i]];
        // Stepped holds a colour until the next key instead of blending, which gives the sudden
        // changes.
        cycle.push_back({i * 0.3, rig::rgb255(c.r, c.g, c.b), Ease::Stepped});
    }
    for (const SlotSpot& s : slots()) {
        if (s.tinted) a.color(s.name, cycle);
    }
    r.animations.push_back(anim);
    rig::completeAnimations(r);
    return r;
}

} // namespace assetgen::fish

/*
 * Poses a rig at one moment and paints it with cairo. Both public draw calls end in drawAt, which
 * looks the skeleton up in a library built once from buildAtlasGroups, samples the animation's
 * keys into one world matrix per bone and resolves each slot to an attachment and its region art.
 * Painting waits until the slots are resolved, because a centred pose needs bounds that are known
 * only after the last one. The showcase call leaves animation, time and tint to showcaseOf, while
 * the frame call brings its own animation and time.
 */
#include "tools/assetgen/skeletons/Pose.h"

#include "game/data/SharedTables.h"
#include "tools/assetgen/skeletons/SkeletonAssets.h"
#include "tools/assetgen/skeletons/SkeletonTable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// byName points into groups, so groups must be complete before the first pointer is taken and must
// not grow or be reassigned afterwards.
struct Library {
    std::vector<AtlasGroup> groups;
    std::map<std::string, std::pair<const AtlasGroup*, const rig::Rig*>> byName;
};

// Built on first use; the generator and the contact sheet run on one thread.
const Library& library()
{
    static const std::unique_ptr<Library> lib = [] {
        auto l = std::make_unique<Library>();
        l->groups = buildAtlasGroups();
        for (const AtlasGroup& g : l->groups) {
            for (const SkeletonFile& s : g.skeletons) {
                // "spines/fish/basic/skeleton.json" has 31 characters; without the 7 in front and
                // the 14 behind, 10 remain: "fish/basic". A path of another shape would yield a
                // wrong key.
                std::string name = s.file.substr(7, s.file.size() - 7 - 14); // "spines/" ... "/skeleton.json"
                l->byName[name] = {&g, &s.rig};
            }
        }
        return l;
    }();
    return *lib;
}

// Treats the ease as a cubic Bezier from (0, 0) to (1, 1): halves the range of the curve parameter
// 30 times to find where x equals p, then returns y there. Bisection works because the x handles
// lie within 0 to 1, so x never runs backwards. The default handles at 1/3 and 2/3 reduce both
// polynomials to the parameter itself, so Linear returns p. Stepped is dealt with in sample before
// it gets here.
double easeValue(rig::Ease e, double p)
{
    double x1 = 1.0 / 3, y1 = 1.0 / 3, x2 = 2.0 / 3, y2 = 2.0 / 3;
    if (e == rig::Ease::InOut) x1 = 0.42, y1 = 0, x2 = 0.58, y2 = 1;
    if (e == rig::Ease::Out) x1 = 0, y1 = 0, x2 = 0.58, y2 = 1;
    if (e == rig::Ease::In) x1 = 0.42, y1 = 0, x2 = 1, y2 = 1;
    auto bez = [](double a, double b, double u) {
        return 3 * a * u * (1 - u) * (1 - u) + 3 * b * u * u * (1 - u) + u * u * u;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        double mid = (lo + hi) / 2;
        (bez(x1, x2, mid) < p ? lo : hi) = mid;
    }
    return bez(y1, y2, (lo + hi) / 2);
}

// The keyed value pair at time t, or `fallback` without keys.
template <class Key, class Get>
auto sample(const std::vector<Key>& keys, double t, Get get, decltype(get(keys[0])) fallback)
{
    if (keys.empty()) return fallback;
    // Keys must be in ascending time. Outside their range the nearest end key holds; nothing is
    // extrapolated.
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // The checks so far leave t at or after a.time, so t < b.time also rules out a zero-length
        // segment and the division by zero below. Two keys at one time therefore make a jump.
        if (t < b.time) {
            if (a.ease == rig::Ease::Stepped) return get(a);
            double p = easeValue(a.ease, (t - a.time) / (b.time - a.time));
            auto va = get(a), vb = get(b);
            // With linear keys of 0 at 0 s and 10 at 2 s, t = 0.5 gives p = 0.25 and a value of
            // 2.5.
            for (std::size_t k = 0; k < va.size(); ++k)
                va[k] += (vb[k] - va[k]) * p;
            return va;
        }
    }
    return get(keys.back());
}

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // x' = a x + c y + tx, y' = b x + d y + ty

    // The right-hand matrix acts first, so parent * child takes a point from the child's frame
    // into the parent's.
    Matrix operator*(const Matrix& m) const
    {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    std::pair<double, double> apply(double x, double y) const
    {
        return {a * x + c * y + tx, b * x + d * y + ty};
    }
};

Matrix local(double x, double y, double rotation, double sx, double sy)
{
    // Scales, then rotates, then moves: with 90 degrees and a scale of 2, the point (1, 0) lands
    // at (0, 2) from the offset.
    double r = rotation * kPi / 180;
    return {std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, x, y};
}

struct Showcase {
    std::string animation;
    double time = 0;
    rig::Rgba tint;
};

Showcase showcaseOf(const std::string& name, const std::string& skin, const rig::Rig& r)
{
    if (name.rfind("fish/", 0) == 0) {
        for (const FishSkin& s : fishSkins()) {
            if (s.name == skin || (isSpecialSkin(s.index) && specialVariantSkins(s.index)[0] == skin)) {
                // Special skins use the plain idle, the others the one prefixed for variant 0. If
                // the rig lacks that animation, the search goes on and ends at the general names
                // below.
                std::string idle = isSpecialSkin(s.index) ? "idle" : variantPrefix(s.index, 0) + "idle";
                if (r.animation(idle)) return {idle, 0, {}};
            }
        }
        for (const char* n : {"idle", "R_idle"}) {
            if (r.animation(n)) return {n, 0, {}};
        }
        return {};
    }
    if (name == "play/colorball_boost") return {"R_idle", 1.2, {}};
    if (name == "play/coin_trap") {
        // drawAt multiplies this tint into the colour of each slot it draws, so the trap appears
        // in the first palette colour.
        const auto& c = gillwick::kPaletteColors[0];
        return {"trap_idle", 0, rig::rgb255(c.r, c.g, c.b)};
    }
    if (name == "play/round_light") return {"animation", 0.5, {}};
    if (name == "play/zirur") return {"idle0", 0, {}};
    if (name == "play/finger") return {"finger", 0.3, {}};
    if (name == "Vending Machine" || name == "play/GiftBox" || name == "play/shield") return {"idle", 0, {}};
    return {};
}

cairo_surface_t* tinted(cairo_surface_t* src, const rig::Rgba& c)
{
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(src);
    const unsigned char* s = cairo_image_surface_get_data(src);
    unsigned char* d = cairo_image_surface_get_data(out);
    int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(out);
    // Cairo stores colour premultiplied by alpha, so the colour factors carry the tint's alpha
    // too. Opaque white under red at half alpha becomes B 0, G 0, R 128, A 128. Factors must stay
    // within 0 to 1, or the cast to a byte wraps.
    const double f[4] = {c.b * c.a, c.g * c.a, c.r * c.a, c.a}; // ARGB32 is B, G, R, A in memory here
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < 4; ++k) {
                d[y * ds + x * 4 + k] = static_cast<unsigned char>(std::lround(s[y * ss + x * 4 + k] * f[k]));
            }
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

rig::Rgba times(const rig::Rgba& a, const rig::Rgba& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

namespace {

// Draws the pose at `show`; centred on its bounding box, or with the root at (x, y) when `atRoot`.
bool drawAt(cairo_t* cr, const std::string& skeletonName, const std::string& skinName, Showcase show,
            double px, double py, double scale, bool atRoot)
{
    const Library& lib = library();
    auto it = lib.byName.find(skeletonName);
    if (it == lib.byName.end()) return false;
    const AtlasGroup& group = *it->second.first;
    const rig::Rig& r = *it->second.second;
    const rig::Skin* skin = r.skin(skinName);
    if (!skin) return false;
    const rig::Skin* fallback = r.skin("default");

    // "?" is the mark drawSkeletonPose passes to ask for the showcase; an empty animation name
    // means the setup pose.
    if (show.animation == "?") show = showcaseOf(skeletonName, skinName, r);
    const rig::Animation* anim = show.animation.empty() ? nullptr : r.animation(show.animation);

    std::map<std::string, Matrix> world;
    // Parents must come before their children in the list. A parent not yet in the map would be
    // created as an identity matrix, and the child would be placed as if it hung from the origin.
    for (const rig::Bone& b : r.bones) {
        double rot = b.rotation, x = b.x, y = b.y, sx = b.scaleX, sy = b.scaleY;
        if (anim) {
            auto t = anim->bones.find(b.name);
            if (t != anim->bones.end()) {
                auto one = [](const rig::BoneKey& k) { return std::vector<double>{k.x}; };
                auto two = [](const rig::BoneKey& k) { return std::vector<double>{k.x, k.y}; };
                // Bone keys are relative to the setup pose: rotation and translation add, scale
                // multiplies. The fallbacks 0 and 1 leave an unkeyed property as it was.
                rot += sample(t->second.rotate, show.time, one, {0})[0];
                auto tr = sample(t->second.translate, show.time, two, {0, 0});
                x += tr[0];
                y += tr[1];
                auto sc = sample(t->second.scale, show.time, two, {1, 1});
                sx *= sc[0];
                sy *= sc[1];
            }
        }
        Matrix m = local(x, y, rot, sx, sy);
        world[b.name] = b.parent.empty() ? m : world[b.parent] * m;
    }

    struct Draw {
        const RegionArt* region;
        Matrix m;
        rig::Rgba colour;
        bool additive;
    };
    std::vector<Draw> draws;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const rig::Slot& s : r.slots) {
        std::string attachment = s.attachment;
        rig::Rgba colour = s.color;
        if (anim) {
            auto t = anim->slots.find(s.name);
            if (t != anim->slots.end()) {
                const auto& keys = t->second.attachment;
                for (const auto& k : keys) {
                    // The last key at or before the time wins, and before the first key the setup
                    // attachment stays. An empty name hides the slot.
                    if (k.time <= show.time) attachment = k.name;
                }
                auto rgba = [](const rig::ColorKey& k) {
                    return std::vector<double>{k.color.r, k.color.g, k.color.b, k.color.a};
                };
                // Unlike bone keys, colour keys replace the setup colour, which is used only when
                // the slot has none.
                auto c = sample(t->second.rgba, show.time, rgba, {colour.r, colour.g, colour.b, colour.a});
                colour = {c[0], c[1], c[2], c[3]};
            }
        }
        if (attachment.empty()) continue;
        // The chosen skin takes precedence; the default skin supplies what it does not define.
        const rig::Attachment* a = skin->find(s.name, attachment);
        if (!a && fallback) a = fallback->find(s.name, attachment);
        if (!a) continue;
        const RegionArt* region = nullptr;
        for (const RegionArt& reg : group.regions) {
            if (reg.name == a->path) region = &reg;
        }
        if (!region) continue;
        // The last matrix turns image coordinates, y down from the top left, into a y-up frame
        // around the centre. For a 40 by 20 attachment, (0, 0) becomes (-20, 10) and (40, 20)
        // becomes (20, -10).
        Matrix m = world[s.bone] * local(a->x, a->y, a->rotation, 1, 1) *
                   Matrix{1, 0, 0, -1, -a->width / 2, a->height / 2};
        // A bone scaled to nothing draws nothing; cairo would refuse the matrix for good.
        if (std::abs(m.a * m.d - m.b * m.c) < 1e-9) continue;
        // The bounds take all four corners because a rotated bone can make any of them the
        // outermost. Transparent margins in the art count as well.
        for (auto [cx, cy] :
             {std::pair{0.0, 0.0}, {a->width, 0.0}, {0.0, a->height}, {a->width, a->height}}) {
            auto [wx, wy] = m.apply(cx, cy);
            x0 = std::min(x0, wx);
            x1 = std::max(x1, wx);
            y0 = std::min(y0, wy);
            y1 = std::max(y1, wy);
        }
        draws.push_back({region, m, times(times(colour, a->color), show.tint), s.additive});
    }
    // The bounds still hold their start values here and could not be centred. The skeleton and
    // skin are known, so the result is true.
    if (draws.empty()) return true;

    cairo_save(cr);
    if (atRoot) {
        cairo_translate(cr, px, py);
    } else {
        // The y terms have opposite signs because the scale below flips y. With x0 = -10, x1 = 30
        // and scale 2, the shift is px - 20, and the centre at 10 lands on px.
        cairo_translate(cr, px - scale * (x0 + x1) / 2, py + scale * (y0 + y1) / 2);
    }
    cairo_scale(cr, scale, -scale);
    for (const Draw& d : draws) {
        cairo_surface_t* image = renderRegion(*d.region);
        // White leaves the art unchanged, so the tinted copy is skipped. A copy is a second
        // surface to release, hence the comparison before the first destroy below.
        cairo_surface_t* use = (d.colour == rig::kWhite) ? image : tinted(image, d.colour);
        cairo_save(cr);
        cairo_matrix_t m{d.m.a, d.m.b, d.m.c, d.m.d, d.m.tx, d.m.ty};
        cairo_transform(cr, &m);
        cairo_set_operator(cr, d.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(cr, use, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        if (use != image) cairo_surface_destroy(use);
        cairo_surface_destroy(image);
    }
    cairo_restore(cr);
    return true;
}

} // namespace

bool drawSkeletonPose(cairo_t* cr, const std::string& skeletonName, const std::string& skin, double centreX,
                      double centreY, double scale)
{
    return drawAt(cr, skeletonName, skin, {"?", 0, {}}, centreX, centreY, scale, false);
}

bool drawSkeletonFrame(cairo_t* cr, const std::string& skeletonName, const std::string& skin,
                       const std::string& animation, double time, double rootX, double rootY, double scale)
{
    return drawAt(cr, skeletonName, skin, {animation, time, {}}, rootX, rootY, scale, true);
}

std::vector<std::pair<std::string, std::string>> skeletonPoses()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const AtlasGroup& g : library().groups) {
        for (const SkeletonFile& s : g.skeletons) {
            std::string name = s.file.substr(7, s.file.size() - 7 - 14);
            bool onlyDefault = s.rig.skins.size() == 1;
            for (const rig::Skin& skin : s.rig.skins) {
                // The default skin mainly backs up the others in drawAt, so it is listed only when
                // the rig has no other skin.
                if (skin.name == "default" && !onlyDefault) continue;
                out.push_back({name, skin.name});
            }
        }
    }
    return out;
}

} // namespace assetgen

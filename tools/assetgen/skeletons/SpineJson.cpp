/*
 * Turns an in-memory rig into a single line of Spine skeleton JSON. spineJson gathers bones,
 * slots, skins, events and animations into one body, hashes the text of that body, then puts a
 * header with the hash in front of it. The rig's numbers pass through tidy and its colours through
 * hexColor, while putIf drops members that equal their default. Timelines come from animationJson,
 * whose bone and colour helpers share putCurve. The ordered JSON type keeps insertion order, so
 * the order of assignments here is the order in the file.
 */
#include "tools/assetgen/skeletons/SpineJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;
using namespace rig;

// Three decimals are finer than a pixel or a frame and keep the files stable and short.
double tidy(double v)
{
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r; // no "-0"
}

std::string hexColor(const Rgba& c)
{
    // Clamping comes first, so an overshooting 1.2 still gives ff and no channel needs a third
    // digit. 0.5 scales to 127.5 and rounds to 128, written 80.
    auto byte = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

void putIf(Json& j, const char* key, double v, double fallback)
{
    // Both sides are rounded before comparing, so a value that would print as its default is left
    // out: against 1, 1.0004 writes nothing and 1.0006 writes 1.001.
    if (tidy(v) != tidy(fallback)) j[key] = tidy(v);
}

// Normalised handles (x1, y1, x2, y2) of each easing.
struct Handles {
    double x1, y1, x2, y2;
};

// Handles are fractions of a segment's time and value span. The default case puts them on the
// straight line between the keys; putCurve returns before asking for Linear or Stepped.
Handles handlesOf(Ease e)
{
    switch (e) {
    case Ease::InOut: return {0.42, 0, 0.58, 1};
    case Ease::Out: return {0.0, 0, 0.58, 1};
    case Ease::In: return {0.42, 0, 1, 1};
    default: return {1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3};
    }
}

// Appends the four absolute handle numbers of one value going from v0 at t0 to v1 at t1.
void appendCurve(Json& curve, Ease e, double t0, double t1, double v0, double v1)
{
    // InOut from 0 at 0.5 s to 10 at 1.5 s gives 0.92, 0, 1.08, 10.
    Handles h = handlesOf(e);
    curve.push_back(tidy(t0 + h.x1 * (t1 - t0)));
    curve.push_back(tidy(v0 + h.y1 * (v1 - v0)));
    curve.push_back(tidy(t0 + h.x2 * (t1 - t0)));
    curve.push_back(tidy(v0 + h.y2 * (v1 - v0)));
}

// `values(key)` gives the animated values of a key, in file order.
template <class Key, class Values>
void putCurve(Json& j, const std::vector<Key>& keys, std::size_t i, Values values)
{
    // A key's ease shapes the stretch up to the next key, so the last key gets no curve whatever
    // its ease is.
    const Key& k = keys[i];
    if (k.ease == Ease::Linear || i + 1 >= keys.size()) return;
    if (k.ease == Ease::Stepped) {
        j["curve"] = "stepped";
        return;
    }
    const Key& next = keys[i + 1];
    auto a = values(k), b = values(next);
    Json curve = Json::array();
    // The four numbers of one value stay together, in the order the lambda returns the values: x
    // and y give eight numbers, a colour sixteen.
    for (std::size_t v = 0; v < a.size(); ++v)
        appendCurve(curve, k.ease, k.time, next.time, a[v], b[v]);
    j["curve"] = curve;
}

Json boneTimeline(const std::vector<BoneKey>& keys, int kind /*0 rotate, 1 translate, 2 scale*/)
{
    Json out = Json::array();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const BoneKey& k = keys[i];
        Json key = Json::object();
        putIf(key, "time", k.time, 0);
        if (kind == 0) {
            putIf(key, "value", k.x, 0);
            putCurve(key, keys, i, [](const BoneKey& b) { return std::vector<double>{b.x}; });
        } else {
            // A missing scale is read as 1 and a missing offset as 0, so the fallback follows the
            // kind. With 0 for both, a scale of 0 would be dropped and come back as 1.
            double fallback = kind == 2 ? 1 : 0;
            putIf(key, "x", k.x, fallback);
            putIf(key, "y", k.y, fallback);
            putCurve(key, keys, i, [](const BoneKey& b) { return std::vector<double>{b.x, b.y}; });
        }
        out.push_back(key);
    }
    return out;
}

Json colorTimeline(const std::vector<ColorKey>& keys)
{
    Json out = Json::array();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ColorKey& k = keys[i];
        Json key = Json::object();
        putIf(key, "time", k.time, 0);
        key["color"] = hexColor(k.color);
        // The curve works on the raw channel values, not on the two-digit bytes written above.
        putCurve(key, keys, i, [](const ColorKey& c) {
            return std::vector<double>{c.color.r, c.color.g, c.color.b, c.color.a};
        });
        out.push_back(key);
    }
    return out;
}

Json animationJson(const Animation& a)
{
    Json anim = Json::object();
    Json slots = Json::object();
    for (const auto& [name, t] : a.slots) {
        Json s = Json::object();
        if (!t.attachment.empty()) {
            Json keys = Json::array();
            for (const AttachmentKey& k : t.attachment) {
                Json key = Json::object();
                putIf(key, "time", k.time, 0);
                // An empty name becomes null, which clears the slot from that time on; animations
                // hide a part this way.
                key["name"] = k.name.empty() ? Json(nullptr) : Json(k.name);
                keys.push_back(key);
            }
            s["attachment"] = keys;
        }
        if (!t.rgba.empty()) s["rgba"] = colorTimeline(t.rgba);
        if (!s.empty()) slots[name] = s;
    }
    if (!slots.empty()) anim["slots"] = slots;

    Json bones = Json::object();
    for (const auto& [name, t] : a.bones) {
        Json b = Json::object();
        if (!t.rotate.empty()) b["rotate"] = boneTimeline(t.rotate, 0);
        if (!t.translate.empty()) b["translate"] = boneTimeline(t.translate, 1);
        if (!t.scale.empty()) b["scale"] = boneTimeline(t.scale, 2);
        if (!b.empty()) bones[name] = b;
    }
    if (!bones.empty()) anim["bones"] = bones;

    if (!a.events.empty()) {
        Json events = Json::array();
        for (const EventKey& e : a.events) {
            Json key = Json::object();
            putIf(key, "time", e.time, 0);
            key["name"] = e.name;
            events.push_back(key);
        }
        anim["events"] = events;
    }
    return anim;
}

std::string hashOf(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Six bits per character, lowest first. Ten characters take 60 of the 64 bits, so the eleventh
    // holds the last four and is one of A to P.
    for (int i = 0; i < 11; ++i) {
        out += digits[h & 63];
        h >>= 6;
    }
    return out;
}

} // namespace

std::string spineJson(const Rig& r)
{
    Json bones = Json::array();
    // Bones keep the rig's order, and Spine looks a parent up among the bones already read, so a
    // rig must list parents before children.
    for (const Bone& b : r.bones) {
        Json j = Json::object();
        j["name"] = b.name;
        if (!b.parent.empty()) j["parent"] = b.parent;
        putIf(j, "length", b.length, 0);
        putIf(j, "x", b.x, 0);
        putIf(j, "y", b.y, 0);
        putIf(j, "rotation", b.rotation, 0);
        putIf(j, "scaleX", b.scaleX, 1);
        putIf(j, "scaleY", b.scaleY, 1);
        bones.push_back(j);
    }

    Json slots = Json::array();
    for (const Slot& s : r.slots) {
        Json j = Json::object();
        j["name"] = s.name;
        j["bone"] = s.bone;
        if (!(s.color == kWhite)) j["color"] = hexColor(s.color);
        if (!s.attachment.empty()) j["attachment"] = s.attachment;
        if (s.additive) j["blend"] = "additive";
        slots.push_back(j);
    }

    Json skins = Json::array();
    for (const Skin& skin : r.skins) {
        Json attachments = Json::object();
        for (const Attachment& a : skin.attachments) {
            Json j = Json::object();
            if (a.path != a.name) j["path"] = a.path;
            putIf(j, "x", a.x, 0);
            putIf(j, "y", a.y, 0);
            putIf(j, "rotation", a.rotation, 0);
            j["width"] = tidy(a.width);
            j["height"] = tidy(a.height);
            if (!(a.color == kWhite)) j["color"] = hexColor(a.color);
            // Indexing creates the slot's object on first use, so a slot's attachments end up
            // together even if scattered in the skin. A repeated slot and name pair keeps the last
            // one.
            attachments[a.slot][a.name] = j;
        }
        Json s = Json::object();
        s["name"] = skin.name;
        s["attachments"] = attachments;
        skins.push_back(s);
    }

    Json events = Json::object();
    for (const std::string& e : r.events)
        events[e] = Json::object();

    Json animations = Json::object();
    for (const Animation& a : r.animations)
        animations[a.name] = animationJson(a);

    // The body is dumped on its own first, because the hash cannot cover text that contains it.
    // The bounds in the header are not part of the hashed text.
    Json body = Json::object();
    body["bones"] = bones;
    body["slots"] = slots;
    body["skins"] = skins;
    if (!events.empty()) body["events"] = events;
    body["animations"] = animations;
    std::string content = body.dump();

    Json skeleton = Json::object();
    skeleton["hash"] = hashOf(content);
    skeleton["spine"] = "4.2.22";
    skeleton["x"] = tidy(r.x);
    skeleton["y"] = tidy(r.y);
    skeleton["width"] = tidy(r.width);
    skeleton["height"] = tidy(r.height);
    skeleton["fps"] = 30;

    Json out = Json::object();
    out["skeleton"] = skeleton;
    // Copying the body in after the header keeps "skeleton" as the first member.
    for (auto it = body.begin(); it != body.end(); ++it)
        out[it.key()] = it.value();
    return out.dump() + "\n";
}

} // namespace assetgen

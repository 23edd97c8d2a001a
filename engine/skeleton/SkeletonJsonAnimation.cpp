/*
 * Reads the "animations" section of a skeleton file into Animation objects: curves for bones and
 * slot colours, attachment changes, events and draw orders. Names are looked up in the indices
 * filled from bones, slots and events, so those sections must be read first. Curved timelines take
 * two passes over one key list: readCurveKeys stores times and values, then readCurves shapes the
 * stretch between neighbouring keys, which needs both ends. Timeline kinds that are not played
 * still lengthen the animation through latestKeyTime. A fault ends the read with false, and the
 * path kept by Enter goes into the error.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

using Json = SkeletonJsonReader::Json;
using Member = SkeletonJsonReader::Member;

// Draw-order keys copy the whole slot list; a hostile file must not make that quadratic in memory.
constexpr std::size_t kDrawOrderBudget = std::size_t{1} << 22;

// Sections of an animation that are kept only for the duration: constraints, deforms, sequences.
constexpr const char* kSkippedSections[] = {"ik", "transform", "path", "deform", "attachments", "physics"};

// A kind of bone timeline. With one channel a key holds "value" (or "angle" for rotation), with
// two it holds "x" and "y".
struct BoneTimelineKind {
    const char* name;
    BoneProperty property;
    int channels;
    float fallback; // value of an omitted component
};

// Scales fall back to 1 and the rest to 0, so a scale key with only "x": 2 reads as (2, 1). Names
// must stay distinct, because the lookup runs through the whole table and would take the last
// match.
constexpr BoneTimelineKind kBoneTimelines[] = {
    {"rotate", BoneProperty::Rotate, 1, 0},         {"translate", BoneProperty::Translate, 2, 0},
    {"translatex", BoneProperty::TranslateX, 1, 0}, {"translatey", BoneProperty::TranslateY, 1, 0},
    {"scale", BoneProperty::Scale, 2, 1},           {"scalex", BoneProperty::ScaleX, 1, 1},
    {"scaley", BoneProperty::ScaleY, 1, 1},         {"shear", BoneProperty::Shear, 2, 0},
    {"shearx", BoneProperty::ShearX, 1, 0},         {"sheary", BoneProperty::ShearY, 1, 0},
};

// Several names may share a property, since the field tells where the colour is: "rgba2" takes
// Rgba from "light", "rgba" takes it from "color".
struct ColorTimelineKind {
    const char* name;
    ColorProperty property;
    const char* field; // where a key keeps its colour ("value" for alpha)
};

// 3.8 has "color" and "twoColor"; 4.x has the rest. The dark colour of two-colour tinting is not drawn.
constexpr ColorTimelineKind kColorTimelines[] = {
    {"color", ColorProperty::Rgba, "color"},  {"twoColor", ColorProperty::Rgba, "light"},
    {"rgba", ColorProperty::Rgba, "color"},   {"rgba2", ColorProperty::Rgba, "light"},
    {"rgb", ColorProperty::Rgb, "color"},     {"rgb2", ColorProperty::Rgb, "light"},
    {"alpha", ColorProperty::Alpha, "value"},
};

// The count also sets how many curve numbers readCurves asks of a 4.x key, four per channel: 16
// for Rgba, 12 for Rgb, 4 for Alpha.
int channelsOf(ColorProperty property)
{
    switch (property) {
    case ColorProperty::Rgba: return 4;
    case ColorProperty::Rgb: return 3;
    case ColorProperty::Alpha: return 1;
    }
    return 4;
}

// Turns 3.x rotation keys into values whose steps take the short way round, as 3.x plays them.
void unwrapRotation(CurveTimeline& curve)
{
    for (std::size_t i = 1; i < curve.frameCount(); ++i) {
        float previous = curve.value(i - 1, 0);
        // remainder gives a step from -180 to 180. Keys 170 and -170 differ by -340, which becomes
        // 20, so the second is stored as 190. The next key is measured from that 190 and not from
        // the file's number, so -160 becomes 200.
        float step = std::remainder(curve.value(i, 0) - previous, 360.f);
        curve.setValue(i, 0, previous + step);
    }
}

} // namespace

// A file without animations is valid. Since members sorts by key, the animations are stored in
// byte order of their names, not in file order.
bool SkeletonJsonReader::readAnimations(const Json& root)
{
    std::optional<Json> animations = member(root, "animations");
    if (!animations) return true;
    if (!animations->is_object()) return fail("animations", "is not an object");
    Enter enter(*this, "animations");
    // Set once per file, so all animations draw on the same allowance: with 1000 slots, 4194 keys
    // with offsets fit into its 4194304 places.
    drawOrderBudget_ = kDrawOrderBudget;
    for (const Member& animation : members(*animations)) {
        if (!readAnimation(animation.key, animation.value)) return false;
    }
    return true;
}

// Builds the animation in a local object and adds it to data_ only when every section has been
// read, so a fault leaves no half-read animation in the list.
bool SkeletonJsonReader::readAnimation(std::string_view name, const Json& map)
{
    if (!map.is_object()) return fail(name, "is not an object");
    Enter enter(*this, name);
    Animation animation;
    animation.name = name;
    if (std::optional<Json> bones = member(map, "bones"); bones && !readBoneTimelines(*bones, animation))
        return false;
    if (std::optional<Json> slots = member(map, "slots"); slots && !readSlotTimelines(*slots, animation))
        return false;
    if (std::optional<Json> events = member(map, "events"); events && !readEventTimeline(*events, animation))
        return false;
    const char* drawOrderKey = "drawOrder";
    std::optional<Json> drawOrder = member(map, drawOrderKey);
    if (!drawOrder) {
        drawOrderKey = "draworder"; // 3.x spelling
        drawOrder = member(map, drawOrderKey);
    }
    if (drawOrder) {
        if (!drawOrder->is_array()) return fail(drawOrderKey, "is not an array");
        Enter enterDrawOrder(*this, drawOrderKey);
        if (!readDrawOrderTimeline(*drawOrder, animation)) return false;
    }

    // The timeline readers have already raised animation.duration for kinds they skip, so the
    // search starts there. The back() and lastTime() calls rely on those readers dropping
    // timelines without keys.
    float duration = animation.duration;
    for (const BoneTimeline& t : animation.bones)
        duration = std::fmax(duration, t.curve.lastTime());
    for (const ColorTimeline& t : animation.colors)
        duration = std::fmax(duration, t.curve.lastTime());
    for (const AttachmentTimeline& t : animation.attachments)
        duration = std::fmax(duration, t.times.back());
    if (!animation.events.empty()) duration = std::fmax(duration, animation.events.back().time);
    if (!animation.drawOrder.empty()) duration = std::fmax(duration, animation.drawOrder.back().time);
    for (const char* section : kSkippedSections) {
        if (std::optional<Json> skipped = member(map, section)) {
            // Only the times count here: a "deform" section whose last key is at 2.5 makes the
            // animation at least 2.5 long.
            duration = std::fmax(duration, latestKeyTime(*skipped));
            ignore(std::string("animations' ") + section, "those keys are not played");
        }
    }
    animation.duration = duration;
    // Has to come before the move below, which may leave animation.events empty. The result is the
    // largest number of event keys in one animation.
    data_->maxEventKeys_ = std::max(data_->maxEventKeys_, animation.events.size());
    data_->animations_.push_back(std::move(animation));
    return true;
}

// First pass over a curved timeline: one frame per key, in file order, so that frame i belongs to
// keys[i], which readCurves counts on. valuesOf fills the channel values; when it returns false it
// must have recorded the fault itself, as none is recorded for it here.
template <class ValuesOf>
bool SkeletonJsonReader::readCurveKeys(const std::vector<Json>& keys, CurveTimeline& curve, ValuesOf valuesOf)
{
    float previous = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json& key = keys[i];
        if (!key.is_object()) return fail(std::to_string(i), "is not an object");
        Enter enter(*this, i);
        float time;
        float values[CurveTimeline::kMaxChannels] = {};
        if (!readTime(key, time, previous) || !valuesOf(key, values)) return false;
        curve.addFrame(time, values);
        previous = time;
    }
    return true;
}

// Second pass: shapes the stretch from each frame to the next. It needs the same key list that
// filled the curve, and final values, because normalised handles are scaled by the difference
// between two frames.
bool SkeletonJsonReader::readCurves(const std::vector<Json>& keys, CurveTimeline& curve)
{
    const int channels = curve.channels();
    // The last frame has no next one, so its "curve" is not looked at. Adding 1 to frame, and not
    // taking 1 from the count, keeps the unsigned arithmetic from wrapping on an empty timeline.
    for (std::size_t frame = 0; frame + 1 < curve.frameCount(); ++frame) {
        std::optional<Json> shape = member(keys[frame], "curve");
        if (!shape) continue;
        Enter enter(*this, frame);
        if (shape->is_string()) {
            if (stringOf(*shape) == "stepped") curve.setStepped(frame);
            continue;
        }
        float t0 = curve.frameTime(frame), t1 = curve.frameTime(frame + 1);
        float h[4 * CurveTimeline::kMaxChannels];
        // Normalised handles are fractions of the stretch between two keys and are shared by all
        // channels; the others are absolute times and values. A single number is normalised in
        // either dialect, an array only in a 3.x file.
        bool normalised = legacy_ || isNumber(*shape);
        if (isNumber(*shape)) { // 3.8: curve = cx1, then c2 = cy1, c3 = cx2, c4 = cy2
            h[0] = 0, h[1] = 0, h[2] = 1, h[3] = 1;
            if (!readFloat(keys[frame], "curve", h[0]) || !readFloat(keys[frame], "c2", h[1]) ||
                !readFloat(keys[frame], "c3", h[2]) || !readFloat(keys[frame], "c4", h[3])) {
                return false;
            }
        } else if (shape->is_array()) {
            // 3.7 and older: four normalised numbers for all values; 4.x: four absolute ones per value.
            std::size_t needed = normalised ? 4 : static_cast<std::size_t>(4 * channels);
            const std::vector<Json> numbers = elements(*shape);
            // A 4.x timeline with two channels needs 8 numbers. Any beyond the needed ones are
            // left unread.
            if (numbers.size() < needed) return fail("curve", "has too few numbers");
            for (std::size_t i = 0; i < needed; ++i) {
                const Json& n = numbers[i];
                if (!isNumber(n)) return fail("curve", "holds something that is not a number");
                double v = numberOf(n);
                if (!std::isfinite(v) || std::fabs(v) > 3.4e38)
                    return fail("curve", "holds a number that is not finite");
                h[i] = static_cast<float>(v);
            }
        } else {
            return fail("curve", "is not \"stepped\", a number or an array");
        }
        for (int c = 0; c < channels; ++c) {
            if (normalised) {
                float v0 = curve.value(frame, c), v1 = curve.value(frame + 1, c);
                // With t0 = 1, t1 = 3 and h[0] = 0.25 the first handle lies at time 1.5; with v0 =
                // 10, v1 = 30 and h[1] = 0.5 its value is 20.
                curve.setBezier(frame, c, t0 + h[0] * (t1 - t0), v0 + h[1] * (v1 - v0), t0 + h[2] * (t1 - t0),
                                v0 + h[3] * (v1 - v0));
            } else {
                // Channel 1 owns h[4] to h[7]: time and value of the first handle, then of the
                // second.
                const float* own = &h[4 * c];
                curve.setBezier(frame, c, own[0], own[1], own[2], own[3]);
            }
        }
    }
    return true;
}

bool SkeletonJsonReader::readBoneTimelines(const Json& bones, Animation& animation)
{
    if (!bones.is_object()) return fail("bones", "is not an object");
    Enter enterBones(*this, "bones");
    for (const Member& boneMap : members(bones)) {
        auto bone = boneIndex_.find(boneMap.key);
        if (bone == boneIndex_.end()) return fail(boneMap.key, "names no bone");
        if (!boneMap.value.is_object()) return fail(boneMap.key, "is not an object");
        Enter enterBone(*this, boneMap.key);
        for (const Member& timelineMap : members(boneMap.value)) {
            const BoneTimelineKind* kind = nullptr;
            for (const BoneTimelineKind& k : kBoneTimelines) {
                if (timelineMap.key == k.name) kind = &k;
            }
            if (!kind) { // 4.2's inherit timeline and anything newer
                // Raised here because the timeline is not stored, so readAnimation could not find
                // its last key later.
                animation.duration = std::fmax(animation.duration, latestKeyTime(timelineMap.value));
                continue;
            }
            BoneTimeline timeline;
            timeline.bone = bone->second;
            timeline.property = kind->property;
            timeline.curve = CurveTimeline(kind->channels);
            const bool legacy = legacy_;
            auto values = [this, kind, legacy](const Json& key, float* out) {
                out[0] = out[1] = kind->fallback;
                if (kind->property == BoneProperty::Rotate) {
                    // The later read wins when a key has both spellings, so the dialect's own name
                    // is read last: "angle" in 3.x, "value" in 4.x.
                    return readFloat(key, legacy ? "value" : "angle", out[0]) &&
                           readFloat(key, legacy ? "angle" : "value", out[0]);
                }
                if (kind->channels == 1) return readFloat(key, "value", out[0]);
                return readFloat(key, "x", out[0]) && readFloat(key, "y", out[1]);
            };
            if (!timelineMap.value.is_array()) return fail(timelineMap.key, "is not an array");
            Enter enterTimeline(*this, timelineMap.key);
            const std::vector<Json> keys = elements(timelineMap.value);
            if (!readCurveKeys(keys, timeline.curve, values)) return false;
            // Has to stand between the two passes: from 170 to -170 the curve handles must span 20
            // degrees and not -340. Rotations of 4.x stay as written.
            if (legacy_ && kind->property == BoneProperty::Rotate) unwrapRotation(timeline.curve);
            if (!readCurves(keys, timeline.curve)) return false;
            if (timeline.curve.frameCount() > 0) animation.bones.push_back(std::move(timeline));
        }
    }
    return true;
}

// Attachment changes have no curve and are read in place; colours take the same two passes as bone
// timelines. Other kinds count only towards the duration.
bool SkeletonJsonReader::readSlotTimelines(const Json& slots, Animation& animation)
{
    if (!slots.is_object()) return fail("slots", "is not an object");
    Enter enterSlots(*this, "slots");
    for (const Member& slotMap : members(slots)) {
        auto slot = slotIndex_.find(slotMap.key);
        if (slot == slotIndex_.end()) return fail(slotMap.key, "names no slot");
        if (!slotMap.value.is_object()) return fail(slotMap.key, "is not an object");
        Enter enterSlot(*this, slotMap.key);
        for (const Member& timelineMap : members(slotMap.value)) {
            const Json& keys = timelineMap.value;
            if (timelineMap.key == "attachment") {
                if (!keys.is_array()) return fail(timelineMap.key, "is not an array");
                Enter enterTimeline(*this, timelineMap.key);
                AttachmentTimeline timeline;
                timeline.slot = slot->second;
                float previous = 0;
                const std::vector<Json> list = elements(keys);
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const Json& key = list[i];
                    if (!key.is_object()) return fail(std::to_string(i), "is not an object");
                    Enter enterKey(*this, i);
                    float time;
                    std::string name;
                    if (!readTime(key, time, previous) || !readString(key, "name", name)) return false;
                    timeline.times.push_back(time);
                    // -1 marks a key whose "name" is missing or null; internName counts from 0, so
                    // no real name can get it.
                    timeline.names.push_back(member(key, "name") ? internName(name) : -1);
                    previous = time;
                }
                if (!timeline.times.empty()) animation.attachments.push_back(std::move(timeline));
                continue;
            }
            const ColorTimelineKind* kind = nullptr;
            for (const ColorTimelineKind& k : kColorTimelines) {
                if (timelineMap.key == k.name) kind = &k;
            }
            if (!kind) {
                animation.duration = std::fmax(animation.duration, latestKeyTime(keys));
                continue;
            }
            ColorTimeline timeline;
            timeline.slot = slot->second;
            timeline.property = kind->property;
            timeline.curve = CurveTimeline(channelsOf(kind->property));
            auto values = [this, kind](const Json& key, float* out) {
                if (kind->property == ColorProperty::Alpha) return readFloat(key, "value", out[0]);
                Color4F color;
                if (!member(key, kind->field)) return failMissing(kind->field);
                if (!readColor(key, kind->field, color)) return false;
                // All four are written even for Rgb, whose curve has three channels, so
                // CurveTimeline::kMaxChannels has to be at least 4.
                out[0] = color.r, out[1] = color.g, out[2] = color.b, out[3] = color.a;
                return true;
            };
            if (!keys.is_array()) return fail(timelineMap.key, "is not an array");
            Enter enterTimeline(*this, timelineMap.key);
            const std::vector<Json> list = elements(keys);
            if (!readCurveKeys(list, timeline.curve, values) || !readCurves(list, timeline.curve))
                return false;
            if (timeline.curve.frameCount() > 0) animation.colors.push_back(std::move(timeline));
        }
    }
    return true;
}

// Each key starts from the values of its event in data_ and replaces only what it gives itself: an
// event with "int" 5 and a key with just "float" 2 end up as 5 and 2.
bool SkeletonJsonReader::readEventTimeline(const Json& keys, Animation& animation)
{
    if (!keys.is_array()) return fail("events", "is not an array");
    Enter enterEvents(*this, "events");
    float previous = 0;
    const std::vector<Json> list = elements(keys);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& map = list[i];
        if (!map.is_object()) return fail(std::to_string(i), "is not an object");
        Enter enter(*this, i);
        EventKey key;
        std::string name;
        if (!readTime(map, key.time, previous)) return false;
        if (!member(map, "name")) return failMissing("name");
        if (!readString(map, "name", name)) return false;
        auto event = eventIndex_.find(name);
        if (event == eventIndex_.end()) return fail("name", "names no event");
        const EventData& data = data_->events_[static_cast<std::size_t>(event->second)];
        key.event = event->second;
        key.intValue = data.intValue;
        key.floatValue = data.floatValue;
        key.stringValue = data.stringValue;
        key.volume = data.volume;
        key.balance = data.balance;
        if (!readInt(map, "int", key.intValue) || !readFloat(map, "float", key.floatValue) ||
            !readString(map, "string", key.stringValue) || !readFloat(map, "volume", key.volume) ||
            !readFloat(map, "balance", key.balance)) {
            return false;
        }
        previous = key.time;
        animation.events.push_back(std::move(key));
    }
    return true;
}

// Turns the offsets of each key into a full order, in which order[place] is the index of the slot
// at that place.
bool SkeletonJsonReader::readDrawOrderTimeline(const Json& keys, Animation& animation)
{
    const std::size_t slotCount = data_->slots_.size();
    float previous = 0;
    std::vector<int> unchanged;
    const std::vector<Json> list = elements(keys);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& map = list[i];
        if (!map.is_object()) return fail(std::to_string(i), "is not an object");
        Enter enter(*this, i);
        DrawOrderKey key;
        if (!readTime(map, key.time, previous)) return false;
        previous = key.time;
        std::optional<Json> offsets = member(map, "offsets");
        if (!offsets) {
            // Without offsets key.order stays empty and costs nothing of the budget. An empty list
            // of offsets goes on instead and stores the full order 0, 1, 2 and so on.
            animation.drawOrder.push_back(std::move(key));
            continue;
        }
        if (!offsets->is_array()) return fail("offsets", "is not an array");
        // Compared before subtracting, since the unsigned budget would wrap round.
        if (drawOrderBudget_ < slotCount)
            return fail("offsets", "are more than a file may hold for its slots");
        drawOrderBudget_ -= slotCount;
        Enter enterOffsets(*this, "offsets");
        // Slots named in the offsets move by their offset; the others keep their relative order
        // and fill the remaining places.
        key.order.assign(slotCount, -1);
        unchanged.clear();
        int original = 0;
        const std::vector<Json> entries = elements(*offsets);
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const Json& entry = entries[e];
            if (!entry.is_object()) return fail(std::to_string(e), "is not an object");
            Enter enterEntry(*this, e);
            std::string slotName;
            int offset = 0;
            if (!member(entry, "slot")) return failMissing("slot");
            if (!readString(entry, "slot", slotName) || !readInt(entry, "offset", offset)) return false;
            auto slot = slotIndex_.find(slotName);
            if (slot == slotIndex_.end()) return fail("slot", "names no slot");
            // Also catches a slot named twice: once slot 1 is placed, original is 2.
            if (slot->second < original) return fail("slot", "comes before the slot of the entry before");
            while (original != slot->second)
                unchanged.push_back(original++);
            long target = static_cast<long>(original) + offset;
            if (target < 0 || target >= static_cast<long>(slotCount))
                return fail("offset", "moves the slot out of the order");
            if (key.order[static_cast<std::size_t>(target)] != -1)
                return fail("offset", "moves the slot onto another");
            // With four slots and slot 1 moved by 2, the target is 3 and order[3] becomes 1;
            // original goes on to 2. Slot 0 is already in unchanged, and 2 and 3 join it below.
            key.order[static_cast<std::size_t>(target)] = original++;
        }
        while (static_cast<std::size_t>(original) < slotCount)
            unchanged.push_back(original++);
        // Going from the last place down lets pop_back hand out the unchanged slots without
        // changing their order: in the example 3 goes to place 2, 2 to place 1 and 0 to place 0,
        // which gives 0, 2, 3, 1. The counts match, as each slot is either placed or in unchanged
        // and no two share a place.
        for (std::size_t place = slotCount; place-- > 0;) {
            if (key.order[place] != -1) continue;
            if (unchanged.empty()) return fail("", "leaves a place in the order empty");
            key.order[place] = unchanged.back();
            unchanged.pop_back();
        }
        animation.drawOrder.push_back(std::move(key));
    }
    return true;
}

} // namespace engine

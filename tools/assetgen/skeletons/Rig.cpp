/*
 * Looks up rig parts by name, measures animations, fills in missing keys and implements the
 * timeline builder. AnimationBuilder writes sorted tracks straight into the Animation it was
 * given. Once all animations of a rig are built, completeAnimations compares them and adds keys at
 * time 0. Both the duration and the completion read only the end or the start of a track, so they
 * rely on that sorting.
 */
#include "tools/assetgen/skeletons/Rig.h"

#include <algorithm>
#include <set>
#include <utility>

namespace assetgen::rig {

namespace {

// Reads only the last key, so the track must already be in time order; an empty track counts as 0.
template <class Key> double lastTime(const std::vector<Key>& keys)
{
    return keys.empty() ? 0.0 : keys.back().time;
}

// The stable sort keeps keys of equal time in the order they were given, so two keys at one
// instant have a predictable sequence.
template <class Key> void sortByTime(std::vector<Key>& keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

// The latest key of any track or event; an animation without keys lasts 0. Events are all scanned,
// so their order does not matter here.
double Animation::duration() const
{
    double d = 0;
    for (const auto& [name, t] : bones) {
        d = std::max({d, lastTime(t.rotate), lastTime(t.translate), lastTime(t.scale)});
    }
    for (const auto& [name, t] : slots)
        d = std::max({d, lastTime(t.rgba), lastTime(t.attachment)});
    for (const EventKey& e : events)
        d = std::max(d, e.time);
    return d;
}

// Both parts must match, since different slots may use the same attachment name. The pointer goes
// into the skin's vector and is lost when that vector grows.
const Attachment* Skin::find(const std::string& slot, const std::string& attachmentName) const
{
    for (const Attachment& a : attachments) {
        if (a.slot == slot && a.name == attachmentName) return &a;
    }
    return nullptr;
}

const Bone* Rig::bone(const std::string& name) const
{
    for (const Bone& b : bones) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

const Slot* Rig::slot(const std::string& name) const
{
    for (const Slot& s : slots) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const Skin* Rig::skin(const std::string& name) const
{
    for (const Skin& s : skins) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const Animation* Rig::animation(const std::string& name) const
{
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// Works in two passes: first it collects which properties any animation moves, then it fills the
// gaps, so it must run after the last animation is added. Added keys sit at time 0 and leave
// durations unchanged, and a second run adds nothing.
void completeAnimations(Rig& rig)
{
    enum Kind { Rotate, Translate, Scale, Color, Attach };
    std::set<std::pair<std::string, int>> boneUse, slotUse;
    for (const Animation& a : rig.animations) {
        for (const auto& [name, t] : a.bones) {
            if (!t.rotate.empty()) boneUse.insert({name, Rotate});
            if (!t.translate.empty()) boneUse.insert({name, Translate});
            if (!t.scale.empty()) boneUse.insert({name, Scale});
        }
        for (const auto& [name, t] : a.slots) {
            if (!t.rgba.empty()) slotUse.insert({name, Color});
            if (!t.attachment.empty()) slotUse.insert({name, Attach});
        }
    }
    for (Animation& a : rig.animations) {
        for (const auto& [name, kind] : boneUse) {
            // The lookup creates an empty timeline when this animation never touches the bone.
            BoneTimeline& t = a.bones[name];
            // Bone keys are offsets from the setup pose, so neutral is 0 for rotate and translate
            // but 1 for scale. Slot keys hold absolute values, so those come from the slot itself.
            if (kind == Rotate && t.rotate.empty()) t.rotate.push_back({0, 0, 0});
            if (kind == Translate && t.translate.empty()) t.translate.push_back({0, 0, 0});
            if (kind == Scale && t.scale.empty()) t.scale.push_back({0, 1, 1});
        }
        for (const auto& [name, kind] : slotUse) {
            SlotTimeline& t = a.slots[name];
            const Slot* s = rig.slot(name);
            if (kind == Color && t.rgba.empty()) t.rgba.push_back({0, s ? s->color : kWhite});
            if (kind == Attach && t.attachment.empty()) t.attachment.push_back({0, s ? s->attachment : ""});
        }
        // A key at 0 for every moved property keeps the first frame exact as well.
        for (auto& [name, t] : a.bones) {
            // A track whose first key is {0.5, 30} becomes {0, 0}, {0.5, 30} and so turns through
            // 15 degrees at 0.25 s. Tracks filled above already start at 0 and are skipped.
            if (!t.rotate.empty() && t.rotate.front().time > 0) t.rotate.insert(t.rotate.begin(), {0, 0, 0});
            if (!t.translate.empty() && t.translate.front().time > 0)
                t.translate.insert(t.translate.begin(), {0, 0, 0});
            if (!t.scale.empty() && t.scale.front().time > 0) t.scale.insert(t.scale.begin(), {0, 1, 1});
        }
        for (auto& [name, t] : a.slots) {
            const Slot* s = rig.slot(name);
            if (!t.rgba.empty() && t.rgba.front().time > 0)
                t.rgba.insert(t.rgba.begin(), {0, s ? s->color : kWhite});
            if (!t.attachment.empty() && t.attachment.front().time > 0) {
                t.attachment.insert(t.attachment.begin(), {0, s ? s->attachment : ""});
            }
        }
    }
}

// Replaces the bone's whole rotate track, so a second call for the same bone drops the first
// call's keys; the other vector setters do the same.
AnimationBuilder& AnimationBuilder::rotate(const std::string& bone, std::vector<BoneKey> keys)
{
    sortByTime(keys);
    anim_.bones[bone].rotate = std::move(keys);
    return *this;
}

AnimationBuilder& AnimationBuilder::translate(const std::string& bone, std::vector<BoneKey> keys)
{
    sortByTime(keys);
    anim_.bones[bone].translate = std::move(keys);
    return *this;
}

AnimationBuilder& AnimationBuilder::scale(const std::string& bone, std::vector<BoneKey> keys)
{
    sortByTime(keys);
    anim_.bones[bone].scale = std::move(keys);
    return *this;
}

AnimationBuilder& AnimationBuilder::color(const std::string& slot, std::vector<ColorKey> keys)
{
    sortByTime(keys);
    anim_.slots[slot].rgba = std::move(keys);
    return *this;
}

// Adds one key to the track instead of replacing it, so calls accumulate and may come in any time
// order.
AnimationBuilder& AnimationBuilder::attach(const std::string& slot, double time, const std::string& name)
{
    auto& keys = anim_.slots[slot].attachment;
    keys.push_back({time, name});
    sortByTime(keys);
    return *this;
}

AnimationBuilder& AnimationBuilder::event(double time, const std::string& name)
{
    anim_.events.push_back({time, name});
    sortByTime(anim_.events);
    return *this;
}

} // namespace assetgen::rig

// A skeleton as the generator builds it: bones, slots, skins of region attachments, events and
// animations. Written out in the Spine 4.2 JSON dialect (SpineJson.h) and drawn for the contact
// sheet (Pose.h). Units are skeleton units with y up; angles are degrees, counter-clockwise.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen::rig {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba rgb255(int r, int g, int b, double a = 1.0)
{
    return {r / 255.0, g / 255.0, b / 255.0, a};
}
constexpr Rgba kWhite{};

// Shapes the segment from a key to the next one.
enum class Ease { Linear, Stepped, InOut, Out, In };

struct BoneKey {
    double time = 0;
    double x = 0, y = 0; // rotate keys use x only
    Ease ease = Ease::Linear;
};

struct ColorKey {
    double time = 0;
    Rgba color;
    Ease ease = Ease::Linear;
};

struct AttachmentKey {
    double time = 0;
    std::string name; // empty hides the slot
};

struct BoneTimeline {
    std::vector<BoneKey> rotate, translate, scale;
};

struct SlotTimeline {
    std::vector<ColorKey> rgba;
    std::vector<AttachmentKey> attachment;
};

struct EventKey {
    double time = 0;
    std::string name;
};

struct Animation {
    std::string name;
    std::map<std::string, BoneTimeline> bones;
    std::map<std::string, SlotTimeline> slots;
    std::vector<EventKey> events;

    double duration() const;
};

struct Bone {
    std::string name, parent; // empty parent: the root
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct Slot {
    std::string name, bone;
    Rgba color;
    std::string attachment; // shown in the setup pose; empty for none
    bool additive = false;
};

struct Attachment {
    std::string slot, name, path; // path: the atlas region
    double x = 0, y = 0, rotation = 0;
    double width = 0, height = 0;
    Rgba color;
};

struct Skin {
    std::string name;
    std::vector<Attachment> attachments;

    const Attachment* find(const std::string& slot, const std::string& name) const;
};

struct Rig {
    double x = 0, y = 0, width = 0, height = 0; // setup-pose bounds, for the header
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Skin> skins;
    std::vector<std::string> events;
    std::vector<Animation> animations;

    const Bone* bone(const std::string& name) const;
    const Slot* slot(const std::string& name) const;
    const Skin* skin(const std::string& name) const;
    const Animation* animation(const std::string& name) const;
};

// Gives every animation a key at time 0 for each bone and slot property that any animation of the
// rig moves, holding the setup value where the animation leaves it alone. A runtime that does not
// reset to the setup pose between animations then shows the same pose as one that does.
void completeAnimations(Rig& rig);

// Fluent building of one animation's timelines.
class AnimationBuilder {
public:
    explicit AnimationBuilder(Animation& animation) : anim_(animation) {}
    AnimationBuilder& rotate(const std::string& bone, std::vector<BoneKey> keys);
    AnimationBuilder& translate(const std::string& bone, std::vector<BoneKey> keys);
    AnimationBuilder& scale(const std::string& bone, std::vector<BoneKey> keys);
    AnimationBuilder& color(const std::string& slot, std::vector<ColorKey> keys);
    AnimationBuilder& attach(const std::string& slot, double time, const std::string& name);
    AnimationBuilder& event(double time, const std::string& name);

private:
    Animation& anim_;
};

} // namespace assetgen::rig

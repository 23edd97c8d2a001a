// One named animation: bone timelines, slot timelines, event keys and draw-order keys.
//
// Applying an animation at a time poses a skeleton that was first put in its setup pose: rotate,
// translate and shear values add to the setup values, scale values multiply them, colours and
// attachments replace them. Before a timeline's first key the setup value stays.
#pragma once

#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

enum class BoneProperty : std::uint8_t {
    Rotate,
    Translate,
    TranslateX,
    TranslateY,
    Scale,
    ScaleX,
    ScaleY,
    Shear,
    ShearX,
    ShearY,
};

enum class ColorProperty : std::uint8_t { Rgba, Rgb, Alpha };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    CurveTimeline curve;
};

struct ColorTimeline {
    int slot = 0;
    ColorProperty property = ColorProperty::Rgba;
    CurveTimeline curve; // components 0..1
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> names; // into SkeletonData::attachmentNames(), -1 hides the slot
};

// A key of the event timeline with its values (the event's defaults filled in).
struct EventKey {
    float time = 0;
    int event = 0; // into SkeletonData::events()
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int> order; // slot indices, back to front; empty restores the setup order
};

struct Animation {
    static constexpr float kBeforeStart = -std::numeric_limits<float>::infinity();

    std::string name;
    float duration = 0; // the last key time over every timeline
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<EventKey> events; // in time order
    std::vector<DrawOrderKey> drawOrder;

    void apply(Skeleton& skeleton, float time) const;

    // Calls `sink(key)` for each event key with from < time <= to, in order.
    template <class Sink> void forEachEvent(float from, float to, Sink&& sink) const
    {
        auto it = std::upper_bound(events.begin(), events.end(), from,
                                   [](float t, const EventKey& key) { return t < key.time; });
        for (; it != events.end() && it->time <= to; ++it)
            sink(*it);
    }
};

} // namespace engine

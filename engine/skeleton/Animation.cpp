/*
 * Poses a skeleton from keyed timelines at one moment. Bone and colour curves are evaluated into a
 * small channel buffer and written to the bone or slot they name, while attachments and draw order
 * switch at keys and are not blended. A timeline whose first key is still ahead writes nothing, so
 * the skeleton must already hold the pose to keep there. Only local values change here; world
 * transforms have to be recomputed afterwards.
 */
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace engine {

namespace {

// Values are rebuilt from the setup pose, not from the bone's current value, so applying twice
// gives the same result and a later track overrides an earlier one on the same property. With a
// setup rotation of 30, a curve value of 15 gives 45 on each call.
void applyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time)
{
    // Left uninitialised: evaluate fills only the curve's own channels, so a property that reads
    // v[1] needs a curve with at least two.
    float v[CurveTimeline::kMaxChannels];
    if (!timeline.curve.evaluate(time, v)) return;
    const BoneData& setup = skeleton.data().bones()[static_cast<std::size_t>(timeline.bone)];
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(timeline.bone)];
    switch (timeline.property) {
    case BoneProperty::Rotate: bone.rotation = setup.rotation + v[0]; break;
    case BoneProperty::Translate:
        bone.x = setup.x + v[0];
        bone.y = setup.y + v[1];
        break;
    case BoneProperty::TranslateX: bone.x = setup.x + v[0]; break;
    case BoneProperty::TranslateY: bone.y = setup.y + v[0]; break;
    case BoneProperty::Scale:
        bone.scaleX = setup.scaleX * v[0];
        bone.scaleY = setup.scaleY * v[1];
        break;
    case BoneProperty::ScaleX: bone.scaleX = setup.scaleX * v[0]; break;
    case BoneProperty::ScaleY: bone.scaleY = setup.scaleY * v[0]; break;
    case BoneProperty::Shear:
        bone.shearX = setup.shearX + v[0];
        bone.shearY = setup.shearY + v[1];
        break;
    case BoneProperty::ShearX: bone.shearX = setup.shearX + v[0]; break;
    case BoneProperty::ShearY: bone.shearY = setup.shearY + v[0]; break;
    }
}

void applyColor(const ColorTimeline& timeline, Skeleton& skeleton, float time)
{
    float v[CurveTimeline::kMaxChannels];
    if (!timeline.curve.evaluate(time, v)) return;
    Color4F& color = skeleton.slots()[static_cast<std::size_t>(timeline.slot)].color;
    switch (timeline.property) {
    case ColorProperty::Rgba: color = {v[0], v[1], v[2], v[3]}; break;
    // The present alpha is carried over, so a separate Alpha timeline on the same slot can drive
    // it independently.
    case ColorProperty::Rgb: color = {v[0], v[1], v[2], color.a}; break;
    case ColorProperty::Alpha: color.a = v[0]; break;
    }
}

} // namespace

void Animation::apply(Skeleton& skeleton, float time) const
{
    for (const BoneTimeline& timeline : bones)
        applyBone(timeline, skeleton, time);
    for (const ColorTimeline& timeline : colors)
        applyColor(timeline, skeleton, time);
    for (const AttachmentTimeline& timeline : attachments) {
        int frame = frameAtOrBefore(timeline.times, time);
        if (frame >= 0) {
            skeleton.slots()[static_cast<std::size_t>(timeline.slot)].attachmentName =
                timeline.names[static_cast<std::size_t>(frame)];
        }
    }
    if (!drawOrder.empty()) {
        auto it = std::upper_bound(drawOrder.begin(), drawOrder.end(), time,
                                   [](float t, const DrawOrderKey& key) { return t < key.time; });
        // The search finds the first key after `time`, so the one before it is in force. With keys
        // at 0 and 1, time 1 picks the second key; a time before 0 leaves the order alone.
        if (it != drawOrder.begin()) {
            const DrawOrderKey& key = *(it - 1);
            std::vector<int>& order = skeleton.drawOrder();
            // Setup order is the identity: position i draws slot i, the same order that Skeleton's
            // slot reset produces.
            if (key.order.empty()) {
                for (std::size_t i = 0; i < order.size(); ++i)
                    order[i] = static_cast<int>(i);
            } else {
                std::copy(key.order.begin(), key.order.end(), order.begin());
            }
        }
    }
}

} // namespace engine

// The pose of one skeleton instance: each bone's local values and world transform, each slot's
// colour and attachment, the skin, and the draw order. Sized once when made; posing and
// updating it allocate nothing.
//
// World transforms are in skeleton space (y up, the root at the origin); a bone maps a point
// (x, y) of its own space to (a x + b y + worldX, c x + d y + worldY).
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <string_view>
#include <vector>

namespace engine {

struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    bool active = true;

    Vec2 toWorld(Vec2 local) const
    {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
};

struct Slot {
    Color4F color;
    int attachmentName = -1;
};

class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);

    const SkeletonData& data() const { return *data_; }

    // A skin by name; false (and the skin kept) when there is none. An empty name leaves only the
    // default skin. Attachments are looked up in the skin first, then in the default skin.
    bool setSkin(std::string_view name);
    const SkinData* getSkin() const { return skin_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // The attachment a slot shows now, or null.
    const RegionAttachment* attachmentOf(int slot) const;
    // An attachment name's attachment for a slot under the current skin, or null.
    const RegionAttachment* findAttachment(int slot, int name) const;

private:
    void updateActiveBones();

    RefPtr<SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
};

} // namespace engine

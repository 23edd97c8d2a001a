/*
 * Turns positions and drawings given in one shared frame into a rig with bone-relative offsets.
 * Bones record their frame position and regions their box; attach subtracts one from the other to
 * place the art. Calls therefore go bones, slots and regions first, then attachments, with finish
 * last.
 */
#include "tools/assetgen/skeletons/RigKit.h"

#include <algorithm>

namespace assetgen {

// The parent must already be added, or at() throws. With no setup rotation or scale, plain
// subtraction gives the local offset: a child at (15, 50) under a parent at (10, 20) gets (5, 30).
void RigKit::bone(const std::string& name, const std::string& parent, double x, double y)
{
    rig::Bone b;
    b.name = name;
    b.parent = parent;
    if (!parent.empty()) {
        auto [px, py] = bonePos_.at(parent);
        b.x = x - px;
        b.y = y - py;
    }
    bonePos_[name] = {x, y};
    rig_.bones.push_back(b);
}

void RigKit::slot(const std::string& name, const std::string& bone, const std::string& setupAttachment,
                  bool additive)
{
    rig::Slot s;
    s.name = name;
    s.bone = bone;
    s.attachment = setupAttachment;
    s.additive = additive;
    rig_.slots.push_back(s);
}

void RigKit::region(const std::string& name, Box box, std::function<void(cairo_t*)> draw)
{
    regions_.push_back(makeRegion(prefix_ + name, box, std::move(draw)));
    // The box is read back from the finished region, so attach measures the same box the region
    // carries.
    boxes_[prefix_ + name] = regions_.back().box;
}

// The slot and the region must exist by now. A box from (0, 10) to (40, 30) has its centre at (20,
// 20), so on a bone at (15, 5) the offset is (5, 15).
void RigKit::attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                    const std::string& name, rig::Rgba color)
{
    rig::Skin* target = nullptr;
    for (rig::Skin& s : rig_.skins) {
        if (s.name == skin) target = &s;
    }
    if (!target) {
        rig_.skins.push_back({skin, {}});
        target = &rig_.skins.back();
    }
    const rig::Slot* s = rig_.slot(slot);
    const Box& box = boxes_.at(prefix_ + name);
    auto [bx, by] = bonePos_.at(s->bone);
    rig::Attachment a;
    a.slot = slot;
    a.name = attachment;
    a.path = prefix_ + name;
    a.x = box.centreX() - bx;
    a.y = box.centreY() - by;
    a.width = box.width();
    a.height = box.height();
    a.color = color;
    target->attachments.push_back(a);
}

// The reference points into a vector, so the next call may invalidate it; finish one animation
// before starting another.
rig::Animation& RigKit::animation(const std::string& name)
{
    rig_.animations.push_back({name, {}, {}, {}});
    return rig_.animations.back();
}

void RigKit::event(const std::string& name)
{
    rig_.events.push_back(name);
}

rig::Rig RigKit::finish()
{
    rig::completeAnimations(rig_);
    const rig::Skin* skin = rig_.skin("default");
    if (!skin && !rig_.skins.empty()) skin = &rig_.skins.front();
    bool first = true;
    Box bounds;
    if (skin) {
        for (const rig::Attachment& a : skin->attachments) {
            const rig::Slot* s = rig_.slot(a.slot);
            // Only attachments visible in the setup pose count towards the bounds.
            if (!s || s->attachment != a.name) continue;
            auto [bx, by] = bonePos_.at(s->bone);
            Box b{bx + a.x - a.width / 2, by + a.y - a.height / 2, bx + a.x + a.width / 2,
                  by + a.y + a.height / 2};
            // The first box replaces the default one, which would otherwise be merged into the
            // bounds.
            if (first) {
                bounds = b;
                first = false;
            } else {
                bounds = {std::min(bounds.x0, b.x0), std::min(bounds.y0, b.y0), std::max(bounds.x1, b.x1),
                          std::max(bounds.y1, b.y1)};
            }
        }
    }
    rig_.x = bounds.x0;
    rig_.y = bounds.y0;
    rig_.width = bounds.width();
    rig_.height = bounds.height();
    return rig_;
}

} // namespace assetgen

/*
 * Finds the parts of a skeleton by name with linear scans over its vectors. The indexes returned
 * are positions in those vectors, and the pointers point into them, so they last only as long as
 * the SkeletonData. Each call costs a walk over the names, so keep the result where it is needed
 * often.
 */
#include "engine/skeleton/SkeletonData.h"

#include <numeric>

namespace engine {

namespace {

// With duplicate names the first match wins.
template <class T> int indexByName(const std::vector<T>& items, std::string_view name)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int SkeletonData::skippedAttachments() const
{
    return std::accumulate(skipped_.begin(), skipped_.end(), 0);
}

int SkeletonData::findBone(std::string_view name) const
{
    return indexByName(bones_, name);
}

int SkeletonData::findSlot(std::string_view name) const
{
    return indexByName(slots_, name);
}

// Attachment names are plain strings without a `name` member, so indexByName() cannot serve here.
int SkeletonData::findAttachmentName(std::string_view name) const
{
    for (std::size_t i = 0; i < attachmentNames_.size(); ++i) {
        if (attachmentNames_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const SkinData* SkeletonData::findSkin(std::string_view name) const
{
    int i = indexByName(skins_, name);
    return i < 0 ? nullptr : &skins_[static_cast<std::size_t>(i)];
}

const EventData* SkeletonData::findEvent(std::string_view name) const
{
    int i = indexByName(events_, name);
    return i < 0 ? nullptr : &events_[static_cast<std::size_t>(i)];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const
{
    int i = indexByName(animations_, name);
    return i < 0 ? nullptr : &animations_[static_cast<std::size_t>(i)];
}

const RegionAttachment* SkeletonData::skinAttachment(const SkinData& skin, int slot, int name) const
{
    // The negative test must precede the cast, which would turn -1 into a huge index. Looks in the
    // given skin only, with no fall back to the default one.
    if (slot < 0 || static_cast<std::size_t>(slot) >= skin.slots.size()) return nullptr;
    for (const SkinEntry& entry : skin.slots[static_cast<std::size_t>(slot)]) {
        if (entry.name == name) return &regions_[static_cast<std::size_t>(entry.attachment)];
    }
    return nullptr;
}

} // namespace engine

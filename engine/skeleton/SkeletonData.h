// A skeleton as read from a Spine file: bones, slots, skins with their region attachments, events
// and animations. Immutable once read, and shared (reference counted) by every skeleton node made
// from it; it keeps the atlas page textures its attachments draw from.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Animation.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a bone takes its parent's transform.
enum class Inherit : std::uint8_t {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

enum class SlotBlend : std::uint8_t { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int parent = -1; // always before this bone
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
    bool skinRequired = false; // only active while the skin lists it
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    int attachmentName = -1; // into SkeletonData::attachmentNames(), -1 for none
    SlotBlend blend = SlotBlend::Normal;
};

// A textured rectangle fixed to a bone. Corners and texture coordinates are in the order
// bottom-left, bottom-right, top-left, top-right of the image.
struct RegionAttachment {
    std::string name;
    std::string path; // the atlas region
    Vec2 corners[4];  // bone space
    Vec2 uvs[4];
    Color4F color;
    RefPtr<Texture2D> texture; // null when the page image could not be read: nothing is drawn
    bool premultipliedAlpha = false;
};

// An event's name and the values its keys default to.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

// Why an attachment of a skin was left out: the kinds that are not drawn, and region attachments
// that cannot be.
enum class SkippedAttachment : std::uint8_t {
    RegionWithoutSize,   // a region attachment with no width or height
    RegionWithoutRegion, // a region attachment whose image the atlas lacks
    Mesh,
    LinkedMesh,
    BoundingBox,
    Path,
    Point,
    Clipping,
    UnknownType, // a "type" this reader does not know
};
inline constexpr std::size_t kSkippedAttachmentKinds = 9;

struct SkinEntry {
    int name;       // into SkeletonData::attachmentNames()
    int attachment; // into SkeletonData::regions()
};

struct SkinData {
    std::string name;
    std::vector<std::vector<SkinEntry>> slots; // by slot index
    std::vector<int> bones;                    // skin-required bones this skin turns on
};

class SkeletonData : public Ref {
public:
    const std::string& hash() const { return hash_; }
    // The editor version, "4.2.22"; the dialect follows its major.minor.
    const std::string& version() const { return version_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float fps() const { return fps_; }

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<std::string>& attachmentNames() const { return attachmentNames_; }
    const std::vector<RegionAttachment>& regions() const { return regions_; }
    const std::vector<SkinData>& skins() const { return skins_; }
    const SkinData* defaultSkin() const { return defaultSkin_ < 0 ? nullptr : &skins_[defaultSkin_]; }
    const std::vector<EventData>& events() const { return events_; }
    const std::vector<Animation>& animations() const { return animations_; }

    // -1 / null when there is none of that name.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findAttachmentName(std::string_view name) const;
    const SkinData* findSkin(std::string_view name) const;
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;

    // The attachment `name` of a slot in one skin, or null.
    const RegionAttachment* skinAttachment(const SkinData& skin, int slot, int name) const;
    // The most event keys any one animation has (sizes the event queues of the nodes).
    std::size_t maxEventKeys() const { return maxEventKeys_; }
    // Attachments left out because they are not drawn or cannot be: in all, and of one kind.
    int skippedAttachments() const;
    int skippedAttachments(SkippedAttachment kind) const { return skipped_[static_cast<std::size_t>(kind)]; }
    // The parts of the file not read that change what is drawn (constraints, deform keys...): the
    // key and what goes without it, each once.
    struct IgnoredPart {
        std::string key;
        std::string what;
    };
    const std::vector<IgnoredPart>& ignoredParts() const { return ignoredParts_; }

private:
    friend class SkeletonJsonReader;
    SkeletonData() = default;

    std::string hash_, version_;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0, fps_ = 30;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::string> attachmentNames_;
    std::vector<RegionAttachment> regions_;
    std::vector<SkinData> skins_;
    int defaultSkin_ = -1;
    std::vector<EventData> events_;
    std::vector<Animation> animations_;
    std::size_t maxEventKeys_ = 0;
    std::array<int, kSkippedAttachmentKinds> skipped_{};
    std::vector<IgnoredPart> ignoredParts_;
};

} // namespace engine

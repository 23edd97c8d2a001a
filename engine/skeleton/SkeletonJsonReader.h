// The reader behind SkeletonJson (internal to engine/skeleton). One reader reads one file; the
// first fault stops it and the result is null.
#pragma once

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class SkeletonJsonReader {
public:
    using Json = nlohmann::json;

    explicit SkeletonJsonReader(const SkeletonAtlas* atlas) : atlas_(atlas) {}
    RefPtr<SkeletonData> read(std::string_view text);

    // Value helpers: a missing (or null) member leaves `out` as it is; a member of the wrong type,
    // or a number that is not finite or does not fit, is a fault (false).
    static const Json* member(const Json& object, const char* key);
    static bool readFloat(const Json& object, const char* key, float& out);
    static bool readInt(const Json& object, const char* key, int& out);
    static bool readString(const Json& object, const char* key, std::string& out);
    static bool readBool(const Json& object, const char* key, bool& out);
    // "rrggbb" or "rrggbbaa"; a missing member leaves `out`.
    static bool readColor(const Json& object, const char* key, Color4F& out);
    // The largest finite "time" in a section we do not play, so the duration still counts it.
    static float latestKeyTime(const Json& section, int depth = 0);

private:
    // Setup data (SkeletonJsonReader.cpp).
    bool readHeader(const Json& root);
    bool readBones(const Json& root);
    bool readSlots(const Json& root);
    bool readSkins(const Json& root);
    bool readSkin(const std::string& name, const Json* attachments, const Json* bones);
    bool readAttachment(SkinData& skin, int slot, const std::string& key, const Json& map);
    bool readEvents(const Json& root);
    int internName(const std::string& name);

    // Animations (SkeletonJsonAnimation.cpp).
    bool readAnimations(const Json& root);
    bool readAnimation(const std::string& name, const Json& map);
    bool readBoneTimelines(const Json& bones, Animation& animation);
    bool readSlotTimelines(const Json& slots, Animation& animation);
    bool readEventTimeline(const Json& keys, Animation& animation);
    bool readDrawOrderTimeline(const Json& keys, Animation& animation);
    template <class ValuesOf> bool readCurveKeys(const Json& keys, CurveTimeline& curve, ValuesOf valuesOf);
    bool readCurves(const Json& keys, CurveTimeline& curve);

    const SkeletonAtlas* atlas_;
    RefPtr<SkeletonData> data_;
    bool legacy_ = false; // the 3.x dialect
    std::unordered_map<std::string, int> boneIndex_, slotIndex_, eventIndex_, nameIndex_;
    std::size_t drawOrderBudget_ = 0;
};

} // namespace engine

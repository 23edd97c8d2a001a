// The reader behind SkeletonJson (internal to engine/skeleton). One reader reads one file; the
// first fault stops it, the result is null and error() says where it was.
#pragma once

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include <simdjson.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SkeletonJsonReader {
public:
    using Json = simdjson::dom::element;
    struct Member {
        std::string_view key;
        Json value;
        std::size_t place = 0; // in the object as written
    };

    explicit SkeletonJsonReader(const SkeletonAtlas* atlas) : atlas_(atlas) {}
    RefPtr<SkeletonData> read(std::string_view text);
    // The first fault, once read() has given null.
    const SkeletonJsonError& error() const { return error_; }

    // A member that is there and not null. A key given twice means its last value.
    static std::optional<Json> member(const Json& object, std::string_view key);
    // An object's members in key order, each key once with its last value: the order, and so the
    // first fault reported, that files have always been read in.
    static std::vector<Member> members(const Json& object);
    static std::vector<Json> elements(const Json& array);
    // Integers and doubles alike are numbers, read as doubles.
    static bool isNumber(const Json& v) { return v.is_int64() || v.is_uint64() || v.is_double(); }
    static double numberOf(const Json& v) { return v.get_double().value_unsafe(); }
    static std::string_view stringOf(const Json& v) { return v.get_string().value_unsafe(); }
    // The largest finite "time" in a section we do not play, so the duration still counts it.
    static float latestKeyTime(const Json& section, int depth = 0);

private:
    // Value helpers: a missing (or null) member leaves `out` as it is; a member of the wrong type,
    // or a number that is not finite or does not fit, is a fault (false, with the key noted).
    bool readFloat(const Json& object, const char* key, float& out);
    bool readInt(const Json& object, const char* key, int& out);
    bool readString(const Json& object, const char* key, std::string& out);
    bool readBool(const Json& object, const char* key, bool& out);
    // "rrggbb" or "rrggbbaa"; a missing member leaves `out`.
    bool readColor(const Json& object, const char* key, Color4F& out);
    bool readTime(const Json& key, float& time, float previous);

    // Notes the first fault: `key` of the section being read (empty: the section itself).
    bool fail(std::string_view key, const char* reason);
    bool failMissing(const char* key) { return fail(key, "is missing"); }

    // Steps into a member or an element of the section being read, and back out when it ends.
    class Enter {
    public:
        Enter(SkeletonJsonReader& reader, std::string_view name);
        Enter(SkeletonJsonReader& reader, std::size_t index);
        ~Enter() { reader_.section_.resize(length_); }
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;

    private:
        SkeletonJsonReader& reader_;
        std::size_t length_;
    };

    // Name lookups by the views the parser hands out, without a string for each.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    // Setup data (SkeletonJsonReader.cpp).
    bool readHeader(const Json& root);
    bool readBones(const Json& root);
    bool readSlots(const Json& root);
    bool readSkins(const Json& root);
    // `attachmentsKey`: the member that holds `attachments`, or null when the skin's value does.
    bool readSkin(std::string_view name, const std::optional<Json>& attachments, const char* attachmentsKey,
                  const std::optional<Json>& bones);
    bool readAttachment(SkinData& skin, int slot, std::string_view key, const Json& map);
    bool readEvents(const Json& root);
    int internName(std::string_view name);
    void skip(SkippedAttachment kind);
    void ignore(const std::string& key, const char* what);

    // Animations (SkeletonJsonAnimation.cpp).
    bool readAnimations(const Json& root);
    bool readAnimation(std::string_view name, const Json& map);
    bool readBoneTimelines(const Json& bones, Animation& animation);
    bool readSlotTimelines(const Json& slots, Animation& animation);
    bool readEventTimeline(const Json& keys, Animation& animation);
    bool readDrawOrderTimeline(const Json& keys, Animation& animation);
    template <class ValuesOf>
    bool readCurveKeys(const std::vector<Json>& keys, CurveTimeline& curve, ValuesOf valuesOf);
    bool readCurves(const std::vector<Json>& keys, CurveTimeline& curve);

    const SkeletonAtlas* atlas_;
    RefPtr<SkeletonData> data_;
    bool legacy_ = false; // the 3.x dialect
    NameIndex boneIndex_, slotIndex_, eventIndex_, nameIndex_;
    std::size_t drawOrderBudget_ = 0;
    std::string section_; // JSON Pointer to what is being read
    SkeletonJsonError error_;
    bool failed_ = false;
};

} // namespace engine

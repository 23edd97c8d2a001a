/*
 * Turns the text of a skeleton file into a SkeletonData, or into one error that tells where the
 * first fault is. read parses the whole text, then fills data_ section by section, from the header
 * to the animations. That order matters: later steps look names up in indices that earlier ones
 * filled, and the header decides which dialect is read. The small value readers leave their target
 * alone when a member is missing, so callers set the default first. Some parts that are not drawn
 * or played are counted or noted in the result and do not fail the read.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {

namespace {

// An empty list or map, or null, says nothing worth a word.
bool holdsSomething(const simdjson::dom::element& value)
{
    if (value.is_array()) return value.get_array().size() > 0;
    if (value.is_object()) return value.get_object().size() > 0;
    return !value.is_null();
}

constexpr float kDegrees = 3.14159265358979f / 180.f;
// The parser in read takes whatever depth a file has, so this is what bounds the recursion of
// latestKeyTime.
constexpr int kMaxScanDepth = 8;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names are compared exactly; an unknown or missing one becomes Normal and is not a fault.
Inherit inheritFromName(const std::string& name)
{
    if (name == "onlyTranslation") return Inherit::OnlyTranslation;
    if (name == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
    if (name == "noScale") return Inherit::NoScale;
    if (name == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
    return Inherit::Normal;
}

// As with inheritFromName, a name that is not listed falls back to Normal.
SlotBlend blendFromName(const std::string& name)
{
    if (name == "additive") return SlotBlend::Additive;
    if (name == "multiply") return SlotBlend::Multiply;
    if (name == "screen") return SlotBlend::Screen;
    return SlotBlend::Normal;
}

// The kinds of attachment that are read but not drawn, by their "type".
struct SkippedType {
    const char* type;
    SkippedAttachment kind;
};
constexpr SkippedType kSkippedTypes[] = {
    {"mesh", SkippedAttachment::Mesh},
    {"linkedmesh", SkippedAttachment::LinkedMesh},
    {"boundingbox", SkippedAttachment::BoundingBox},
    {"path", SkippedAttachment::Path},
    {"point", SkippedAttachment::Point},
    {"clipping", SkippedAttachment::Clipping},
};

// A type that is not in the table is counted as UnknownType, so it costs the file one attachment
// and not the whole read. "region" does not get here, as readAttachment handles it first.
SkippedAttachment kindOfType(const std::string& type)
{
    for (const SkippedType& t : kSkippedTypes) {
        if (type == t.type) return t.kind;
    }
    return SkippedAttachment::UnknownType;
}

// Parses "major.minor..." into two numbers; false when it does not start that way.
bool parseVersion(const std::string& text, int& major, int& minor)
{
    major = minor = 0;
    std::size_t i = 0;
    // Reads at most six digits from i on, so out stays within int. "3.8.99" gives 3 and 8, while
    // "4" leaves minor at 0.
    auto number = [&](int& out) {
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 6)
            out = out * 10 + (text[i++] - '0');
        return i > start;
    };
    if (!number(major)) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        number(minor);
    }
    return true;
}

} // namespace

// Value helpers ---------------------------------------------------------------

namespace {

using Json = SkeletonJsonReader::Json;

// A member as a float: false when it is there but not a finite number a float can hold.
bool floatOf(const Json& object, const char* key, float& out)
{
    std::optional<Json> v = SkeletonJsonReader::member(object, key);
    // Missing or null leaves out as it was, so the caller's default stands. No fault is recorded
    // in this function, because latestKeyTime also calls it on data whose layout is not known.
    if (!v) return true;
    if (!SkeletonJsonReader::isNumber(*v)) return false;
    double d = SkeletonJsonReader::numberOf(*v);
    // Refused before the cast, which is undefined for a double outside the range of float.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

// Walks the whole object, so of a key given twice the last value counts, as in members. A last
// value of null reads as missing, and so does any member of something that is not an object.
std::optional<Json> SkeletonJsonReader::member(const Json& object, std::string_view key)
{
    simdjson::dom::object map;
    if (object.get_object().get(map)) return std::nullopt;
    std::optional<Json> found;
    for (simdjson::dom::key_value_pair field : map) {
        if (field.key == key) found = field.value;
    }
    if (found && found->is_null()) return std::nullopt;
    return found;
}

// The members sorted by key, each key once. Null values stay in the list, unlike in member, so
// callers have to check the type of each value. Something that is not an object gives an empty
// list; callers that want a fault for it test is_object first.
std::vector<SkeletonJsonReader::Member> SkeletonJsonReader::members(const Json& object)
{
    std::vector<Member> list;
    simdjson::dom::object map;
    if (object.get_object().get(map)) return list;
    for (simdjson::dom::key_value_pair field : map)
        list.push_back({field.key, field.value, list.size()});
    // Of a key given twice, the last value ends its run and is the one kept.
    std::sort(list.begin(), list.end(), [](const Member& a, const Member& b) {
        // place breaks ties, as std::sort may swap entries with equal keys. The members a:1, b:2,
        // a:3 sort to a:1, a:3, b:2 and end as a:3, b:2.
        return a.key != b.key ? a.key < b.key : a.place < b.place;
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i + 1 < list.size() && list[i + 1].key == list[i].key) continue;
        list[kept++] = list[i];
    }
    list.resize(kept);
    return list;
}

// Copies the items into a vector because a DOM array is walked from its start, while callers use
// indices and come back to the same keys. The copies are handles into the parser's document and
// must not outlive it.
std::vector<Json> SkeletonJsonReader::elements(const Json& array)
{
    std::vector<Json> list;
    simdjson::dom::array items;
    if (array.get_array().get(items)) return list;
    list.reserve(items.size());
    for (Json item : items)
        list.push_back(item);
    return list;
}

bool SkeletonJsonReader::readFloat(const Json& object, const char* key, float& out)
{
    return floatOf(object, key, out) || fail(key, "is not a finite number");
}

bool SkeletonJsonReader::readInt(const Json& object, const char* key, int& out)
{
    std::optional<Json> v = member(object, key);
    if (!v) return true;
    if (!isNumber(*v)) return fail(key, "is not a number");
    double d = numberOf(*v);
    // Checked on the double, as casting one that does not fit an int is undefined. A fraction is
    // cut off towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(d) || d < INT_MIN || d > INT_MAX) return fail(key, "is not a 32-bit integer");
    out = static_cast<int>(d);
    return true;
}

bool SkeletonJsonReader::readString(const Json& object, const char* key, std::string& out)
{
    std::optional<Json> v = member(object, key);
    if (!v) return true;
    if (!v->is_string()) return fail(key, "is not a string");
    out = stringOf(*v);
    return true;
}

bool SkeletonJsonReader::readBool(const Json& object, const char* key, bool& out)
{
    std::optional<Json> v = member(object, key);
    if (!v) return true;
    bool b = false;
    if (v->get_bool().get(b)) return fail(key, "is not true or false");
    out = b;
    return true;
}

bool SkeletonJsonReader::readColor(const Json& object, const char* key, Color4F& out)
{
    std::optional<Json> v = member(object, key);
    if (!v) return true;
    if (!v->is_string()) return fail(key, "is not a colour string");
    std::string_view hex = stringOf(*v);
    if (hex.size() != 6 && hex.size() != 8) return fail(key, "is not rrggbb or rrggbbaa");
    // Six digits leave alpha at 1: "ff8000" gives 1, 128/255 (about 0.502), 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return fail(key, "is not rrggbb or rrggbbaa");
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// A key without "time" is at 0, so it is a fault after a key at 0.5. Equal times are accepted.
// Callers start previous at 0 and then pass the time of the last key.
bool SkeletonJsonReader::readTime(const Json& key, float& time, float previous)
{
    time = 0;
    if (!key.is_object()) return fail("", "is not an object");
    if (!readFloat(key, "time", time)) return false;
    if (time < 0) return fail("time", "is negative");
    if (time < previous) return fail("time", "is before the previous key's");
    return true;
}

// Finds the latest "time" at any level the depth limit allows, or 0 if there is none. For {"a":
// [{"time": 1}, {"time": 2}]} it goes through the object, the list and both keys and gives 2.
// Negative times and values that are not finite numbers are passed over without a fault.
float SkeletonJsonReader::latestKeyTime(const Json& section, int depth)
{
    if (depth > kMaxScanDepth) return 0;
    float latest = 0;
    auto scan = [&](const Json& child) {
        if (child.is_object() || child.is_array()) latest = std::fmax(latest, latestKeyTime(child, depth + 1));
    };
    if (section.is_object()) {
        float time = 0;
        if (floatOf(section, "time", time) && time > latest) latest = time;
        for (const Member& m : members(section))
            scan(m.value);
    } else if (section.is_array()) {
        for (const Json& child : elements(section))
            scan(child);
    }
    return latest;
}

// Faults and where they are ----------------------------------------------------

bool SkeletonJsonReader::fail(std::string_view key, const char* reason)
{
    // Later faults do not replace the first. section_ is copied at once, while it still names the
    // place being read.
    if (!failed_) {
        failed_ = true;
        error_.section = section_;
        error_.key = key;
        error_.reason = reason;
    }
    return false;
}

// Adds name to the path that fail reports and remembers the length from before. "a/b~c" is added
// as "/a~1b~0c"; both characters are replaced in one pass, so the "~" of an escape is not escaped
// again.
SkeletonJsonReader::Enter::Enter(SkeletonJsonReader& reader, std::string_view name)
    : reader_(reader), length_(reader.section_.size())
{
    // JSON Pointer escapes: "~" as "~0", "/" as "~1".
    std::string& section = reader_.section_;
    section += '/';
    for (char c : name) {
        if (c == '~') {
            section += "~0";
        } else if (c == '/') {
            section += "~1";
        } else {
            section += c;
        }
    }
}

// An index needs no escapes. The largest 64-bit number has 20 digits, so to_chars cannot run out
// of room in 24.
SkeletonJsonReader::Enter::Enter(SkeletonJsonReader& reader, std::size_t index)
    : reader_(reader), length_(reader.section_.size())
{
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    reader_.section_ += '/';
    reader_.section_.append(digits, end);
}

// Section "/bones/3" with key "parent" gives: /bones/3: "parent" names no bone before this one.
std::string SkeletonJsonError::message() const
{
    std::string text = section.empty() ? std::string("the file") : section;
    text += ": ";
    if (!key.empty()) text += "\"" + key + "\" ";
    return text + reason;
}

// Reading ------------------------------------------------------------------------

namespace {

// Integers longer than 64 bits hold, given a fraction so that they read as the nearest double
// (the parser refuses them as integers); every other byte is left as it is.
std::string widenLongIntegers(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 64);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        // Digits inside strings must stay as they are. A backslash takes the next character along,
        // or an escaped quote would seem to end the string.
        if (inString) {
            out += c;
            ++i;
            if (c == '\\' && i < text.size()) {
                out += text[i++];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && !digit(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t start = i;
        if (c == '-') ++i;
        std::size_t first = i;
        while (i < text.size() && digit(text[i]))
            ++i;
        std::size_t integerEnd = i;
        // Takes in a fraction or exponent, which shows below as i having moved past integerEnd.
        // read has cut the text at its first NUL, a character strchr would otherwise count as
        // found.
        while (i < text.size() && (digit(text[i]) || std::strchr(".eE+-", text[i]) != nullptr))
            ++i;
        out.append(text.substr(start, i - start));
        // Applies from 19 digits on: 12345678901234567890 becomes 12345678901234567890.0. JSON
        // allows no leading zeros, so such a number is left for the parser to refuse. Testing the
        // length first also keeps text[first] inside the text when a lone "-" ends it.
        if (i == integerEnd && integerEnd - first > 18 && text[first] != '0') out += ".0";
    }
    return out;
}

} // namespace

// Meant for one call per reader: the name indices and the failed state are not cleared here, and
// SkeletonJson::read makes a new reader each time. The parser is local and owns the document, so
// no Json handle may be kept after the return.
RefPtr<SkeletonData> SkeletonJsonReader::read(std::string_view text)
{
    // A byte-order mark is not JSON, but editors write one; and a file ends at its first NUL byte
    // (padding), which could not stand in valid JSON anyway.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    text = text.substr(0, text.find('\0'));
    simdjson::dom::parser parser;
    Json root;
    auto parse = [&](std::string_view json) {
        // No depth limit but the file's own: every level takes two bytes of it.
        if (parser.allocate(json.size(), json.size() / 2 + 2)) return simdjson::MEMALLOC;
        return parser.parse(json.data(), json.size()).get(root);
    };
    simdjson::error_code parsed = parse(text);
    std::string widened;
    // Only this error can come from a long integer. A malformed number is copied unchanged and
    // fails the second parse as well.
    if (parsed == simdjson::NUMBER_ERROR) {
        widened = widenLongIntegers(text);
        parsed = parse(widened);
    }
    if (parsed) {
        fail("", "is not JSON");
        return nullptr;
    }
    if (!root.is_object()) {
        fail("", "is not an object");
        return nullptr;
    }
    section_.reserve(256);
    data_ = RefPtr<SkeletonData>::adopt(new SkeletonData());
    // The header sets legacy_ for bones and animations, slots need the bones, skins need both, and
    // animations need bones, slots and events. The chain stops at the first section that fails.
    bool ok = readHeader(root) && readBones(root) && readSlots(root) && readSkins(root) && readEvents(root) &&
              readAnimations(root);
    if (!ok) return nullptr;
    for (const char* constraints : {"ik", "transform", "path", "physics"}) {
        std::optional<Json> section = member(root, constraints);
        if (section && holdsSomething(*section)) ignore(constraints, "its constraints do not move the bones");
    }
    return std::move(data_);
}

bool SkeletonJsonReader::readHeader(const Json& root)
{
    std::optional<Json> skeleton = member(root, "skeleton");
    if (!skeleton) return true;
    if (!skeleton->is_object()) return fail("skeleton", "is not an object");
    Enter enter(*this, "skeleton");
    SkeletonData& d = *data_;
    if (!readString(*skeleton, "hash", d.hash_) || !readString(*skeleton, "spine", d.version_) ||
        !readFloat(*skeleton, "x", d.x_) || !readFloat(*skeleton, "y", d.y_) ||
        !readFloat(*skeleton, "width", d.width_) || !readFloat(*skeleton, "height", d.height_) ||
        !readFloat(*skeleton, "fps", d.fps_)) {
        return false;
    }
    // Without a version the newest dialect is assumed; only 3.x and 4.x are understood.
    if (d.version_.empty()) return true;
    int major, minor;
    // Only the major number decides: "3.7" and "3.8.99" both set legacy_, "4.1" clears it.
    if (!parseVersion(d.version_, major, minor) || (major != 3 && major != 4))
        return fail("spine", "is not a 3.x or 4.x version");
    legacy_ = major == 3;
    return true;
}

// A bone can only name a parent that stands before it, since its own name enters boneIndex_ after
// the lookup. So a parent's index is lower than its child's, and there can be no loops.
bool SkeletonJsonReader::readBones(const Json& root)
{
    std::optional<Json> bones = member(root, "bones");
    if (!bones) return true;
    if (!bones->is_array()) return fail("bones", "is not an array");
    Enter enterBones(*this, "bones");
    const std::vector<Json> list = elements(*bones);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& map = list[i];
        if (!map.is_object()) return fail(std::to_string(i), "is not an object");
        Enter enter(*this, i);
        BoneData bone;
        std::string parent, inherit;
        if (!member(map, "name")) return failMissing("name");
        if (!readString(map, "name", bone.name) || !readString(map, "parent", parent) ||
            !readFloat(map, "length", bone.length) || !readFloat(map, "x", bone.x) ||
            !readFloat(map, "y", bone.y) || !readFloat(map, "rotation", bone.rotation) ||
            !readFloat(map, "scaleX", bone.scaleX) || !readFloat(map, "scaleY", bone.scaleY) ||
            !readFloat(map, "shearX", bone.shearX) || !readFloat(map, "shearY", bone.shearY) ||
            !readBool(map, "skin", bone.skinRequired)) {
            return false;
        }
        // 4.2 renamed "transform" to "inherit"; either spelling is taken in either dialect.
        if (!readString(map, legacy_ ? "inherit" : "transform", inherit) ||
            !readString(map, legacy_ ? "transform" : "inherit", inherit)) {
            return false;
        }
        bone.inherit = inheritFromName(inherit);
        // Asks for the member and does not look at the string, so a bone without a parent keeps
        // the default from BoneData.
        if (member(map, "parent")) {
            auto it = boneIndex_.find(parent);
            if (it == boneIndex_.end()) return fail("parent", "names no bone before this one");
            bone.parent = it->second;
        }
        // try_emplace keeps the first bone of a repeated name, while the second still takes its
        // place in bones_. This has to come before the push, as the size is the new bone's index,
        // and before the move, which may empty bone.name.
        boneIndex_.try_emplace(bone.name, static_cast<int>(data_->bones_.size()));
        data_->bones_.push_back(std::move(bone));
    }
    return true;
}

bool SkeletonJsonReader::readSlots(const Json& root)
{
    std::optional<Json> slots = member(root, "slots");
    if (!slots) return true;
    if (!slots->is_array()) return fail("slots", "is not an array");
    Enter enterSlots(*this, "slots");
    const std::vector<Json> list = elements(*slots);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& map = list[i];
        if (!map.is_object()) return fail(std::to_string(i), "is not an object");
        Enter enter(*this, i);
        SlotData slot;
        std::string bone, attachment, blend;
        if (!member(map, "name")) return failMissing("name");
        if (!member(map, "bone")) return failMissing("bone");
        if (!readString(map, "name", slot.name) || !readString(map, "bone", bone) ||
            !readColor(map, "color", slot.color) || !readString(map, "attachment", attachment) ||
            !readString(map, "blend", blend)) {
            return false;
        }
        auto it = boneIndex_.find(bone);
        if (it == boneIndex_.end()) return fail("bone", "names no bone");
        slot.bone = it->second;
        if (member(map, "attachment")) slot.attachmentName = internName(attachment);
        slot.blend = blendFromName(blend);
        // The place in this list is the slot's index in skins, timelines and draw orders.
        slotIndex_.try_emplace(slot.name, static_cast<int>(data_->slots_.size()));
        data_->slots_.push_back(std::move(slot));
    }
    return true;
}

// Notes a part once per key, however often it occurs: ten animations with "ik" leave one note.
void SkeletonJsonReader::ignore(const std::string& key, const char* what)
{
    for (const SkeletonData::IgnoredPart& part : data_->ignoredParts_)
        if (part.key == key) return;
    data_->ignoredParts_.push_back({key, what});
}

// The enumerator's value is the index, so skipped_ needs a place for each kind.
void SkeletonJsonReader::skip(SkippedAttachment kind)
{
    ++data_->skipped_[static_cast<std::size_t>(kind)];
}

// Gives each attachment name one number for the whole file. Slots, skins and attachment timelines
// get theirs here, so equal names can be compared as integers.
int SkeletonJsonReader::internName(std::string_view name)
{
    auto it = nameIndex_.find(name);
    if (it != nameIndex_.end()) return it->second;
    int index = static_cast<int>(data_->attachmentNames_.size());
    nameIndex_.emplace(std::string(name), index);
    data_->attachmentNames_.emplace_back(name);
    return index;
}

// The JSON type picks the form, not legacy_.
bool SkeletonJsonReader::readSkins(const Json& root)
{
    std::optional<Json> skins = member(root, "skins");
    if (!skins) return true;
    if (!skins->is_array() && !skins->is_object()) return fail("skins", "is not an array or an object");
    Enter enterSkins(*this, "skins");
    if (skins->is_array()) {
        const std::vector<Json> list = elements(*skins);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& map = list[i];
            if (!map.is_object()) return fail(std::to_string(i), "is not an object");
            Enter enter(*this, i);
            std::string name;
            if (!member(map, "name")) return failMissing("name");
            if (!readString(map, "name", name)) return false;
            if (!readSkin(name, member(map, "attachments"), "attachments", member(map, "bones")))
                return false;
        }
    } else { // 3.7 and older: skin name -> attachments
        for (const Member& skin : members(*skins)) {
            Enter enter(*this, skin.key);
            if (!readSkin(skin.key, skin.value, nullptr, std::nullopt)) return false;
        }
    }
    for (std::size_t i = 0; i < data_->skins_.size(); ++i) {
        // The first skin of this name is taken; without one defaultSkin_ stays as it was.
        if (data_->skins_[i].name == "default") {
            data_->defaultSkin_ = static_cast<int>(i);
            break;
        }
    }
    return true;
}

// The skin gets one list per slot of the skeleton, even where it has nothing, so that a slot's
// index can be used directly. A skin without attachments is still added.
bool SkeletonJsonReader::readSkin(std::string_view name, const std::optional<Json>& attachments,
                                  const char* attachmentsKey, const std::optional<Json>& bones)
{
    SkinData skin;
    skin.name = name;
    skin.slots.resize(data_->slots_.size());
    if (bones) {
        if (!bones->is_array()) return fail("bones", "is not an array");
        Enter enter(*this, "bones");
        const std::vector<Json> list = elements(*bones);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& bone = list[i];
            if (!bone.is_string()) return fail(std::to_string(i), "is not a string");
            auto it = boneIndex_.find(stringOf(bone));
            if (it == boneIndex_.end()) return fail(std::to_string(i), "names no bone");
            skin.bones.push_back(it->second);
        }
    }
    if (attachments) {
        // The 3.7 form has no "attachments" member: the skin's own value holds the slots.
        const char* key = attachmentsKey ? attachmentsKey : "";
        if (!attachments->is_object()) return fail(key, "is not an object");
        // Optional because only the form with an "attachments" member adds this part to the path,
        // and it has to last until the loop is done.
        std::optional<Enter> enterAttachments;
        if (attachmentsKey) enterAttachments.emplace(*this, attachmentsKey);
        for (const Member& slotMap : members(*attachments)) {
            auto slot = slotIndex_.find(slotMap.key);
            if (slot == slotIndex_.end()) return fail(slotMap.key, "names no slot");
            if (!slotMap.value.is_object()) return fail(slotMap.key, "is not an object");
            Enter enterSlot(*this, slotMap.key);
            for (const Member& attachment : members(slotMap.value)) {
                if (!readAttachment(skin, slot->second, attachment.key, attachment.value)) return false;
            }
        }
    }
    data_->skins_.push_back(std::move(skin));
    return true;
}

// The name defaults to the key and the path to the name. With key "hand", name "hand-open" and no
// path, the atlas is searched for "hand-open".
bool SkeletonJsonReader::readAttachment(SkinData& skin, int slot, std::string_view key, const Json& map)
{
    if (!map.is_object()) return fail(key, "is not an object");
    Enter enter(*this, key);
    std::string type = "region";
    RegionAttachment a;
    a.name = key;
    if (!readString(map, "type", type) || !readString(map, "name", a.name)) return false;
    if (type != "region") {
        skip(kindOfType(type));
        return true;
    }
    a.path = a.name;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    if (!readString(map, "path", a.path) || !readFloat(map, "x", x) || !readFloat(map, "y", y) ||
        !readFloat(map, "rotation", rotation) || !readFloat(map, "scaleX", scaleX) ||
        !readFloat(map, "scaleY", scaleY) || !readFloat(map, "width", width) ||
        !readFloat(map, "height", height) || !readColor(map, "color", a.color)) {
        return false;
    }
    // Without an atlas or a matching region both pointers are null, so the test on page below
    // covers region too.
    const AtlasRegion* region = atlas_ ? atlas_->findRegion(a.path) : nullptr;
    const AtlasPage* page = region ? &atlas_->pages()[static_cast<std::size_t>(region->page)] : nullptr;
    // An attachment without its size would be drawn at size 0; one without its region not at all.
    if (!member(map, "width") || !member(map, "height")) {
        // Tested before the region, so an attachment that lacks both is counted once, here.
        skip(SkippedAttachment::RegionWithoutSize);
        return true;
    }
    if (!page || page->width <= 0 || page->height <= 0) {
        skip(SkippedAttachment::RegionWithoutRegion);
        return true;
    }

    // The packed (trimmed) image inside the attachment's box, scaled from atlas pixels to the
    // attachment's size, then turned and moved as the attachment says.
    float regionScaleX = width / region->originalWidth * scaleX;
    float regionScaleY = height / region->originalHeight * scaleY;
    // With width 100, originalWidth 50 and scaleX 1 the region scale is 2. An offsetX of 5 puts x0
    // at -50 + 10 = -40, and a region width of 40 puts x1 at 40.
    float x0 = -width / 2 * scaleX + region->offsetX * regionScaleX;
    float y0 = -height / 2 * scaleY + region->offsetY * regionScaleY;
    float x1 = x0 + static_cast<float>(region->width) * regionScaleX;
    float y1 = y0 + static_cast<float>(region->height) * regionScaleY;
    float cosR = std::cos(rotation * kDegrees), sinR = std::sin(rotation * kDegrees);
    // The box is centred on 0, so the corners turn about its centre, and x and y are added only
    // afterwards. At 90 degrees the corner (2, 1) turns to (-1, 2).
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        a.corners[i] = {local[i].x * cosR - local[i].y * sinR + x, local[i].x * sinR + local[i].y * cosR + y};
    }
    region->uvs(static_cast<float>(page->width), static_cast<float>(page->height), a.uvs);
    a.texture = page->texture;
    a.premultipliedAlpha = page->premultipliedAlpha;

    // The size is the index the region gets from the push below, so this has to come first. The
    // entry is filed under key, not under a.name.
    skin.slots[static_cast<std::size_t>(slot)].push_back(
        {internName(key), static_cast<int>(data_->regions_.size())});
    data_->regions_.push_back(std::move(a));
    return true;
}

// Stored in order of the names, as members sorts them. The values are defaults that
// readEventTimeline copies into each key.
bool SkeletonJsonReader::readEvents(const Json& root)
{
    std::optional<Json> events = member(root, "events");
    if (!events) return true;
    if (!events->is_object()) return fail("events", "is not an object");
    Enter enterEvents(*this, "events");
    for (const Member& entry : members(*events)) {
        const Json& map = entry.value;
        if (!map.is_object()) return fail(entry.key, "is not an object");
        Enter enter(*this, entry.key);
        EventData event;
        event.name = entry.key;
        if (!readInt(map, "int", event.intValue) || !readFloat(map, "float", event.floatValue) ||
            !readString(map, "string", event.stringValue) || !readString(map, "audio", event.audioPath) ||
            !readFloat(map, "volume", event.volume) || !readFloat(map, "balance", event.balance)) {
            return false;
        }
        eventIndex_.try_emplace(event.name, static_cast<int>(data_->events_.size()));
        data_->events_.push_back(std::move(event));
    }
    return true;
}

// Entry points ---------------------------------------------------------------------

RefPtr<SkeletonData> SkeletonJson::read(std::string_view json, const SkeletonAtlas* atlas,
                                        SkeletonJsonError* error)
{
    SkeletonJsonReader reader(atlas);
    RefPtr<SkeletonData> data = reader.read(json);
    // Written only on failure, so callers judge success by the returned pointer and not by error.
    if (!data && error) *error = reader.error();
    return data;
}

RefPtr<SkeletonData> SkeletonJson::readFile(const std::string& file, const SkeletonAtlas* atlas,
                                            SkeletonJsonError* error)
{
    // The largest real exports are a few megabytes.
    std::string text = FileUtils::getInstance().getStringFromFile(file, std::size_t{32} << 20);
    // An empty file ends here too and is reported as unreadable, not as invalid JSON.
    if (text.empty()) {
        if (error) *error = {"", "", "cannot be read: " + file};
        return nullptr;
    }
    return read(text, atlas, error);
}

} // namespace engine

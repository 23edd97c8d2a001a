/*
 * Turns an XML property list into a tree of values and answers typed questions about it. parseFile
 * reads the text and hands it to parse, which lets pugixml build a document, finds the top element
 * and has the builder copy it recursively into values that own their data. Input that cannot be
 * read becomes a None value, and subscripting None gives None again, so callers can chain lookups
 * and let the fallback of asNumber or asBool decide at the end.
 */
#include "engine/io/PropertyList.h"

#include "engine/io/FileUtils.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {

// A friend of PlistValue, so that it can fill the private fields.
struct PlistBuilder {
    static constexpr int kMaxDepth = 64; // a hostile file cannot recurse the stack away

    static PlistValue build(const pugi::xml_node& node, int depth)
    {
        PlistValue value;
        // The top element has depth 0, so depths 0 to 64 are read; an element at 65 becomes None
        // but still takes its place in its parent.
        if (depth > kMaxDepth) return value;
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            value.type_ = PlistValue::Type::Dictionary;
            std::string key;
            bool haveKey = false;
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                if (std::strcmp(child.name(), "key") == 0) {
                    key = child.text().get();
                    haveKey = true;
                } else if (haveKey) {
                    // emplace keeps the first value of a repeated key. Dropping the flag makes a
                    // second value without its own key be skipped, and of two keys in a row the
                    // later one counts: key a, key b, integer 1 stores only b = 1.
                    value.dictionary_.emplace(key, build(child, depth + 1));
                    haveKey = false;
                }
            }
        } else if (std::strcmp(name, "array") == 0) {
            value.type_ = PlistValue::Type::Array;
            for (pugi::xml_node child : node.children()) {
                if (child.type() == pugi::node_element) value.array_.push_back(build(child, depth + 1));
            }
        } else if (std::strcmp(name, "string") == 0) {
            value.type_ = PlistValue::Type::String;
            value.text_ = node.text().get();
        } else if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
            value.type_ = name[0] == 'r' ? PlistValue::Type::Real : PlistValue::Type::Integer;
            value.text_ = node.text().get();
            value.number_ = std::strtod(value.text_.c_str(), nullptr);
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            value.type_ = PlistValue::Type::Boolean;
            value.number_ = name[0] == 't' ? 1 : 0;
            value.text_ = name;
        } else if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
            value.type_ = name[1] == 'a' && name[2] == 't' && name[3] == 'a' ? PlistValue::Type::Data
                                                                            : PlistValue::Type::Date;
            value.text_ = node.text().get();
        }
        return value;
    }
};

namespace {
const PlistValue& noneValue()
{
    // Static, so the reference handed out for a missing key stays valid.
    static const PlistValue none;
    return none;
}
} // namespace

const PlistValue& PlistValue::operator[](const std::string& key) const
{
    auto it = dictionary_.find(key);
    return it == dictionary_.end() ? noneValue() : it->second;
}

bool PlistValue::has(const std::string& key) const { return dictionary_.count(key) != 0; }

double PlistValue::asNumber(double fallback) const
{
    if (isNumber()) return number_;
    if (type_ == Type::String && !text_.empty()) {
        char* end = nullptr;
        double v = std::strtod(text_.c_str(), &end);
        // The whole string must be a number: "12" gives 12, while "12px" gives the fallback.
        if (end && *end == '\0') return v;
    }
    return fallback;
}

bool PlistValue::asBool(bool fallback) const
{
    if (isNumber()) return number_ != 0;
    if (type_ == Type::String) return text_ == "true" || text_ == "YES" || text_ == "1";
    return fallback;
}

PlistValue PlistValue::parse(std::string_view xml)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default)) return {};
    pugi::xml_node root = document.child("plist");
    // A document without a plist element is accepted too: its own first element is then the top
    // value.
    pugi::xml_node top = root ? root.first_child() : document.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) return {};
    return PlistBuilder::build(top, 0);
}

PlistValue PlistValue::parseFile(const std::string& name)
{
    // Sheets are kilobytes; a particle file carrying its image, a megabyte or two.
    std::string text = FileUtils::getInstance().getStringFromFile(name, std::size_t{16} << 20);
    if (text.empty()) return {};
    return parse(text);
}

} // namespace engine

// Apple XML property lists, read into a small value tree. Sprite sheets and particle systems
// are stored in this format.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { None, Dictionary, Array, String, Real, Integer, Boolean, Data, Date };

    Type type() const { return type_; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }
    bool isNumber() const { return type_ == Type::Real || type_ == Type::Integer || type_ == Type::Boolean; }

    // Member of a dictionary; a None value when missing or not a dictionary.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    const std::map<std::string, PlistValue>& dictionary() const { return dictionary_; }
    const std::vector<PlistValue>& array() const { return array_; }

    // Numbers from <real>, <integer>, <true/>, <false/> and numeric strings; `fallback` otherwise.
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // The text of a string, data (still base64) or date; numbers in decimal.
    const std::string& asString() const { return text_; }

    // Parses a whole document; a None value when it is not a property list.
    static PlistValue parse(std::string_view xml);
    static PlistValue parseFile(const std::string& name); // through FileUtils

private:
    friend struct PlistBuilder;
    Type type_ = Type::None;
    std::map<std::string, PlistValue> dictionary_;
    std::vector<PlistValue> array_;
    std::string text_;
    double number_ = 0;
};

} // namespace engine

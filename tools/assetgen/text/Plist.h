// A flat XML property list (one <dict> of numbers and strings), written the way Particle Designer
// writes its files: keys in alphabetical order, integers as <integer>, the rest as <real>.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace assetgen {

struct PlistInteger {
    long value;
};

using PlistValue = std::variant<double, PlistInteger, std::string>;
using PlistDict = std::map<std::string, PlistValue>;

std::string formatPlist(const PlistDict& dict);

} // namespace assetgen

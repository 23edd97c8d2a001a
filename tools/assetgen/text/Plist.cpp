/*
 * Builds the whole property list as one string, in a single pass over the sorted map; keys and
 * string values are escaped on the way in, numbers go through their own formatter.
 */
#include "tools/assetgen/text/Plist.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// Quotes stay as they are, since the result is placed only between tags and never inside an
// attribute.
std::string escapeXml(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string formatReal(double v)
{
    // Whole values print without a decimal point, so 90.0 gives "90"; the 1e9 bound keeps the cast
    // within a 32-bit long. Others keep six significant digits: 0.1234567 gives "0.123457".
    if (v == std::floor(v) && std::fabs(v) < 1e9) return std::to_string(static_cast<long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

} // namespace

std::string formatPlist(const PlistDict& dict)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : dict) {
        out += "\t<key>" + escapeXml(key) + "</key>\n";
        if (const double* d = std::get_if<double>(&value))
            out += "\t<real>" + formatReal(*d) + "</real>\n";
        else if (const PlistInteger* i = std::get_if<PlistInteger>(&value))
            out += "\t<integer>" + std::to_string(i->value) + "</integer>\n";
        else
            out += "\t<string>" + escapeXml(std::get<std::string>(value)) + "</string>\n";
    }
    out += "</dict>\n</plist>\n";
    return out;
}

} // namespace assetgen

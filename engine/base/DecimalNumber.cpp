#include "engine/base/DecimalNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// Whether the text has the form above; strtod alone would also take hex, "inf" and spaces.
bool isDecimal(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t wholeStart = i;
    i = skipDigits(text, i);
    bool digits = i > wholeStart;
    if (i < text.size() && text[i] == '.') {
        std::size_t fractionStart = ++i;
        i = skipDigits(text, i);
        digits = digits || i > fractionStart;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentStart = i;
        i = skipDigits(text, i);
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

} // namespace

bool parseDecimal(std::string_view text, double& out)
{
    if (!isDecimal(text)) return false;
    // The engine never changes the C locale, so the point is '.'.
    std::string copy(text);
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
    // An underflow to zero or a denormal is still the nearest double, as from_chars gives it.
    if (errno == ERANGE && std::fabs(value) > 1) return false;
    out = value;
    return true;
}

} // namespace engine

/*
 * Reads the game's settings from a page address and works out a screen shape for a browser
 * viewport. The query is taken apart pair by pair from the left, and numbers must pass a bounded
 * parse before they are stored. The first bad value ends the reading, with the settings read
 * before it still in the result. The viewport's frame is worked out separately, and a flag tells
 * the caller whether the address named a size.
 */
#include "frontends/web/PageOptions.h"

#include "engine/base/DecimalNumber.h"

#include <algorithm>
#include <cmath>

namespace gillwick {

namespace {

// The same bounds as the command line's: the wall clock must stay within 32-bit seconds.
constexpr double kMaxEpoch = 2147483647.0 - 1e6;
constexpr double kMaxBootSeconds = 1e9;
constexpr double kMaxFrameSide = 16384;

// Leaves `out` alone on failure, so a default stays in place.
bool parseBounded(std::string_view text, double low, double high, double& out)
{
    double value = 0;
    if (!engine::parseDecimal(text, value) || value < low || value > high) return false;
    out = value;
    return true;
}

bool parseSize(std::string_view text, engine::Size& out)
{
    std::size_t x = text.find('x');
    double w = 0, h = 0;
    if (x == std::string_view::npos || !parseBounded(text.substr(0, x), 1, kMaxFrameSide, w) ||
        !parseBounded(text.substr(x + 1), 1, kMaxFrameSide, h))
        return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

} // namespace

PageOptionsResult parsePageOptions(std::string_view query)
{
    PageOptionsResult result;
    PageOptions& o = result.options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        // The test for npos is needed: npos + 1 wraps to 0, which would give the same query again
        // and never end the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        std::size_t eq = pair.find('=');
        // Without an '=' the whole pair is the key and the value is empty.
        std::string_view key = pair.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        double number = 0;
        if (key == "step") {
            if (value == "fixed") {
                o.step = PageOptions::Step::Fixed;
            } else if (value == "driven") {
                o.step = PageOptions::Step::Driven;
            } else if (value == "real") {
                o.step = PageOptions::Step::RealTime;
            } else {
                result.error = "step is fixed, driven or real";
            }
        } else if (key == "clock") {
            if (parseBounded(value, 0, kMaxEpoch, number)) {
                o.clock = number;
            } else {
                result.error = "clock takes epoch seconds from 0 to 2146483647";
            }
        } else if (key == "boot") {
            if (parseBounded(value, 0, kMaxBootSeconds, number)) {
                o.bootClock = number;
            } else {
                result.error = "boot takes seconds from 0 to 1000000000";
            }
        } else if (key == "frame-size") {
            if (!parseSize(value, o.frameSize)) result.error = "frame-size takes WxH, each from 1 to 16384";
            o.frameSizeGiven = true;
        }
        // A key given twice keeps its last value: clock=5&clock=9 gives 9.
        if (!result.error.empty()) return result;
    }
    return result;
}

engine::Size frameForViewport(double width, double height)
{
    constexpr float kWidth = 640;
    const engine::Size fallback{kWidth, 1136};
    // Comparisons are negated so that NaN falls back too. A square viewport counts as landscape.
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0) || width >= height)
        return fallback;
    // A 390 x 844 viewport has a ratio of about 2.164 and gives 640 x 1385; a squat 500 x 600 is
    // raised from 1.2 to 4:3 and gives 640 x 853.
    const double tall = std::clamp(height / width, 4.0 / 3.0, 21.0 / 9.0);
    return {kWidth, static_cast<float>(std::round(kWidth * tall))};
}

} // namespace gillwick

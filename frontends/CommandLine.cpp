/*
 * Turns the program's arguments into one ParseResult, reading them once from left to right. The
 * small parsers at the top each check one piece of text (a number, size, point, tap or drag), and
 * the compound ones are built on parseNumber, so its whole-text and range rules reach every
 * coordinate and time. parseCommandLine matches each option, takes its value and hands it to one
 * of these. The first bad argument ends the reading with a message in `error`, and the options
 * then hold only what came before it.
 */
#include "frontends/CommandLine.h"

#include "frontends/InputLimits.h"

#include "game/ui/hub/ResultOffer.h"

#include "engine/base/DecimalNumber.h"

#include <cmath>
#include <cstdio>

namespace gillwick {

namespace {

// A decimal number, whole text, finite and within [low, high]: "nan", "inf" and hex floats are
// refused, as is anything that would overflow where the number goes.
bool parseNumber(const std::string& text, double& out, double low, double high)
{
    if (text.empty()) return false;
    double value = 0;
    if (!engine::parseDecimal(text, value)) return false;
    // Both bounds are themselves allowed. `out` is written only after this check, so a refused
    // number leaves the caller's value as it was.
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// "--seconds takes seconds from 0 to 1000000"
std::string takes(const char* option, const char* what, double low, double high)
{
    // snprintf cuts a longer message to fit the buffer and still ends it with a null, so a long
    // option text can lose its tail but cannot overrun.
    char text[160];
    std::snprintf(text, sizeof text, "%s takes %s from %.0f to %.0f", option, what, low, high);
    return text;
}

// The one range for every scripted moment, zero included. A caller that needs more than zero, such
// as parseDrag, has to check that itself.
bool parseTime(const std::string& text, double& out)
{
    return parseNumber(text, out, 0, kMaxSeconds);
}

bool parseSize(const std::string& text, engine::Size& out)
{
    // The first 'x' divides the text, and each side must then be a whole number text: "640x480"
    // gives 640 and 480, while "640x480x2" fails on "480x2".
    auto x = text.find('x');
    double w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(text.substr(0, x), w, 1, kMaxFrameSide) ||
        !parseNumber(text.substr(x + 1), h, 1, kMaxFrameSide)) {
        return false;
    }
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// "X,Y": a design point.
bool parsePoint(const std::string& point, engine::Vec2& out)
{
    // Splits at the first comma, so a third coordinate makes the second part unreadable and the
    // point is refused. Coordinates may be negative.
    auto comma = point.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos ||
        !parseNumber(point.substr(0, comma), x, -kMaxDesignCoordinate, kMaxDesignCoordinate) ||
        !parseNumber(point.substr(comma + 1), y, -kMaxDesignCoordinate, kMaxDesignCoordinate)) {
        return false;
    }
    out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// "T" or "T@X,Y"
bool parseTap(const std::string& text, ScriptedTap& out)
{
    auto at = text.find('@');
    // Without an '@', `at` is npos and substr gives the whole text, so a bare "T" takes the same
    // path. `out.at` is then left untouched.
    if (!parseTime(text.substr(0, at), out.seconds)) return false;
    if (at == std::string::npos) return true;
    engine::Vec2 point;
    if (!parsePoint(text.substr(at + 1), point)) return false;
    out.at = point;
    return true;
}

// "T:X1,Y1>X2,Y2@D", D above 0.
bool parseDrag(const std::string& text, ScriptedDrag& out)
{
    const auto colon = text.find(':');
    const auto arrow = text.find('>');
    const auto at = text.find('@');
    if (colon == std::string::npos || arrow == std::string::npos || at == std::string::npos ||
        !(colon < arrow && arrow < at)) {
        return false;
    }
    return parseTime(text.substr(0, colon), out.seconds) &&
           parsePoint(text.substr(colon + 1, arrow - colon - 1), out.from) &&
           parsePoint(text.substr(arrow + 1, at - arrow - 1), out.to) &&
           parseTime(text.substr(at + 1), out.duration) && out.duration > 0;
}

// Splits "a,b,c", keeping "T@X,Y" together: a comma followed by a part with '@' or a plain
// number after a point's x belongs to the point.
std::vector<std::string> splitTaps(const std::string& text)
{
    std::vector<std::string> parts;
    std::string current;
    bool inPoint = false; // after '@' and before the point's comma
    bool pointDone = false;
    for (char c : text) {
        // Each '@' opens a new point whose first comma is kept. So "1,2@30,40,5" gives "1",
        // "2@30,40" and "5".
        if (c == '@') {
            inPoint = true;
            pointDone = false;
        }
        if (c == ',') {
            if (inPoint && !pointDone) {
                pointDone = true;
                current.push_back(c);
                continue;
            }
            parts.push_back(current);
            current.clear();
            inPoint = false;
            continue;
        }
        current.push_back(c);
    }
    // A trailing comma adds no part, but an empty part in the middle, as in "1,,2", is kept and
    // then refused by the time parser.
    if (!current.empty()) parts.push_back(current);
    return parts;
}

} // namespace

// Returns a string literal, so the caller must not free it. Nothing ties the text to the parser: a
// new option has to be added both here and in parseCommandLine.
const char* usageText()
{
    return "usage:\n"
           "  gillwick [--frame-size WxH] [--assets DIR] [--data-dir DIR]\n"
           "  gillwick --headless [--seconds S] [--tap T[@X,Y][,...]] [--back T[,...]] [--autoplay]\n"
           "           [--background T[,...]]\n"
           "           [--clock EPOCH] [--boot-clock S] [--frame-size WxH] [--data-dir DIR] [--assets DIR]\n"
           "           [--drag T:X1,Y1>X2,Y2@D]... [--trace FILE] [--replay TRACE] [--screenshot "
           "T:FILE.png]\n"
           "           [--offer TYPE]\n"
           "  gillwick record show [--data-dir DIR] [--raw]\n";
}

// `args` starts with the first real argument, not the program's name. "record show" is recognised
// only as the first two.
ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    Options& o = result.options;
    std::size_t i = 0;
    if (args.size() >= 2 && args[0] == "record" && args[1] == "show") {
        o.mode = Options::Mode::RecordShow;
        i = 2;
    }
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop's own step then goes past it. `arg` still refers
        // to the option. When nothing follows, it returns false, and the || in the callers keeps
        // the parsers from running on an empty `v`.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.mode = Options::Mode::Help;
        } else if (arg == "--headless") {
            // Only the window mode gives way to headless, so "--help --headless" still shows help
            // and "record show" keeps its mode.
            if (o.mode == Options::Mode::Window) o.mode = Options::Mode::Headless;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--raw") {
            o.raw = true;
        } else if (arg == "--seconds") {
            if (!value(v) || !parseTime(v, o.seconds))
                return fail(takes("--seconds", "seconds", 0, kMaxSeconds));
        } else if (arg == "--frame-size") {
            if (!value(v) || !parseSize(v, o.frameSize))
                return fail(takes("--frame-size", "WxH, each", 1, kMaxFrameSide));
        } else if (arg == "--clock") {
            double epoch = 0;
            if (!value(v) || !parseNumber(v, epoch, 0, kMaxEpoch))
                return fail(takes("--clock", "epoch seconds", 0, kMaxEpoch));
            o.clock = epoch;
        } else if (arg == "--boot-clock") {
            double boot = 0;
            if (!value(v) || !parseNumber(v, boot, 0, kMaxBootSeconds))
                return fail(takes("--boot-clock", "seconds", 0, kMaxBootSeconds));
            o.bootClock = boot;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir takes a folder");
        } else if (arg == "--assets") {
            if (!value(o.assetDir)) return fail("--assets takes a folder");
        } else if (arg == "--trace") {
            if (!value(o.traceFile)) return fail("--trace takes a file");
        } else if (arg == "--replay") {
            if (!value(o.replayFile) || o.replayFile.empty()) return fail("--replay takes a trace file");
        } else if (arg == "--offer") {
            // The lookup answers with a negative number for a name it does not know, so the
            // assignment and the check share one condition.
            if (!value(v) || (o.offer = resultTypeFromName(v.c_str())) < 0)
                return fail("--offer takes a result type: Gift1, Gift2, Draw1, Draw2, Video1, Video2, Rate, "
                            "Facebook, Share or Artwork");
        } else if (arg == "--tap") {
            if (!value(v)) return fail("--tap takes T[@X,Y][,...]");
            // Taps are appended in the order given, and a repeated --tap adds to the earlier ones.
            // Drags, back presses, backgrounds and screenshots gather the same way.
            for (const auto& part : splitTaps(v)) {
                ScriptedTap tap{};
                if (!parseTap(part, tap)) return fail("bad --tap: " + part);
                o.taps.push_back(tap);
            }
        } else if (arg == "--drag") {
            ScriptedDrag drag{};
            if (!value(v) || !parseDrag(v, drag))
                return fail("--drag takes T:X1,Y1>X2,Y2@D, a finger from X1,Y1 at second T to X2,Y2 over D "
                            "seconds (D above 0)");
            o.drags.push_back(drag);
        } else if (arg == "--back") {
            if (!value(v)) return fail("--back takes T[,...]");
            // The tap splitter serves plain times too. A part with a point, such as "3@1,2", stays
            // whole and is then refused as a time.
            for (const auto& part : splitTaps(v)) {
                double t = 0;
                if (!parseTime(part, t)) return fail("bad --back: " + part);
                o.backPresses.push_back(t);
            }
        } else if (arg == "--background") {
            if (!value(v)) return fail("--background takes T[,...]");
            for (const auto& part : splitTaps(v)) {
                double t = 0;
                if (!parseTime(part, t)) return fail("bad --background: " + part);
                o.backgrounds.push_back(t);
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return fail("--screenshot takes T:FILE.png");
            auto colon = v.find(':');
            Screenshot shot{};
            // Only the first colon divides time from path, so later ones stay in the file name:
            // "2:a:b.png" is second 2 and "a:b.png". The last test refuses an empty path, as in
            // "2:".
            if (colon == std::string::npos || !parseTime(v.substr(0, colon), shot.seconds) ||
                colon + 1 >= v.size()) {
                return fail("--screenshot takes T:FILE.png");
            }
            shot.path = v.substr(colon + 1);
            o.screenshots.push_back(shot);
        } else {
            return fail("unknown argument: " + arg);
        }
    }
    return result;
}

} // namespace gillwick

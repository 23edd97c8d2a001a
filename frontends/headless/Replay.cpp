/*
 * Turns a trace, one JSON object a line, into a script of inputs that can be played again. The
 * path form loads the file as text and hands it to the stream form, which sorts the lines by their
 * event. Each input goes into the list of its kind and also marks its place in a shared order
 * list, and the two must grow together for the player to match them up. Numbers are checked for
 * type and range before they are stored. Events it has no use for are skipped, while the first bad
 * line ends the reading with its path and line number.
 */
#include "frontends/headless/Replay.h"

#include "frontends/InputLimits.h"

#include "game/ui/hub/ResultOffer.h"

#include "engine/io/FileUtils.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>
#include <nlohmann/json.hpp>

namespace gillwick {

namespace {

using nlohmann::json;

// A frame past this is no frame of a run anyone recorded (about 190 days at 60 frames a second).
constexpr double kMaxFrame = 1e9;
// Turns the frame limit into a limit for drags, which are timed in seconds: 1e9 frames are about
// 16.7 million seconds.
constexpr double kFrameSeconds = 1.0 / 60;

// False when the key is missing or holds another type, and then `out` is left as it was.
bool finiteNumber(const json& line, const char* key, double& out)
{
    auto it = line.find(key);
    if (it == line.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

// An optional number: absent is fine, present must be finite and within [low, high].
bool optionalNumber(const json& line, const char* key, double low, double high, std::optional<double>& out)
{
    // A key that is there with null counts as present, and so fails the number check below.
    if (!line.contains(key)) return true;
    double value = 0;
    if (!finiteNumber(line, key, value) || value < low || value > high) return false;
    out = value;
    return true;
}

// Whether `key` holds the string `text` (json::value would throw on another type).
bool isString(const json& line, const char* key, const char* text)
{
    // The type is tested before get_ref, which throws on a mismatch, so the order of these
    // conditions matters.
    auto it = line.find(key);
    return it != line.end() && it->is_string() && it->get_ref<const std::string&>() == text;
}

bool frameOf(const json& line, std::uint64_t& frame)
{
    double value = 0;
    if (!finiteNumber(line, "frame", value) || value < 0 || value > kMaxFrame || value != std::floor(value)) {
        return false;
    }
    frame = static_cast<std::uint64_t>(value);
    return true;
}

} // namespace

bool readReplay(const std::string& path, ReplayScript& out, std::string& error)
{
    // As the store is read: without blocking, and only a regular file (a FIFO no one writes would
    // hold the game in open() for ever).
    std::string text;
    // The result is 0 or an errno value; EINVAL gets wording of its own because the system's text
    // for it would not tell the user what is wrong with the file.
    if (int failed = engine::FileUtils::readRegularFile(path, text); failed != 0) {
        error = "cannot read the trace " + path + " (" +
                (failed == EINVAL ? std::string("not a regular file") : std::string(std::strerror(failed))) + ")";
        return false;
    }
    std::istringstream in(std::move(text));
    return readReplay(in, path, out, error);
}

bool readReplay(std::istream& in, const std::string& path, ReplayScript& out, std::string& error)
{
    // Drops whatever an earlier read left. After a failure the script holds the lines before the
    // bad one, so callers must go by the return value.
    out = {};
    int number = 0;
    std::size_t returned = 0; // trips whose return the trace has shown
    for (std::string text; std::getline(in, text);) {
        // Counted before empty lines are skipped, so that the number in an error is the line's
        // place in the file.
        ++number;
        if (text.empty()) continue;
        // With exceptions turned off, malformed text gives a discarded value. That is not an
        // object either, so one check catches both cases.
        json line = json::parse(text, nullptr, false);
        if (!line.is_object()) {
            error = path + ":" + std::to_string(number) + ": not a trace line";
            return false;
        }
        // json::value throws when the field is there with another type: read it by hand.
        const auto eventField = line.find("event");
        // A missing event, or one that is not a string, becomes empty, matches no branch below and
        // is skipped.
        const std::string event =
            eventField != line.end() && eventField->is_string() ? eventField->get<std::string>() : "";
        // Returns false so that a branch can fail in one statement. The message reads like "a tap
        // without a point" after the path and line number.
        auto bad = [&](const char* what) {
            error = path + ":" + std::to_string(number) + ": a " + event + " without " + what;
            return false;
        };
        if (event == "launch") {
            // The same bounds as the command line's: a clock past them would overflow the game's
            // 32-bit seconds.
            if (!optionalNumber(line, "clock", 0, kMaxEpoch, out.clock)) return bad("a clock in range");
            if (!optionalNumber(line, "bootClock", 0, kMaxBootSeconds, out.bootClock)) {
                return bad("a boot clock in range");
            }
            // A launch without an offer is traced with null, which is no string and leaves the
            // offer unset.
            if (auto offer = line.find("offer"); offer != line.end() && offer->is_string()) {
                const int type = resultTypeFromName(offer->get<std::string>().c_str());
                if (type < 0) return bad("a result type");
                out.offer = type;
            }
            if (auto size = line.find("frameSize"); size != line.end()) {
                // The shape is tested before the elements are indexed. Anything but a pair of
                // numbers becomes 0 x 0 and fails the range check that follows.
                const bool pair =
                    size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number();
                const double w = pair ? (*size)[0].get<double>() : 0, h = pair ? (*size)[1].get<double>() : 0;
                // Written as what must hold and then negated, so that a value that is not a number
                // would be refused too.
                if (!(w >= 1 && h >= 1 && w <= kMaxFrameSide && h <= kMaxFrameSide)) {
                    return bad("a frame size in range");
                }
                out.frameSize = engine::Size(static_cast<float>(w), static_cast<float>(h));
            }
        } else if (event == "tap") {
            ReplayScript::Tap tap{};
            double x = 0, y = 0;
            if (!frameOf(line, tap.frame)) return bad("a frame number");
            // Checked as doubles, before the narrowing to float below.
            if (!finiteNumber(line, "x", x) || !finiteNumber(line, "y", y) ||
                std::fabs(x) > kMaxDesignCoordinate || std::fabs(y) > kMaxDesignCoordinate) {
                return bad("a point");
            }
            tap.at = {static_cast<float>(x), static_cast<float>(y)};
            out.taps.push_back(tap);
            out.order.push_back(ReplayScript::Input::Tap);
        } else if (event == "drag") {
            ReplayScript::Drag drag{};
            double x = 0, y = 0, toX = 0, toY = 0;
            std::uint64_t frame = 0;
            if (!frameOf(line, frame)) return bad("a frame number");
            // A drag is placed by the time it began, not by its frame, though its line must still
            // have a valid frame number.
            if (!finiteNumber(line, "at", drag.seconds) || drag.seconds < 0 ||
                drag.seconds > kMaxFrame * kFrameSeconds || !finiteNumber(line, "seconds", drag.duration) ||
                drag.duration < 0 || drag.duration > kMaxFrame * kFrameSeconds) {
                return bad("its times");
            }
            if (!finiteNumber(line, "x", x) || !finiteNumber(line, "y", y) ||
                !finiteNumber(line, "toX", toX) || !finiteNumber(line, "toY", toY) ||
                std::fabs(x) > kMaxDesignCoordinate || std::fabs(y) > kMaxDesignCoordinate ||
                std::fabs(toX) > kMaxDesignCoordinate || std::fabs(toY) > kMaxDesignCoordinate) {
                return bad("its points");
            }
            drag.from = {static_cast<float>(x), static_cast<float>(y)};
            drag.to = {static_cast<float>(toX), static_cast<float>(toY)};
            out.drags.push_back(drag);
            out.order.push_back(ReplayScript::Input::Drag);
        } else if (event == "back") {
            std::uint64_t frame = 0;
            if (!frameOf(line, frame)) return bad("a frame number");
            out.backPresses.push_back(frame);
            out.order.push_back(ReplayScript::Input::Back);
        } else if (event == "scripted" && isString(line, "what", "background")) {
            std::uint64_t frame = 0;
            if (!frameOf(line, frame)) return bad("a frame number");
            out.backgrounds.push_back(frame);
            out.order.push_back(ReplayScript::Input::Background);
        } else if (event == "foreground" && returned < out.backgrounds.size()) {
            // Counts only while a trip is waiting for its return, so a foreground event with no
            // departure before it is ignored. No frame is read: the return belongs to the frame
            // after the departure.
            ++returned;
            out.order.push_back(ReplayScript::Input::Foreground);
        }
    }
    // Adds a return for each trip still open: three departures and two returns in the trace give
    // one more here, so the counts are equal.
    for (; returned < out.backgrounds.size(); ++returned)
        out.order.push_back(ReplayScript::Input::Foreground);
    // The loop ends alike at the end of the input and on a read error; only bad() tells them
    // apart.
    if (in.bad()) {
        error = "cannot read the trace " + path;
        return false;
    }
    return true;
}

} // namespace gillwick

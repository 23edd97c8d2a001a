// The command line of the gillwick binary.
#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace gillwick {

struct ScriptedTap {
    double seconds;
    std::optional<engine::Vec2> at; // design point; the screen's centre when absent
};

// One finger from `from` at `seconds` to `to`, `duration` seconds later (design points).
struct ScriptedDrag {
    double seconds;
    engine::Vec2 from, to;
    double duration;
};

struct Screenshot {
    double seconds;
    std::string path;
};

struct Options {
    enum class Mode { Window, Headless, RecordShow, Help } mode = Mode::Window;
    double seconds = 10;
    engine::Size frameSize{640, 1136};
    std::optional<double> clock;     // wall clock at launch (epoch seconds)
    std::optional<double> bootClock; // boot clock at launch (seconds)
    std::string dataDir;             // empty: the default data folder
    std::string assetDir;            // empty: "assets" beside the binary
    std::string traceFile;
    std::string replayFile; // a trace whose clocks, taps and back presses are played again
    std::vector<ScriptedTap> taps;
    std::vector<ScriptedDrag> drags; // --drag, as often as it is given
    std::vector<double> backPresses;
    std::vector<double> backgrounds; // the application goes to the background, back a frame later
    std::vector<Screenshot> screenshots;
    bool autoplay = false;
    int offer = -1;   // --offer: the result type every result screen shows, -1 for the rules' choice
    bool raw = false; // record show --raw
};

struct ParseResult {
    Options options;
    std::string error; // empty when the line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

} // namespace gillwick

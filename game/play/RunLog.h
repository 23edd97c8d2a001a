// What each ended run came to, for the headless runner's summary and its line per run. The play
// scene adds a run when it ends; the log lives as long as the process.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace gillwick {

struct EndedRun {
    int score = 0;
    int laps = 0;
    int coins = 0;
    int jumps = 0;
    int boosterCapsules = 0;
    const char* cause = ""; // "caught" or "colour"
};

class RunLog {
public:
    // Told of every run as it is added; `number` counts from 1.
    using Listener = std::function<void(const EndedRun& run, std::size_t number)>;

    static RunLog& getInstance();

    void add(const EndedRun& run);
    const std::vector<EndedRun>& runs() const { return runs_; }
    void setListener(Listener listener) { listener_ = std::move(listener); }
    void clear() { runs_.clear(); }

private:
    RunLog() = default;
    std::vector<EndedRun> runs_;
    Listener listener_;
};

} // namespace gillwick

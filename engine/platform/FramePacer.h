// Paces a frame loop at a fixed interval, whatever the display's refresh rate: it says how long
// to wait before the next frame and what time step that frame covers. A loop that falls far
// behind (a stall, a debugger) starts afresh instead of racing to catch up.
//
// A loop that cannot wait (a browser calls it once a display refresh) asks takesDisplayCall()
// instead: the game counts some things per frame, so a 120 Hz display must not run it twice as
// fast.
#pragma once

#include <optional>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double interval = 1.0 / 60) : interval_(interval) {}

    void setInterval(double seconds)
    {
        if (seconds > 0) interval_ = seconds;
    }
    double interval() const { return interval_; }

    // Seconds to wait at time `now` before the next frame may start (0: start it now).
    double waitBefore(double now) const;
    // A frame starts at `now`: returns its time step, at most kMaxStep.
    double beginFrame(double now);
    // For a loop called once a display refresh: whether the call at `now` runs a frame (then
    // beginFrame). A display about as fast as the interval or slower runs every call; a faster
    // one runs, for each deadline, the call nearest before it or the first after.
    bool takesDisplayCall(double now);
    // Forget the past (after the loop was paused).
    void reset()
    {
        started_ = false;
        lastCall_.reset();
    }

    static constexpr double kMaxStep = 0.1;

private:
    double interval_;
    double nextDeadline_ = 0;
    double lastFrame_ = 0;
    bool started_ = false;
    std::optional<double> lastCall_;
    double refresh_ = 0; // the display's refresh interval, averaged; 0 until measured
};

} // namespace engine

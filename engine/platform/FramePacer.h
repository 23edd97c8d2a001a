// Paces a frame loop at a fixed interval, whatever the display's refresh rate: it says how long
// to wait before the next frame and what time step that frame covers. A loop that falls far
// behind (a stall, a debugger) starts afresh instead of racing to catch up.
#pragma once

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
    // Forget the past (after the loop was paused).
    void reset() { started_ = false; }

    static constexpr double kMaxStep = 0.1;

private:
    double interval_;
    double nextDeadline_ = 0;
    double lastFrame_ = 0;
    bool started_ = false;
};

} // namespace engine

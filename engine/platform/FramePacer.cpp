#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {
// Refresh gaps are averaged over about this many calls.
constexpr double kRefreshAveraging = 8;
// A display whose refresh is at least this share of the interval (66 Hz and slower for 60 frames
// a second) counts as about as fast: every call is a frame.
constexpr double kSlowDisplay = 0.9;
} // namespace

double FramePacer::waitBefore(double now) const
{
    if (!started_) return 0;
    return std::max(0.0, nextDeadline_ - now);
}

bool FramePacer::takesDisplayCall(double now)
{
    if (lastCall_) {
        // A stall is counted as two intervals, so one does not make a fast display look slow.
        double gap = std::clamp(now - *lastCall_, 0.0, 2 * interval_);
        refresh_ = refresh_ > 0 ? refresh_ + (gap - refresh_) / kRefreshAveraging : gap;
    }
    lastCall_ = now;
    // A 60 Hz display's own drift and jitter would otherwise cost a frame now and then.
    if (!started_ || refresh_ == 0 || refresh_ > kSlowDisplay * interval_) return true;
    return waitBefore(now) < refresh_ / 2;
}

double FramePacer::beginFrame(double now)
{
    if (!started_) {
        started_ = true;
        lastFrame_ = now;
        nextDeadline_ = now + interval_;
        return interval_;
    }
    double step = std::clamp(now - lastFrame_, 0.0, kMaxStep);
    lastFrame_ = now;
    // Deadlines advance by whole intervals so the rate holds on average; far behind, start over.
    nextDeadline_ += interval_;
    if (nextDeadline_ < now - interval_) nextDeadline_ = now + interval_;
    return step;
}

} // namespace engine

#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::waitBefore(double now) const
{
    if (!started_) return 0;
    return std::max(0.0, nextDeadline_ - now);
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

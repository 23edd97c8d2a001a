#include "engine/platform/Clock.h"

#include <ctime>

namespace engine {

namespace {
SystemClock systemClock;
Clock* installed = nullptr;

double secondsOf(clockid_t id)
{
    timespec ts{};
    // A clock that cannot be read gives 0.
    if (clock_gettime(id, &ts) != 0) return 0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
} // namespace

Clock& Clock::get() { return installed ? *installed : systemClock; }

void Clock::install(Clock* clock) { installed = clock; }

double SystemClock::wallSeconds() const { return secondsOf(CLOCK_REALTIME); }

double SystemClock::bootSeconds() const
{
#ifdef CLOCK_BOOTTIME
    // Refused where the system has no such clock (the browser's runtime declares it, then says
    // EINVAL): the monotonic clock counts on there, from the page's start.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#endif
    return secondsOf(CLOCK_MONOTONIC);
}

} // namespace engine

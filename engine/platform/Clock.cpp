/*
 * Reads the system clocks and holds the process-wide choice of clock; a null pointer stands for
 * the built-in one.
 */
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
    // On Linux this one also counts time spent suspended, which CLOCK_MONOTONIC leaves out.
    return secondsOf(CLOCK_BOOTTIME);
#else
    return secondsOf(CLOCK_MONOTONIC);
#endif
}

} // namespace engine

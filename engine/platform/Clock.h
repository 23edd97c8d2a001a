// The two clocks the game reads: the wall clock (seconds since the epoch) and the boot clock
// (seconds since the device started). One process-wide instance, replaceable so that a headless
// run or a test controls time exactly.
#pragma once

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double wallSeconds() const = 0;
    virtual double bootSeconds() const = 0;

    // The clock in use; the system clock until another is installed.
    static Clock& get();
    // Installs `clock` (not owned; it must outlive its use). Null restores the system clock.
    static void install(Clock* clock);
};

// The operating system's clocks.
class SystemClock final : public Clock {
public:
    double wallSeconds() const override;
    double bootSeconds() const override;
};

// A clock that moves only when told: headless runs advance it with simulated time.
class ManualClock final : public Clock {
public:
    ManualClock(double wall = 0, double boot = 0) : wall_(wall), boot_(boot) {}
    double wallSeconds() const override { return wall_; }
    double bootSeconds() const override { return boot_; }

    void advance(double seconds)
    {
        wall_ += seconds;
        boot_ += seconds;
    }
    void setWall(double seconds) { wall_ = seconds; }
    void setBoot(double seconds) { boot_ = seconds; }

private:
    double wall_;
    double boot_;
};

} // namespace engine

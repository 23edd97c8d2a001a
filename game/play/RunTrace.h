// The run's events in the trace (engine::Trace), for tests and tools that follow a run: the state
// changes, jumps and landings, crashes and what absorbed them, coins, capsules, boosters, trap
// placements, laps, Zirur's moods and the ending. While the trace is off every call returns at once
// and builds nothing, so the run's frames stay free of allocations.
#pragma once

namespace gillwick {

class ObstacleLayer;

class RunTrace {
public:
    static void state(int gameState);
    static void jump(int lap, float fishDegrees);
    static void land(int lap, float fishDegrees);
    static void crash(int lap, float fishDegrees);
    // A crash the shield took.
    static void shield(int lap, float fishDegrees);
    // A trap broken under fever.
    static void smash(int lap, float fishDegrees);
    static void coin(int coins);
    // The capsule taken: its booster type, or -1 for an empty one.
    static void capsule(int boosterType, int lap);
    static void booster(bool started, int boosterType);
    // Every obstacle of the lap's pattern: its track degrees and kind.
    static void traps(int lap, const ObstacleLayer& obstacles);
    static void lap(int lap, int score);
    static void zirur(int state);
    // `cause` is "caught" or "colour".
    static void died(const char* cause, int lap, int score, bool inAir);
};

} // namespace gillwick

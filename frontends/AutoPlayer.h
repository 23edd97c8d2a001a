// The built-in player (--autoplay). Each frame it looks at the run through its read-only view and
// decides whether to tap, as a player would: the title to start, just before a trap to jump it,
// never so as to leap over the capsule, and once a run is over the result screen's gift or draw
// when one is offered (a few at most per result screen), else the replay button, closing a
// best-score popup with its play button first. Screens over the game it steps through (the
// tutorial's pages, the gift box and its OK, the machine's draw and then play with the drawn skin,
// a hidden skin's popup), and a run paused by a trip to the background it resumes. It changes
// nothing itself: its taps go to the game through the same input path as a finger's.
//
// Like a player, it is not perfectly on time: each jump comes a little early or late (a spread of
// about 35 ms, from a generator of its own, so the game's randomness is untouched). Early laps
// forgive that; fast ones with doubled traps do not, so its runs end, most of them well past lap 10.
#pragma once

#include "engine/base/Geometry.h"
#include "frontends/MetaTour.h"
#include "frontends/SkinTour.h"

#include <cstdint>
#include <optional>

namespace gillwick {

class RunView;

class AutoPlayer {
public:
    // Where to tap now (a design point), if anywhere. `now` is the time in seconds; `centre` the
    // middle of the visible screen.
    std::optional<engine::Vec2> decide(const RunView& run, double now, engine::Vec2 centre);
    // The same, with now and then a visit to the meta screens or the skin selection, which may press
    // the back key or drag.
    std::optional<AutoMove> decideMove(const RunView& run, double now, engine::Vec2 centre);

    // The running play scene's view; null while none runs (or a transition is under way).
    static const RunView* findRun();

    // A perfect player (no timing error), for tests of the aim itself.
    void setTimingSpread(double seconds) { spread_ = seconds; }

    // How far (degrees) the fish runs in `seconds` from `speed`, its burst decaying per frame to
    // `lapSpeed` or its pace growing towards it, as the run's speed model does.
    static float distanceIn(float seconds, float speed, float lapSpeed);

private:
    bool shouldJump(const RunView& run);
    double nextTimingError();

    MetaTour tour_;
    SkinTour skins_;
    double lastMenuTap_ = -1e9;
    // The button of a screen over the game, and since when it has been there.
    engine::Vec2 screenPoint_;
    std::optional<double> screenPointSeen_;
    int offersTaken_ = 0; // on the result screen now
    double spread_ = 0.035;
    std::uint64_t random_ = 0x9E3779B97F4A7C15ULL;
    // The traps being aimed at, and how late this jump will be.
    float aimedAt_ = -1;
    int aimedLap_ = -1;
    double timingError_ = 0;
};

} // namespace gillwick

// The built-in player's visits to the meta screens, so that long autoplayed sessions use them too.
// Now and then on the title it opens the achievement pages, swipes to the next page on every other
// visit and taps a slot, unlocked or locked by turns; when that opened a poster it taps the poster
// bare and back, and chooses it as the title poster. Now and then on the result screen, once the offers are
// taken, it opens the options and, in turn, watches the credits roll and taps their hidden fish, flips both
// switches there and back, or opens the tutorial again. It leaves as a player would, with the back key, one
// press a second until no meta screen is open.
//
// Like the rest of the built-in player it only looks at the run and says what to press.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <optional>

namespace gillwick {

class RunView;

// One press of the built-in player: a tap at a design point, the back key, or a finger dragged from
// `at` to `to` over `seconds`.
struct AutoMove {
    enum class Kind { Tap, Back, Drag };
    Kind kind = Kind::Tap;
    engine::Vec2 at;
    engine::Vec2 to;
    double seconds = 0;

    static AutoMove tap(engine::Vec2 at) { return {Kind::Tap, at, at, 0}; }
    static AutoMove back() { return {Kind::Back, {}, {}, 0}; }
    static AutoMove drag(engine::Vec2 from, engine::Vec2 to, double seconds)
    {
        return {Kind::Drag, from, to, seconds};
    }
};

class MetaTour {
public:
    // Visits come on every `kEvery`-th title (from the second) and result screen (from the third).
    static constexpr int kEvery = 3;
    // A step waits this long after the press before it, so each screen is seen a moment.
    static constexpr double kOpenSeconds = 1.0;
    static constexpr double kLookSeconds = 2.0;
    static constexpr double kTapSeconds = 1.0;
    static constexpr double kSwitchSeconds = 0.5;
    static constexpr double kSwipeSeconds = 0.3;
    // The credits' fish shows when the roll stops, some 25 s in.
    static constexpr double kFishPatience = 30;
    static constexpr double kBackInterval = 1.0;
    static constexpr int kMaxBacks = 4;

    // The press a visit makes now, if any. `resultReady`: the result screen's offers are done and
    // its buttons have landed, so a visit there may start.
    std::optional<AutoMove> next(const RunView& run, double now, bool resultReady);
    // A visit is under way: the player makes no other press meanwhile.
    bool isVisiting() const { return visiting_; }

private:
    // One step of a visit: press `target` (a MetaTarget) once it can be pressed, a drag from it to
    // `to` when that is set, then wait `pause`. A target that cannot be pressed within `patience`
    // seconds is passed over; the last step of a plan is always the way out.
    struct Step {
        int target = -1;
        double pause = 0;
        double patience = 0;
        int to = -1;
    };
    static constexpr std::size_t kMaxSteps = 8;

    void plan(bool onTitle, int visit);
    void add(int target, double pause, double patience = 0, int to = -1);
    std::optional<AutoMove> leave(const RunView& run, double now);

    std::array<Step, kMaxSteps> steps_{};
    std::size_t stepCount_ = 0;
    std::size_t step_ = 0;
    bool visiting_ = false;
    bool leaving_ = false;
    bool visited_ = false; // this screen had its visit
    int lastState_ = -1;
    int titles_ = 0;
    int results_ = 0;
    int titleVisits_ = 0;
    int resultVisits_ = 0;
    int backs_ = 0;
    double since_ = 0;   // when the step began waiting for its target
    double readyAt_ = 0; // when the next step may press
};

} // namespace gillwick

// The built-in player's visits to the meta screens, so that long autoplayed sessions use them too:
// now and then on the title it opens the achievement pages and taps a slot (a poster, or a
// locked achievement's explanation), and now and then on the result screen, once the offers are
// taken, it opens the options and the credits from them. It leaves as a player would, with the back
// key, one press a second until no meta screen is open.
//
// Like the rest of the built-in player it only looks at the run and says what to press.
#pragma once

#include "engine/base/Geometry.h"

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
    static constexpr double kOpenSeconds = 1.0;
    static constexpr double kTitleLookSeconds = 2.0;
    static constexpr double kResultLookSeconds = 3.0;
    static constexpr double kBackInterval = 1.0;
    static constexpr int kMaxBacks = 4;

    // The press a visit makes now, if any. `resultReady`: the result screen's offers are done and
    // its buttons have landed, so a visit there may start.
    std::optional<AutoMove> next(const RunView& run, double now, bool resultReady);
    // A visit is under way: the player makes no other press meanwhile.
    bool isVisiting() const { return step_ != Step::Idle; }

private:
    enum class Step { Idle, Opened, Looking, Leaving };
    std::optional<AutoMove> tapAt(engine::Vec2 at, Step next, double now);

    Step step_ = Step::Idle;
    bool onTitle_ = false;
    bool visited_ = false; // this screen had its visit
    int lastState_ = -1;
    int titles_ = 0;
    int results_ = 0;
    int backs_ = 0;
    double since_ = 0;
};

} // namespace gillwick

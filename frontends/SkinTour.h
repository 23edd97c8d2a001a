// The built-in player's visits to the skin selection, so that long autoplayed sessions scroll its
// strip and change skins: now and then on the title it opens the selection, drags the strip by hand
// to an item it can choose (an owned skin or the random entry) other than the one it wears, and
// chooses it, which plays the next scene in that skin. Its drags keep an even pace below the fling
// speed, so the strip stops where the finger leaves it; should it stop on an item it cannot
// choose, it drags again, a few times at most, and else leaves with the back key.
//
// Like the rest of the built-in player it only looks at the run and says what to press.
#pragma once

#include "frontends/MetaTour.h"

#include <cstdint>
#include <optional>

namespace gillwick {

class RunView;

class SkinTour {
public:
    // Visits come on every `kEvery`-th title, from the third.
    static constexpr int kEvery = 3;
    static constexpr double kSettleSeconds = 0.6;
    // Points a frame: under the 20 of a last step that flings.
    static constexpr float kDragStep = 18;
    static constexpr int kMaxDrags = 4;
    static constexpr int kMaxBacks = 3;

    std::optional<AutoMove> next(const RunView& run, double now);
    // A visit is under way: the player makes no other press meanwhile.
    bool isVisiting() const { return step_ != Step::Idle; }
    // The item the visit is heading for, -1 before it has chosen one.
    int target() const { return target_; }

private:
    enum class Step { Idle, Settling, Chosen, Leaving };
    int pickTarget(const RunView& run, int current);

    Step step_ = Step::Idle;
    int lastState_ = -1;
    int titles_ = 0;
    bool visited_ = false;
    int target_ = -1;
    int drags_ = 0;
    int backs_ = 0;
    double since_ = 0;
    std::uint64_t random_ = 0x2545F4914F6CDD1DULL;
};

} // namespace gillwick

/*
 * A small state machine, polled through next(), that takes a visit from the opening tap through
 * Settling, where the strip is dragged towards target_, to either Chosen or Leaving. Each call
 * gives at most one move and reads the outcome of the last one from the run on later calls.
 * Leaving the title state drops the visit from any step.
 */
#include "frontends/SkinTour.h"

#include "game/play/PlayScene.h"
#include "game/play/RunView.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gillwick {

namespace {
constexpr double kFrame = 1.0 / 60;
} // namespace

int SkinTour::pickTarget(const RunView& run, int current)
{
    std::array<int, ZovuvuSelectionLayer::kItemCount> choosable{};
    int count = 0;
    for (int item = 0; item < ZovuvuSelectionLayer::kItemCount; ++item) {
        if (item != current && run.isSkinItemChoosable(item)) choosable[static_cast<std::size_t>(count++)] = item;
    }
    // Returning the worn item makes it the target, so the visit counts as arrived without a drag.
    if (count == 0) return current;
    // A 64-bit LCG of its own (Knuth's constants): the game's generator is left alone.
    random_ = random_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The high bits are used because the low bits of such a generator repeat after short periods.
    return choosable[static_cast<std::size_t>((random_ >> 33) % static_cast<std::uint64_t>(count))];
}

std::optional<AutoMove> SkinTour::next(const RunView& run, double now)
{
    const int state = run.getGameState();
    if (state != lastState_) {
        lastState_ = state;
        visited_ = false;
        if (state == kStateTitle) ++titles_;
        if (state != kStateTitle) step_ = Step::Idle; // the scene moved on: the visit is over
    }
    const int item = run.getSkinSelectionItem();
    engine::Vec2 at;
    switch (step_) {
    case Step::Idle:
        if (visited_ || state != kStateTitle || titles_ % kEvery != 0 || !run.isWaitingForTitleTap() ||
            !run.getSkinPoint(kSkinButton, at))
            return std::nullopt;
        visited_ = true;
        target_ = -1;
        drags_ = backs_ = 0;
        step_ = Step::Settling;
        since_ = now;
        return AutoMove::tap(at);
    case Step::Settling: {
        if (now - since_ < kSettleSeconds || run.isSkinStripMoving()) return std::nullopt;
        if (item < 0) { // it never opened
            step_ = Step::Idle;
            return std::nullopt;
        }
        if (target_ < 0) target_ = pickTarget(run, item);
        // Once four drags are spent, any choosable item will do, even if it is not the target.
        const bool arrived = item == target_ || (drags_ >= kMaxDrags && run.isSkinItemChoosable(item));
        if (arrived && run.getSkinPoint(kSkinSelectButton, at)) {
            step_ = Step::Chosen;
            return AutoMove::tap(at);
        }
        engine::Vec2 centre;
        if (drags_ >= kMaxDrags || !run.getSkinPoint(kSkinStripCentre, centre)) {
            step_ = Step::Leaving;
            since_ = now;
            return AutoMove::back();
        }
        ++drags_;
        // The strip follows the finger: items to the right come in as it goes left.
        const float dx = static_cast<float>(item - target_) * ZovuvuSelectionLayer::kItemSpacing;
        // A distance of 100 points takes ceil(100 / 18) = 6 frames, or 0.1 s, at about 16.7 points
        // a frame. The minimum of one frame keeps the duration above zero when dx is 0.
        const double frames = std::max(1.0, std::ceil(static_cast<double>(std::fabs(dx) / kDragStep)));
        const double seconds = frames * kFrame;
        // Set to the end of the drag, so the settling time starts when the finger lifts.
        since_ = now + seconds;
        return AutoMove::drag(centre, centre + engine::Vec2(dx, 0), seconds);
    }
    case Step::Chosen:
        // The choice replays the scene: its new title, with the screen closed, is the next title.
        if (item >= 0) return std::nullopt;
        step_ = Step::Idle;
        // Counted here because the state may stay at title throughout; had it changed, the visit
        // would have ended above, so no title counts twice.
        ++titles_;
        return std::nullopt;
    case Step::Leaving:
        if (item < 0) {
            step_ = Step::Idle;
            return std::nullopt;
        }
        if (now - since_ < kSettleSeconds) return std::nullopt;
        // The press that entered Leaving is not counted, so up to four are made before giving up.
        if (++backs_ > kMaxBacks) {
            step_ = Step::Idle;
            return std::nullopt;
        }
        since_ = now;
        return AutoMove::back();
    }
    return std::nullopt;
}

} // namespace gillwick

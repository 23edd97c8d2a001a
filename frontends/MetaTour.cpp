#include "frontends/MetaTour.h"

#include "game/play/PlayScene.h"
#include "game/play/RunView.h"

namespace gillwick {

std::optional<AutoMove> MetaTour::tapAt(engine::Vec2 at, Step next, double now)
{
    step_ = next;
    since_ = now;
    return AutoMove::tap(at);
}

std::optional<AutoMove> MetaTour::next(const RunView& run, double now, bool resultReady)
{
    const int state = run.getGameState();
    if (state != lastState_) {
        lastState_ = state;
        visited_ = false;
        if (state == kStateTitle) ++titles_;
        if (state == kStateResult) ++results_;
        // A screen left some other way (a new scene): the visit is over.
        if (state != kStateTitle && state != kStateResult) step_ = Step::Idle;
    }
    engine::Vec2 at;
    switch (step_) {
    case Step::Idle:
        if (visited_) return std::nullopt;
        if (state == kStateTitle && titles_ % kEvery == 2 && run.isWaitingForTitleTap() &&
            run.getMetaPoint(kMetaPosterButton, at)) {
            onTitle_ = true;
            visited_ = true;
            backs_ = 0;
            return tapAt(at, Step::Opened, now);
        }
        if (state == kStateResult && results_ % kEvery == 0 && resultReady &&
            run.getMetaPoint(kMetaOptionsButton, at)) {
            onTitle_ = false;
            visited_ = true;
            backs_ = 0;
            return tapAt(at, Step::Opened, now);
        }
        return std::nullopt;
    case Step::Opened:
        if (now - since_ < kOpenSeconds) return std::nullopt;
        if (run.getMetaPoint(onTitle_ ? kMetaSlot : kMetaCreditsButton, at))
            return tapAt(at, Step::Looking, now);
        step_ = Step::Leaving;
        return std::nullopt;
    case Step::Looking:
        if (now - since_ < (onTitle_ ? kTitleLookSeconds : kResultLookSeconds)) return std::nullopt;
        step_ = Step::Leaving;
        since_ = now - kBackInterval;
        return std::nullopt;
    case Step::Leaving:
        if (now - since_ < kBackInterval) return std::nullopt;
        if (!run.isMetaScreenOpen() || backs_ >= kMaxBacks) {
            step_ = Step::Idle;
            return std::nullopt;
        }
        ++backs_;
        since_ = now;
        return AutoMove::back();
    }
    return std::nullopt;
}

} // namespace gillwick

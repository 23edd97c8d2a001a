/*
 * Plays a visit as a short script, polled through next(). That method counts titles and results as
 * the game state changes, has plan() fill the fixed array of steps when a visit begins, then gives
 * out at most one press a call and hands over to leave() for the way out. Both since_ and readyAt_
 * are compared with `now`, so the caller's clock must not run backwards.
 */
#include "frontends/MetaTour.h"

#include "game/play/PlayScene.h"
#include "game/play/RunView.h"

namespace gillwick {

void MetaTour::add(int target, double pause, double patience, int to)
{
    // A step past the eighth is dropped silently; the longest plan, a title visit with the swipe,
    // has six.
    if (stepCount_ < kMaxSteps) steps_[stepCount_++] = {target, pause, patience, to};
}

void MetaTour::plan(bool onTitle, int visit)
{
    stepCount_ = 0;
    if (onTitle) {
        add(kMetaPosterButton, kOpenSeconds);
        if (visit % 2 == 1) add(kMetaPageSwipeFrom, kOpenSeconds, 0, kMetaPageSwipeTo);
        // Two visits in four a slot with its poster (where the page has one), the others a locked
        // slot's explanation. A poster is seen bare and dressed again, then made the title's.
        add(visit / 2 % 2 == 0 ? kMetaSlot : kMetaLockedSlot, kLookSeconds);
        add(kMetaPoster, kTapSeconds);
        add(kMetaPoster, kTapSeconds);
        add(kMetaPosterTitle, kLookSeconds);
        return;
    }
    add(kMetaOptionsButton, kOpenSeconds);
    switch (visit % 3) {
    case 0:
        add(kMetaCreditsButton, kOpenSeconds);
        add(kMetaHiddenFish, kLookSeconds, kFishPatience);
        break;
    case 1:
        // Each switch there and back, so the session's sound and reminders stay as they were.
        add(kMetaSoundSwitch, kSwitchSeconds);
        add(kMetaSoundSwitch, kSwitchSeconds);
        add(kMetaNotificationSwitch, kSwitchSeconds);
        add(kMetaNotificationSwitch, kLookSeconds);
        break;
    default: add(kMetaTutorialButton, kLookSeconds); break;
    }
}

std::optional<AutoMove> MetaTour::leave(const RunView& run, double now)
{
    if (now - since_ < kBackInterval) return std::nullopt;
    // After four back presses the visit ends even with a screen still open, so the player is not
    // held up for good.
    if (!run.isMetaScreenOpen() || backs_ >= kMaxBacks) {
        visiting_ = leaving_ = false;
        return std::nullopt;
    }
    ++backs_;
    since_ = now;
    return AutoMove::back();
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
        if (state != kStateTitle && state != kStateResult) visiting_ = leaving_ = false;
    }
    engine::Vec2 at;
    if (!visiting_) {
        // Set only once a visit starts, so a screen that is due but not ready yet is tried again
        // on the next call.
        if (visited_) return std::nullopt;
        const bool title = state == kStateTitle && titles_ % kEvery == 2 && run.isWaitingForTitleTap() &&
                           run.getMetaPoint(kMetaPosterButton, at);
        const bool result = state == kStateResult && results_ % kEvery == 0 && resultReady &&
                            run.getMetaPoint(kMetaOptionsButton, at);
        if (!title && !result) return std::nullopt;
        plan(title, title ? titleVisits_++ : resultVisits_++);
        visiting_ = visited_ = true;
        leaving_ = false;
        backs_ = 0;
        step_ = 0;
        since_ = readyAt_ = now;
    }
    if (leaving_) return leave(run, now);
    if (now < readyAt_) return std::nullopt;
    if (step_ >= stepCount_) {
        leaving_ = true;
        // Back-dated by one interval so that the first back press need not wait out a second.
        since_ = now - kBackInterval;
        return leave(run, now);
    }
    const Step& step = steps_[step_];
    if (!run.getMetaPoint(step.target, at)) {
        // With a patience of 0 the step is passed over at once: after a slot that opened no
        // poster, the poster steps fall away one a call.
        if (now - since_ >= step.patience) {
            ++step_;
            since_ = now;
        }
        return std::nullopt;
    }
    ++step_;
    engine::Vec2 to;
    const bool drag = step.to >= 0 && run.getMetaPoint(step.to, to);
    // A swipe made at 10 s with a pause of 1 s lets the next step press at 11.3 s, and its
    // patience counts from then.
    readyAt_ = since_ = now + step.pause + (drag ? kSwipeSeconds : 0);
    if (step.to >= 0 && !drag) return std::nullopt;
    return drag ? AutoMove::drag(at, to, kSwipeSeconds) : AutoMove::tap(at);
}

} // namespace gillwick

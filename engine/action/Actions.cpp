/*
 * Changes a node's properties over time or at once, and combines such changes into larger actions.
 * step() turns the frame's time into a progress t for update(), which works from values that
 * startWithTarget() read off the target, so a start must come first. Sequence, Spawn and Repeat
 * turn their own t into one for each child, while RepeatForever steps its child. Exactly 1 means
 * the end; a value above 1 is an overshoot that leaves the last child running.
 */
#include "engine/action/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ActionInterval ---------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration)
{
    // A negative duration becomes 0, and step() then goes straight to t = 1.
    duration_ = std::max(0.f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    // The end is passed as the literal 1, not as a quotient, because the composites test t == 1
    // exactly. This also keeps a zero duration from being a divisor.
    update(isDone() || duration_ <= 0 ? 1.f : static_cast<float>(elapsed_ / duration_));
}

// Movement ------------------------------------------------------------------------

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta)
{
    auto action = make<MoveBy>(duration);
    action->delta_ = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_) return;
    // Follow changes others make to the position meanwhile, so moves can stack.
    Vec2 current = target_->getPosition();
    // With delta_ (100, 0) from x = 0, t = 0.5 sets x to 50. If something else then moves the node
    // to 60, start_ shifts to 10 and the move ends at 110, so both changes survive.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position)
{
    auto action = make<MoveTo>(duration);
    action->end_ = position;
    return action;
}

// The offset is worked out here, not in create(), since it depends on where the node is by now.
// update() is inherited, so an outside shift during the move also shifts its end.
void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

// Scale ---------------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy)
{
    auto action = make<ScaleTo>(duration);
    action->endX_ = sx;
    action->endY_ = sy;
    return action;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float sx, float sy)
{
    auto action = make<ScaleBy>(duration);
    action->endX_ = sx;
    action->endY_ = sy;
    return action;
}

// Here endX_ and endY_ hold factors, not final scales. From a scale of 2, a factor of 1.5 gives a
// delta of 2 * 1.5 - 2 = 1, so the inherited update() ends at 3.
void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// Rotation ---------------------------------------------------------------------------

RefPtr<RotateBy> RotateBy::create(float duration, float deltaDegrees)
{
    auto action = make<RotateBy>(duration);
    action->delta_ = deltaDegrees;
    return action;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    // Set outright from start_, so unlike moves, two rotations running on one node do not add up:
    // the later update wins.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees)
{
    auto action = make<RotateTo>(duration);
    action->end_ = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target)
{
    RotateBy::startWithTarget(target);
    // fmod leaves less than a full turn either way, with its sign, and the two corrections bring
    // that within -180 to 180. From 350 to 10 the difference is -340, which becomes 20. From 0 to
    // 270 it becomes -90, and the node ends at -90, the same heading.
    float diff = std::fmod(end_ - start_, 360.f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

// Opacity and colour -------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity)
{
    auto action = make<FadeTo>(duration);
    action->to_ = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    // An overshooting t can leave the byte range, and casting such a float to uint8_t is
    // undefined, so it is clamped first: 200 to 255 at t = 1.1 gives 260.5, stored as 255.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f)));
}

RefPtr<FadeIn> FadeIn::create(float duration)
{
    auto action = make<FadeIn>(duration);
    action->to_ = 255;
    return action;
}

RefPtr<FadeOut> FadeOut::create(float duration)
{
    auto action = make<FadeOut>(duration);
    action->to_ = 0;
    return action;
}

RefPtr<TintTo> TintTo::create(float duration, Color3B color)
{
    auto action = make<TintTo>(duration);
    action->to_ = color;
    return action;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t)
{
    if (!target_) return;
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::clamp(a + (static_cast<float>(b) - a) * t, 0.f, 255.f));
    };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

RefPtr<Blink> Blink::create(float duration, int times)
{
    auto action = make<Blink>(duration);
    action->times_ = std::max(1, times);
    return action;
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    if (!target_ || isDone()) return;
    // Each slice is hidden for its first half and visible for its second. With times_ = 2 a slice
    // is 0.5 long: t = 0.2 hides the node, t = 0.3 shows it, t = 0.6 hides it again.
    float slice = 1.f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop()
{
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

RefPtr<DelayTime> DelayTime::create(float duration)
{
    auto action = make<DelayTime>(duration);
    return action;
}

// Instants -----------------------------------------------------------------------------

RefPtr<Show> Show::create()
{
    return RefPtr<Show>::adopt(new Show());
}
void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

RefPtr<Hide> Hide::create()
{
    return RefPtr<Hide>::adopt(new Hide());
}
void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

RefPtr<RemoveSelf> RemoveSelf::create()
{
    return RefPtr<RemoveSelf>::adopt(new RemoveSelf());
}
void RemoveSelf::update(float)
{
    // Cleanup may stop this very action and the composite around it before the call returns, which
    // is why Sequence, Spawn and Repeat test target_ after a child's update.
    if (target_) target_->removeFromParentAndCleanup(true);
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> func)
{
    auto action = RefPtr<CallFunc>::adopt(new CallFunc());
    action->func_ = std::move(func);
    return action;
}

void CallFunc::update(float)
{
    if (func_) func_();
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> func)
{
    auto action = RefPtr<CallFuncN>::adopt(new CallFuncN());
    action->func_ = std::move(func);
    return action;
}

void CallFuncN::update(float)
{
    if (func_ && target_) func_(target_);
}

// Sequence -------------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::initializer_list<Borrowed<FiniteTimeAction>> actions)
{
    std::vector<RefPtr<FiniteTimeAction>> list;
    for (const auto& a : actions)
        list.emplace_back(a);
    return create(list);
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    if (actions.empty()) return nullptr;
    auto seq = RefPtr<Sequence>::adopt(new Sequence());
    // ends_ holds running totals: durations 1, 0 and 2 give 1, 1 and 3, with lastTimed_ = 2. One
    // null child makes the whole result null.
    float total = 0;
    for (const auto& a : actions) {
        if (!a) return nullptr;
        total += a->getDuration();
        if (a->getDuration() > 0) seq->lastTimed_ = seq->actions_.size();
        seq->actions_.push_back(a);
        seq->ends_.push_back(total);
    }
    // With no timed action lastTimed_ lies past the list, so no index reaches it and update() runs
    // every action in one call.
    if (total <= 0) seq->lastTimed_ = seq->actions_.size();
    seq->initWithDuration(total);
    return seq;
}

RefPtr<Action> Sequence::clone() const
{
    // A child holds its own target and progress, so the copy gets clones rather than sharing.
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& a : actions_)
        copies.push_back(cloneAs(*a));
    return create(copies);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    next_ = 0;
    started_ = false;
}

// An ease that overshoots hands its action values above 1 before the end. Only the end itself
// (exactly 1) finishes what is running; an overshoot carries the last timed action on past its
// end, and what would follow it waits for the end.

void Sequence::update(float t)
{
    const bool end = t == 1;
    float now = t * duration_;
    // One call may finish several actions. With ends 1 and 3, t = 0.5 gives now = 1.5: the first
    // action gets update(1) and stop(), the second starts and receives (1.5 - 1) / 2 = 0.25.
    while (next_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[next_].get();
        float start = next_ ? ends_[next_ - 1] : 0.f;
        float finish = ends_[next_];
        if (!started_) {
            // Starting this late lets the action read the state its forerunners left: a MoveTo
            // after a MoveBy measures from where that one ended.
            action->startWithTarget(target_);
            started_ = true;
        }
        // Stays on this action while it has time left, or from the last timed one onwards, which
        // only the end may finish. With ends 1 and 3, t = 1.1 hands the second action 1.15.
        if (!end && (now < finish || next_ >= lastTimed_)) {
            float length = finish - start;
            float at = length > 0 ? std::max(0.f, (now - start) / length) : 1.f;
            action->update(t > 1 && next_ == lastTimed_ ? at : std::min(at, 1.f));
            return;
        }
        action->update(1);
        // The update may have stopped us (the target left the tree).
        if (!target_) return;
        action->stop();
        started_ = false;
        ++next_;
    }
}

void Sequence::stop()
{
    // Only the current child can be running: earlier ones were stopped in update() and later ones
    // have not started.
    if (started_ && next_ < actions_.size()) actions_[next_]->stop();
    started_ = false;
    ActionInterval::stop();
}

// Spawn ------------------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::initializer_list<Borrowed<FiniteTimeAction>> actions)
{
    std::vector<RefPtr<FiniteTimeAction>> list;
    for (const auto& a : actions)
        list.emplace_back(a);
    return create(list);
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    if (actions.empty()) return nullptr;
    auto spawn = RefPtr<Spawn>::adopt(new Spawn());
    float longest = 0;
    for (const auto& a : actions) {
        if (!a) return nullptr;
        longest = std::max(longest, a->getDuration());
        spawn->actions_.push_back(a);
    }
    spawn->finished_.assign(actions.size(), false);
    spawn->initWithDuration(longest);
    return spawn;
}

RefPtr<Action> Spawn::clone() const
{
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& a : actions_)
        copies.push_back(cloneAs(*a));
    return create(copies);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::update(float t)
{
    const bool end = t == 1;
    float now = t * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        // In a spawn of length 2, a child of length 1 is done at t = 0.5, where now = 1, while one
        // of length 2 waits for t = 1 and receives 1.1 if t overshoots to 1.1.
        float length = actions_[i]->getDuration();
        // The longest run on through an overshoot; shorter ones were over before it.
        bool done = end || (now >= length && length < duration_);
        float at = length > 0 ? now / length : 1.f;
        actions_[i]->update(done ? 1.f : t > 1 ? at : std::min(at, 1.f));
        // If the update stopped the whole spawn, stop() has already stopped this child, whose flag
        // was still false, so it must not be stopped again here.
        if (done && target_) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

// Repeat -------------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(Borrowed<FiniteTimeAction> action, unsigned times)
{
    if (!action || times == 0) return nullptr;
    auto repeat = RefPtr<Repeat>::adopt(new Repeat());
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    return repeat;
}

RefPtr<Action> Repeat::clone() const
{
    return create(cloneAs(*inner_).get(), times_);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::update(float t)
{
    const bool end = t == 1;
    // Progress counted in rounds: with times_ = 3, t = 0.5 gives 1.5, so the first round is
    // completed and the second receives 0.5. When t jumps to 1, each remaining round still gets
    // its update(1) and stop().
    float scaled = t * static_cast<float>(times_);
    // An overshoot carries the last round on; only the end finishes it.
    while (completed_ < times_ &&
           (end || (completed_ + 1 < times_ && scaled >= static_cast<float>(completed_ + 1)))) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ >= times_) return;
    float at = std::max(0.f, scaled - static_cast<float>(completed_));
    inner_->update(t > 1 ? at : std::min(at, 1.f));
}

void Repeat::stop()
{
    // Once all rounds are completed, update() has already stopped inner_.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

RefPtr<RepeatForever> RepeatForever::create(Borrowed<ActionInterval> action)
{
    if (!action) return nullptr;
    auto repeat = RefPtr<RepeatForever>::adopt(new RepeatForever());
    repeat->inner_ = action;
    return repeat;
}

RefPtr<Action> RepeatForever::clone() const
{
    return create(cloneAs(*inner_).get());
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    // A long frame may finish several rounds; a zero-length round restarts once a frame.
    for (int guard = 0; guard < 64 && target_ && inner_->isDone(); ++guard) {
        // Read before the restart, which sets the elapsed time to 0. Passing the excess on keeps
        // rounds from drifting: a round of length 1 that reached 1.2 restarts and steps 0.2. If
        // the 64 restarts run out, the excess stays in inner_ and counts in the next step.
        float over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0) break;
        inner_->step(over);
    }
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

} // namespace engine

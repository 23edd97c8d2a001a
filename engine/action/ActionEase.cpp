/*
 * Reshapes the progress of an inner action. The ease keeps the clock: its own step() leads to
 * update(t), which bends t through the subclass's ease() and passes the result to the inner
 * action's update(). The inner action is started and stopped along with the ease but never stepped
 * by it, so its own elapsed time plays no part.
 */
#include "engine/action/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

float sineIn(float t)
{
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

float sineOut(float t)
{
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

float elasticOut(float t, float period)
{
    // The ends are returned as they are because the decaying wave has not quite died at 1: with
    // period 0.3 it would give about 1.0005.
    if (t <= 0 || t >= 1) return t;
    // A quarter-period shift starts the sine at -1, so the curve rises from 0.
    float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period) + 1;
}

// Four parabolas that meet at 1. At t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 =
// 1, and the third starts there from 0.0625 + 0.9375 = 1.
float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float easeOut(float t, float rate)
{
    // A rate of 0 would divide by zero, so it means no easing. With rate 2, t = 0.25 gives 0.5.
    return rate == 0 ? t : std::pow(t, 1 / rate);
}

} // namespace easing

bool ActionEase::initWithAction(Borrowed<ActionInterval> action)
{
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The inner action takes exactly 1 as its end; a curve touching 1 on the way is past it.
    float eased = ease(t);
    // Rounding can cause this too: sineOut(0.9999f) is already 1.
    if (t < 1 && eased == 1) eased = std::nextafter(1.f, 2.f);
    inner_->update(eased);
}

RefPtr<EaseSineIn> EaseSineIn::create(Borrowed<ActionInterval> action)
{
    return wrap<EaseSineIn>(action);
}
RefPtr<Action> EaseSineIn::clone() const
{
    // The temporary copy lives until create() returns, by which time the new ease holds its own
    // reference.
    return create(cloneAs(*inner_).get());
}
float EaseSineIn::ease(float t) const
{
    return easing::sineIn(t);
}

RefPtr<EaseSineOut> EaseSineOut::create(Borrowed<ActionInterval> action)
{
    return wrap<EaseSineOut>(action);
}
RefPtr<Action> EaseSineOut::clone() const
{
    return create(cloneAs(*inner_).get());
}
float EaseSineOut::ease(float t) const
{
    return easing::sineOut(t);
}

RefPtr<EaseElasticOut> EaseElasticOut::create(Borrowed<ActionInterval> action, float period)
{
    auto ease = wrap<EaseElasticOut>(action);
    if (!ease) return nullptr;
    // elasticOut() divides by the period, so zero or less falls back to the default.
    ease->period_ = period > 0 ? period : 0.3f;
    return ease;
}
RefPtr<Action> EaseElasticOut::clone() const
{
    return create(cloneAs(*inner_).get(), period_);
}
float EaseElasticOut::ease(float t) const
{
    return easing::elasticOut(t, period_);
}

RefPtr<EaseBounceOut> EaseBounceOut::create(Borrowed<ActionInterval> action)
{
    return wrap<EaseBounceOut>(action);
}
RefPtr<Action> EaseBounceOut::clone() const
{
    return create(cloneAs(*inner_).get());
}
float EaseBounceOut::ease(float t) const
{
    return easing::bounceOut(t);
}

RefPtr<EaseOut> EaseOut::create(Borrowed<ActionInterval> action, float rate)
{
    auto ease = wrap<EaseOut>(action);
    if (!ease) return nullptr;
    ease->rate_ = rate;
    return ease;
}
RefPtr<Action> EaseOut::clone() const
{
    return create(cloneAs(*inner_).get(), rate_);
}
float EaseOut::ease(float t) const
{
    return easing::easeOut(t, rate_);
}

} // namespace engine

/*
 * Moves a node about at random for the length of the action and then puts it back. The place is
 * saved at the start, ignored by the updates and restored by stop().
 */
#include "game/play/Shake.h"

#include "engine/base/Random48.h"
#include "engine/scene/Node.h"

namespace gillwick {

namespace {

// lrand48() scaled into [low, high).
float drawBetween(float low, float high)
{
    // Assumes next() returns 31 bits, which makes the factor less than 1. With strength 5, a draw
    // of 2^30 is halfway and gives 0.
    constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;
    return static_cast<float>(
        static_cast<double>(engine::Random48::getInstance().next()) * kTwoToMinus31 * (high - low) + low);
}

} // namespace

engine::RefPtr<Shake> Shake::actionWithDuration(float seconds, float strength)
{
    return actionWithDuration(seconds, strength, strength);
}

engine::RefPtr<Shake> Shake::actionWithDuration(float seconds, float strengthX, float strengthY)
{
    auto shake = make<Shake>(seconds);
    shake->strengthX = strengthX;
    shake->strengthY = strengthY;
    return shake;
}

void Shake::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) restingPosition = target->getPosition();
}

// Takes two draws even when a strength is 0, so a running shake shifts what later users of the
// shared generator get.
void Shake::update(float)
{
    if (!target_) return;
    const float dx = drawBetween(-strengthX, strengthX); // x first: argument order is unspecified
    const float dy = drawBetween(-strengthY, strengthY);
    target_->setPosition(dx, dy);
}

void Shake::stop()
{
    // Done first, as the base stop() may let go of the target.
    if (target_) target_->setPosition(restingPosition);
    ActionInterval::stop();
}

engine::RefPtr<engine::Action> Shake::clone() const
{
    return actionWithDuration(duration_, strengthX, strengthY);
}

// Random offsets have no direction, so the reverse is simply a copy.
engine::RefPtr<Shake> Shake::reverse() const
{
    return actionWithDuration(duration_, strengthX, strengthY);
}

} // namespace gillwick

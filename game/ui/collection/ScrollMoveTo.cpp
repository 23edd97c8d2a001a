#include "game/ui/collection/ScrollMoveTo.h"

#include "engine/scene/Node.h"

namespace gillwick {

engine::RefPtr<ScrollMoveTo> ScrollMoveTo::create(float duration, engine::Vec2 position)
{
    auto action = make<ScrollMoveTo>(duration);
    action->end_ = position;
    return action;
}

void ScrollMoveTo::startWithTarget(engine::Node* target)
{
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

void ScrollMoveTo::update(float t)
{
    if (!target_) return;
    MoveBy::update(t);
    // The callback may stop this very action; the manager keeps it alive through the step.
    if (stepCallback_) stepCallback_();
}

engine::RefPtr<engine::Action> ScrollMoveTo::clone() const
{
    auto copy = create(duration_, end_);
    copy->stepCallback_ = stepCallback_;
    return copy;
}

} // namespace gillwick

// The move a scrolling strip is animated with: a move-to that calls a step callback after every step,
// so the strip's owner can follow each position it passes through. Like every move of the engine it
// adds whatever else moved the target meanwhile, so a finger and a move can act together.
//
// The target position can be changed between runs, so one action serves every snap and fling of a
// strip without a new allocation.
#pragma once

#include "engine/action/Actions.h"

#include <functional>

namespace gillwick {

class ScrollMoveTo : public engine::MoveBy {
public:
    using StepCallback = std::function<void()>;

    static engine::RefPtr<ScrollMoveTo> create(float duration, engine::Vec2 position);

    // Called after each step, the last one included; empty by default.
    void setStepCallback(StepCallback callback) { stepCallback_ = std::move(callback); }
    // Where the next run ends; a running move keeps the target it started with.
    void setTargetPosition(engine::Vec2 position) { end_ = position; }
    engine::Vec2 getTargetPosition() const { return end_; }

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    engine::RefPtr<engine::Action> clone() const override;

private:
    engine::Vec2 end_;
    StepCallback stepCallback_;
};

} // namespace gillwick

// A jitter: every update puts the target at a random offset within the strengths, around (0, 0) of
// its parent (where the target is expected to rest); when it stops, the target goes back to where it
// was when the shake started. Draws from the game's generator.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace gillwick {

class Shake : public engine::ActionInterval {
public:
    static engine::RefPtr<Shake> actionWithDuration(float seconds, float strength);
    static engine::RefPtr<Shake> actionWithDuration(float seconds, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;
    engine::RefPtr<engine::Action> clone() const override;
    // A new shake of the same length and strengths.
    engine::RefPtr<Shake> reverse() const;

    float getStrengthX() const { return strengthX; }
    float getStrengthY() const { return strengthY; }

private:
    float strengthX = 0;
    float strengthY = 0;
    engine::Vec2 restingPosition;
};

} // namespace gillwick

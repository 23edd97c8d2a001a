// The golden fish's coin: a skeleton on the trap-and-coin data that pops out at the top of a jump.
// It stays hidden until dropped and hides again once its animation has played.
#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

namespace gillwick {

class JumpCoin : public engine::Sprite {
public:
    static engine::RefPtr<JumpCoin> create() { return engine::createWithInit<JumpCoin>(); }
    bool init() override;
    // Builds the hidden skeleton (z 12); false when the skeleton data is missing.
    bool initMainLayer();

    // Shows the coin at `position` (the coin's parent space), its skeleton turned to
    // `skeletonRotation` degrees (the fish's), playing "coin_goldfish" once.
    void dropAt(engine::Vec2 position, float skeletonRotation);

    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }

private:
    engine::SkeletonAnimation* skeleton_ = nullptr; // a child
};

} // namespace gillwick

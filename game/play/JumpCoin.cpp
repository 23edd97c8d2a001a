#include "game/play/JumpCoin.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/play/SkeletonHolder.h"

#include <string>

namespace gillwick {

namespace {

const std::string kCoinAnimation = "coin_goldfish";
constexpr int kSkeletonDepth = 12;

} // namespace

bool JumpCoin::init()
{
    if (!Sprite::init()) return false;
    // Without the skeleton data the coin is simply never seen; the run goes on.
    initMainLayer();
    return true;
}

bool JumpCoin::initMainLayer()
{
    if (skeleton_) return true;
    auto skeleton =
        engine::SkeletonAnimation::createWithData(SkeletonHolder::getInstance()->getCoinTrapSkeleton());
    if (!skeleton) return false;
    skeleton->setVisible(false);
    addChild(skeleton, kSkeletonDepth);
    skeleton_ = skeleton.get();
    // The listener belongs to the skeleton, so the skeleton outlives every call of it.
    skeleton_->setCompleteListener([coin = skeleton_](int, const std::string&) { coin->setVisible(false); });
    return true;
}

void JumpCoin::dropAt(engine::Vec2 position, float skeletonRotation)
{
    setPosition(position);
    if (!skeleton_) return;
    skeleton_->setRotation(skeletonRotation);
    skeleton_->setVisible(true);
    skeleton_->setAnimation(0, kCoinAnimation, false);
}

} // namespace gillwick

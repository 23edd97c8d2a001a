/*
 * Keeps the look and the state of a ring slot in step as it turns from trap to coin, is touched or
 * is cleared. initMainLayer builds the skeleton and glow and loads the skin's colours. After that
 * a reused obstacle goes through reinitSprite, then setColorIndex, then makeToCoin if it is to be
 * a coin, because the later steps overwrite tint, animation and scale. kind_ decides what
 * setCollidedWith answers and how setDisappear clears the slot.
 */
#include "game/play/Obstacle.h"

#include "engine/action/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/data/SharedTables.h"
#include "game/play/SkeletonHolder.h"

#include <algorithm>
#include <string>

namespace gillwick {

namespace {

// Kept as strings so that changing an animation in a frame builds none.
const std::string kTrapIdle = "trap_idle";
const std::string kTrapDieFever = "trap_die_boost";
const std::string kTrapDie = "trap_die_nomal";
const std::string kCoinIdle = "coin_idle";
const std::string kCoinDie = "coin_die";

constexpr const char* kGlowFrame = "GW_trap_glow.png";
constexpr engine::Vec2 kGlowOffset{0, 2};
constexpr int kSkeletonDepth = 1;
constexpr int kGlowDepth = 2;
constexpr float kCoinScale = 0.9f;
constexpr float kCoinFadeSeconds = 0.01f;
constexpr engine::Color3B kClearedTrapColor{3, 191, 255};

} // namespace

bool Obstacle::init()
{
    if (!Sprite::init()) return false;
    collided_ = false;
    return true;
}

void Obstacle::initMainLayer(int colorIndex, int skin)
{
    skin_ = skin;
    // A skin without a table entry wears the first skin's look.
    const int lookSkin = skin >= 0 && skin < kSkinCount ? skin : 0;
    for (int i = 0; i < 3; ++i)
        trapColors_[static_cast<std::size_t>(i)] = skinColor(lookSkin, i);

    glowMode_ = 0;
    // The glow goes by palette entry, not by skin number: a first entry of 9 matches the second
    // row of kTrapGlows and gives mode 2, while no match leaves mode 0.
    const int firstEntry = kSkinLooks[static_cast<std::size_t>(lookSkin)].palette[0];
    for (const TrapGlow& glow : kTrapGlows) {
        if (glow.firstPaletteEntry == firstEntry) {
            glowMode_ = glow.glowMode;
            glowColors_ = glow.colors;
        }
    }

    if (!skeleton_) {
        if (auto skeleton = engine::SkeletonAnimation::createWithData(
                SkeletonHolder::getInstance()->getCoinTrapSkeleton())) {
            skeleton->setAnchorPoint({0.5f, 0.5f});
            addChild(skeleton, kSkeletonDepth);
            skeleton_ = skeleton.get();
        }
    }
    if (skeleton_) skeleton_->setAnimation(0, kTrapIdle, true);
    kind_ = kObstacleTrap;

    if (glowMode_ >= 1 && !glow_) {
        if (auto glow = engine::Sprite::createWithSpriteFrameName(kGlowFrame)) {
            glow->setPosition(kGlowOffset);
            addChild(glow, kGlowDepth);
            glow_ = glow.get();
        }
    }
    // Comes last because it tints the skeleton and the glow, which have to exist by now.
    setColorIndex(colorIndex);
}

void Obstacle::setColorIndex(int colorIndex)
{
    colorIndex_ = std::clamp(colorIndex, 0, 2);
    const auto i = static_cast<std::size_t>(colorIndex_);
    if (skeleton_) skeleton_->setColor(trapColors_[i]);
    if (glow_) glow_->setColor(glowColors_[i]);
}

// The tint is not reset here: it may still be a coin's white or a cleared trap's pale blue, so
// setColorIndex has to follow.
void Obstacle::reinitSprite()
{
    collided_ = false;
    kind_ = kObstacleTrap;
    if (skeleton_) {
        // A coin cleared behind Zirur faded out; a recycled one must show again.
        skeleton_->stopAllActions();
        skeleton_->setOpacity(255);
        skeleton_->setAnimation(0, kTrapIdle, true);
        skeleton_->setScale(1);
    }
    if (glow_) glow_->setVisible(true);
}

void Obstacle::makeToCoin()
{
    kind_ = kObstacleCoin;
    if (skeleton_) {
        skeleton_->setAnimation(0, kCoinIdle, true);
        skeleton_->setColor(engine::Color3B::white());
        skeleton_->setScale(kCoinScale);
    }
    if (glow_) glow_->setVisible(false);
}

bool Obstacle::checkCollision(engine::Vec2 fishPosition) const
{
    return getPosition().distance(fishPosition) < kObstacleHitDistance;
}

int Obstacle::setCollidedWith(bool blinking, bool fever)
{
    // Set even when a blinking fish passes through, so a trap crossed while blinking cannot hit
    // once the blinking ends: ObstacleLayer::checkCollisions skips touched obstacles.
    collided_ = true;
    if (!blinking && kind_ == kObstacleTrap) {
        if (skeleton_) skeleton_->setAnimation(0, fever ? kTrapDieFever : kTrapDie, false);
        if (glow_) glow_->setVisible(false);
        return kObjectTrap;
    }
    // Blinking is not asked about here, so a blinking fish still takes coins.
    if (kind_ == kObstacleCoin) {
        if (skeleton_) skeleton_->setAnimation(0, kCoinDie, false);
        return kObjectCoin;
    }
    return kObjectNothing;
}

void Obstacle::setDisappear()
{
    if (skeleton_) {
        if (kind_ == kObstacleCoin) {
            skeleton_->runAction(engine::FadeOut::create(kCoinFadeSeconds));
        } else {
            skeleton_->setColor(kClearedTrapColor);
        }
    }
    if (glow_) glow_->setVisible(false);
    // Changed only after the branch above has read the old kind. From here on setCollidedWith
    // answers kObjectNothing.
    kind_ = kObstacleCleared;
}

} // namespace gillwick

/*
 * Runs one capsule through its life: initMainLayer builds the skeleton, its light and the
 * animation names, prepareForLap readies it, and checkCollision tests it against the fish and
 * starts the eaten animation. The colour index picks the animation name while the booster type
 * picks the skeleton's skin, so either can change without the other. Without a skeleton or a light
 * the capsule still keeps its state and answers collisions, because both pointers are checked
 * before use.
 */
#include "game/play/BallLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/data/SkinCatalogue.h"
#include "game/play/Boosters.h"
#include "game/play/SkeletonHolder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gillwick {

namespace {

constexpr const char* kLightFrame = "GW_Tuto_light.png";
constexpr int kLightDepth = 10;
constexpr float kLightBlinkSeconds = 2;
constexpr int kLightBlinks = 10;

// The index goes straight into arrays of three names, so a value outside them is pulled to the
// nearest end: -1 becomes 0 and 7 becomes 2.
int clampColorIndex(int colorIndex)
{
    return std::clamp(colorIndex, 0, 2);
}

} // namespace

bool BallLayer::init()
{
    if (!Layer::init()) return false;
    boosterType_ = kBoosterNone;
    return true;
}

void BallLayer::initMainLayer(int skin, int colorIndex)
{
    skin_ = skin;
    colorIndex_ = clampColorIndex(colorIndex);
    collided_ = false;
    dying_ = false;
    for (int i = 0; i < 3; ++i) {
        const std::string prefix = paletteVariantPrefix(skin, i);
        idleNames_[static_cast<std::size_t>(i)] = prefix + "idle";
        dieNames_[static_cast<std::size_t>(i)] = prefix + "die";
    }

    // A second call keeps the skeleton and the light already built and refreshes only the names,
    // the colour, the flags and the skin.
    if (!skeleton_) {
        if (auto skeleton = engine::SkeletonAnimation::createWithData(
                SkeletonHolder::getInstance()->getColorBallBoostSkeleton())) {
            skeleton->setAnchorPoint({0.5f, 0.5f});
            addChild(skeleton);
            skeleton_ = skeleton.get();
        }
    }
    // The skeleton has no default skin: without one the capsule would draw nothing until it first
    // carried a booster.
    if (skeleton_) skeleton_->setSkin(capsuleSkinOfBooster(boosterType_));
    setIdleAnimation();

    if (skeleton_ && !light_) {
        if (auto light = engine::Sprite::createWithSpriteFrameName(kLightFrame)) {
            light->setAnchorPoint({0.5f, 0});
            skeleton_->addChild(light, kLightDepth);
            light_ = light.get();
            // Held here but not yet run: prepareForLap starts it on the first lap and then reuses
            // it.
            lightBlink_ =
                engine::RepeatForever::create(engine::Blink::create(kLightBlinkSeconds, kLightBlinks));
        }
    }
    setVisible(false);
}

void BallLayer::setAsBooster(int type)
{
    // An unknown type would make the capsule report an object type nobody handles.
    if (boosterType_ == type || (type != kBoosterNone && !isBooster(type))) return;
    boosterType_ = type;
    if (skeleton_) skeleton_->setSkin(capsuleSkinOfBooster(type));
}

void BallLayer::setIdleAnimation()
{
    dying_ = false;
    if (skeleton_) skeleton_->setAnimation(0, idleNames_[static_cast<std::size_t>(colorIndex_)], false);
}

void BallLayer::setEffectRotation(float rotation, float angle)
{
    if (!light_) return;
    light_->setRotation(rotation);
    // Half a turn from the capsule's own angle points back to the centre: at angle 0 the cosine is
    // -1, so the light lands at (-35, 0).
    const double inward = static_cast<double>(angle) - std::numbers::pi;
    light_->setPosition(static_cast<float>(std::cos(inward) * kCapsuleLightInset),
                        static_cast<float>(std::sin(inward) * kCapsuleLightInset));
}

int BallLayer::checkCollision(engine::Vec2 fishPosition)
{
    if (collided_) return kObjectNothing;
    // A distance of exactly 100 is still a miss; 99.9 takes the capsule.
    if (getPosition().distance(fishPosition) >= kCapsuleHitDistance) return kObjectNothing;
    collided_ = true;
    setCollided();
    return objectTypeOfBooster(boosterType_);
}

void BallLayer::setCollided()
{
    stopLightBlinking();
    dying_ = true;
    if (skeleton_) skeleton_->setAnimation(0, dieNames_[static_cast<std::size_t>(colorIndex_)], false);
}

void BallLayer::stopLightBlinking()
{
    if (!light_) return;
    // Paused rather than stopped: the blink resumes next lap without being handed over again, and
    // only its actions are paused (pausing the whole node would cost the scheduler an allocation).
    engine::Director::getInstance()->getActionManager().pauseTarget(light_);
    light_->setVisible(false);
}

void BallLayer::prepareForLap(int colorIndex)
{
    collided_ = false;
    // Set before setIdleAnimation, which reads it to choose the name.
    colorIndex_ = clampColorIndex(colorIndex);
    setVisible(true);
    setIdleAnimation();
    if (!light_) return;
    light_->setVisible(true);
    // The same blink every lap: readying the capsule builds no new action.
    if (light_->getNumberOfRunningActions() == 0 && lightBlink_) light_->runAction(lightBlink_);
    // Undoes the pause from stopLightBlinking; without it the light would show but not blink from
    // the second lap on.
    engine::Director::getInstance()->getActionManager().resumeTarget(light_);
}

const std::string& BallLayer::getIdleName(int colorIndex) const
{
    return idleNames_[static_cast<std::size_t>(clampColorIndex(colorIndex))];
}

const std::string& BallLayer::getDieName(int colorIndex) const
{
    return dieNames_[static_cast<std::size_t>(clampColorIndex(colorIndex))];
}

} // namespace gillwick

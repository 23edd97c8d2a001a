/*
 * Reuses a fixed set of obstacles as a ring of traps and coins, and tests the fish against them. A
 * planned lap runs from placePattern through setObstacleAt to _setObstacleAt, which takes the next
 * obstacle from the pool. cursor_ is the last index placed, and both per-frame scans stop at it,
 * so reinitObstacles should come before a new pattern. A pattern then fits without wrapping: 9
 * slots with 4 of them doubled use 13 of the 20 obstacles.
 */
#include "game/play/ObstacleLayer.h"

#include "game/play/TrackGeometry.h"

namespace gillwick {

namespace {

// 20 obstacles at 18 degrees make the full 360.
constexpr float kPoolSpacingDegrees = 18;

} // namespace

bool ObstacleLayer::init()
{
    if (!Layer::init()) return false;
    lastHit_ = -1;
    coinsToPlace_ = 0;
    cursor_ = -1;
    return true;
}

void ObstacleLayer::initObstaclesWithRadius(float outerRadius, int skin)
{
    center_ = {0, 0};
    trapRadius_ = outerRadius - kTrapInset;
    coinRadius_ = trapRadius_ - kCoinInset;

    // A second call replaces the old ring instead of adding to it.
    for (const auto& obstacle : pool_)
        removeChild(obstacle);
    pool_.clear();
    pool_.reserve(kObstaclePoolSize);
    cursor_ = -1;

    for (int i = 0; i < kObstaclePoolSize; ++i) {
        auto obstacle = Obstacle::create();
        // A failed creation leaves the pool shorter, which is why the other methods go by
        // pool_.size() and not kObstaclePoolSize.
        if (!obstacle) continue;
        obstacle->initMainLayer(0, skin);
        const float angle = kPoolSpacingDegrees * static_cast<float>(i);
        const engine::Vec2 position = center_ + pointOnCircleDegrees(angle, trapRadius_);
        obstacle->setPosition(position);
        obstacle->setTrackDegrees(trackDegreesFromAngleDegrees(angle));
        obstacle->setVisible(false);
        obstacle->setPlaced(false);
        addChild(obstacle, 0);
        obstacle->setRotation(rotationFacingCentre(position - center_));
        pool_.push_back(std::move(obstacle));
    }
}

void ObstacleLayer::setObstacleAt(float angle, int colorBase, bool doubled, bool asCoin)
{
    // Decided once for the whole slot, so a doubled slot stays two coins even if the first uses up
    // the count. With 1 left the count goes 0, then -1, and the correction below brings it back to
    // 0.
    const bool coin = asCoin || coinsToPlace_ > 0;
    if (!doubled) {
        _setObstacleAt(angle, colorBase, coin);
        return;
    }
    _setObstacleAt(angle - kDoubledSlotHalfGap, colorBase, coin);
    _setObstacleAt(angle + kDoubledSlotHalfGap, colorBase, coin);
    // Both coins of a doubled slot count as one slot.
    if (coin) coinsToPlace_ += 1;
}

void ObstacleLayer::_setObstacleAt(float angle, int colorBase, bool coin)
{
    if (pool_.empty()) return;
    // Steps from -1 to 0 on the first placement and from the last index back to 0, where the
    // oldest obstacle is reused.
    cursor_ = cursor_ + 1 >= static_cast<int>(pool_.size()) ? 0 : cursor_ + 1;
    Obstacle* obstacle = pool_[static_cast<std::size_t>(cursor_)].get();

    // Must precede the colour and makeToCoin, since it restores the trap animation, opacity and
    // scale.
    obstacle->reinitSprite();
    obstacle->setVisible(true);
    obstacle->setPlaced(true);
    // The colour the fish will wear after the next capsule.
    obstacle->setColorIndex(colorBase + 1 > 2 ? 0 : colorBase + 1);
    obstacle->setTrackDegrees(trackDegreesFromAngleDegrees(angle));

    engine::Vec2 position;
    if (coin) {
        position = center_ + pointOnCircleDegrees(angle, coinRadius_);
        obstacle->makeToCoin();
        // Also counted for coins the pattern itself asked for, so the count can fall below zero;
        // setObstacleAt reads that as none left.
        coinsToPlace_ -= 1;
    } else {
        position = center_ + pointOnCircleDegrees(angle, trapRadius_);
    }
    obstacle->setPosition(position);
    obstacle->setRotation(rotationFacingCentre(position - center_));
}

void ObstacleLayer::makeObstaclesToCoin(int count)
{
    coinsToPlace_ = count;
}

void ObstacleLayer::reinitObstacles()
{
    for (const auto& obstacle : pool_) {
        obstacle->setVisible(false);
        obstacle->setPlaced(false);
    }
    // At -1 both scans end at once, so nothing is hit or cleared until the next placement.
    cursor_ = -1;
}

void ObstacleLayer::placePattern(const LapPlan& plan, int colorBase)
{
    for (int j = 0; j < plan.slotCount && j < kMaxPatternSlots; ++j) {
        const PatternSlot& slot = plan.slots[static_cast<std::size_t>(j)];
        setObstacleAt(slot.angle, colorBase, slot.doubled, slot.coin);
    }
}

int ObstacleLayer::checkCollisions(engine::Vec2 fishPosition, bool blinking, bool fever)
{
    // Goes in pool order, not by distance: with two obstacles in reach, the lower index answers
    // and the other waits for a later call.
    for (int i = 0; i <= cursor_ && i < static_cast<int>(pool_.size()); ++i) {
        Obstacle* obstacle = pool_[static_cast<std::size_t>(i)].get();
        if (!obstacle->isPlaced() || obstacle->isCollided() || !obstacle->checkCollision(fishPosition))
            continue;
        lastHit_ = i;
        return obstacle->setCollidedWith(blinking, fever);
    }
    return kObjectNothing;
}

void ObstacleLayer::setObstacleDisappear(float zirurDegrees)
{
    for (int i = 0; i <= cursor_ && i < static_cast<int>(pool_.size()); ++i) {
        Obstacle* obstacle = pool_[static_cast<std::size_t>(i)].get();
        // Once cleared it stays so: clearing it again every frame would restart its fade.
        if (obstacle->getKind() == kObstacleCleared || obstacle->getTrackDegrees() > zirurDegrees) continue;
        obstacle->setDisappear();
    }
}

Obstacle* ObstacleLayer::getObstacle(int index) const
{
    if (index < 0 || index >= static_cast<int>(pool_.size())) return nullptr;
    return pool_[static_cast<std::size_t>(index)].get();
}

} // namespace gillwick

// The trap ring: a fixed pool of 20 obstacles on a circle just outside the fish's path, a new
// pattern placed at every lap line (recycling the pool through a cursor), coins among them, the
// per-frame collision test, and the clearing behind Zirur on his last lap.
//
// Angles given to the placement operations are mathematical degrees (counter-clockwise from +x);
// an obstacle's trackDegrees are degrees clockwise from the lap line at the top. The per-frame test
// and the placement allocate nothing.
#pragma once

#include "engine/scene/Scene.h"
#include "game/play/Obstacle.h"
#include "game/play/ObstaclePatterns.h"

#include <vector>

namespace gillwick {

inline constexpr int kObstaclePoolSize = 20;
// Traps stand this far inside the clock marks' radius, coins a little further in.
inline constexpr float kTrapInset = 53;
inline constexpr float kCoinInset = 30;

class ObstacleLayer : public engine::Layer {
public:
    static engine::RefPtr<ObstacleLayer> create() { return engine::createWithInit<ObstacleLayer>(); }
    bool init() override;

    // Builds the pool of 20 hidden traps round the circle; called once with the clock's radius.
    void initObstaclesWithRadius(float outerRadius, int skin);

    // One slot of a pattern at mathematical `angle` degrees, in the colour after `colorBase` (the
    // background's colour index): a trap (two when `doubled`), or coins when `asCoin` or while
    // coins are still to be placed.
    void setObstacleAt(float angle, int colorBase, bool doubled, bool asCoin);
    // Places the next obstacle of the pool.
    void _setObstacleAt(float angle, int colorBase, bool coin);
    // The next `count` slots become coins.
    void makeObstaclesToCoin(int count);
    // Hides the whole pattern; the next placement starts again at the pool's first obstacle.
    void reinitObstacles();
    // Places every slot of a planned lap, in order.
    void placePattern(const LapPlan& plan, int colorBase);

    // The first placed, untouched obstacle within reach of the fish decides: 1 trap, 7 coin, 0
    // nothing (see Obstacle::setCollidedWith).
    int checkCollisions(engine::Vec2 fishPosition, bool blinking, bool fever);
    // Clears every placed obstacle Zirur has passed (trackDegrees at most `zirurDegrees`).
    void setObstacleDisappear(float zirurDegrees);

    // The pool's obstacle `index` (0..19), or null.
    Obstacle* getObstacle(int index) const;
    int getPoolSize() const { return static_cast<int>(pool_.size()); }
    int getCursor() const { return cursor_; }
    int getLastHit() const { return lastHit_; }
    int getCoinsToPlace() const { return coinsToPlace_; }
    float getTrapRadius() const { return trapRadius_; }
    float getCoinRadius() const { return coinRadius_; }

private:
    engine::Vec2 center_;
    float trapRadius_ = 0;
    float coinRadius_ = 0;
    std::vector<engine::RefPtr<Obstacle>> pool_;
    int cursor_ = -1;
    int coinsToPlace_ = 0;
    int lastHit_ = -1;
};

} // namespace gillwick

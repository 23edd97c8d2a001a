// The capsule that waits on the ring just before the lap line. Taking it is what makes a lap count:
// it reports what it carried (an empty capsule or one of five boosters) and plays its eaten
// animation. The play scene decides what it carries and when it is readied again; one capsule is
// recycled for the whole run.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/play/ObjectType.h"

#include <array>
#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace gillwick {

// The fish takes the capsule within this distance.
inline constexpr float kCapsuleHitDistance = 100;
// The capsule stands 10° before the lap line.
inline constexpr float kCapsuleTrackDegrees = 350;
// The light sits this far towards the centre of the circle.
inline constexpr float kCapsuleLightInset = 35;
inline constexpr int kCapsuleTag = 1000;

class BallLayer : public engine::Layer {
public:
    static engine::RefPtr<BallLayer> create() { return engine::createWithInit<BallLayer>(); }
    // The capsule starts empty.
    bool init() override;

    // Builds the capsule for the run's skin, idling in colour `colorIndex` (0..2); invisible.
    void initMainLayer(int skin, int colorIndex);
    // -1 empty, 0..4 a booster (its skeleton skin); other values change nothing.
    void setAsBooster(int type);
    void setIdleAnimation();
    // Turns the light to `rotation` degrees and puts it 35 units from the capsule opposite the
    // mathematical `angle` (radians) the capsule stands at.
    void setEffectRotation(float rotation, float angle);
    // What the fish at `fishPosition` (the capsule's parent space) takes: 0 nothing (too far, or
    // already taken), else 8 for an empty capsule or the booster's type + 2. Taken once.
    int checkCollision(engine::Vec2 fishPosition);
    // The eaten animation; the light goes out.
    void setCollided();
    void stopLightBlinking();
    // The run ended: as if taken.
    void setFinish() { setCollided(); }

    // Readies the capsule for the next lap line in colour `colorIndex`: untaken, visible, idling,
    // its light blinking (10 times every 2 s, forever). The booster is set apart (setAsBooster).
    void prepareForLap(int colorIndex);

    float getTrackDegrees() const { return trackDegrees_; }
    void setTrackDegrees(float degrees) { trackDegrees_ = degrees; }
    int getColorIndex() const { return colorIndex_; }
    int getSkin() const { return skin_; }
    bool isCollided() const { return collided_; }
    bool isDying() const { return dying_; }
    int getBoosterType() const { return boosterType_; }
    const std::string& getIdleName(int colorIndex) const;
    const std::string& getDieName(int colorIndex) const;
    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    engine::Sprite* getLight() const { return light_; }

private:
    float trackDegrees_ = kCapsuleTrackDegrees;
    int colorIndex_ = 0;
    int skin_ = 0;
    bool collided_ = false;
    bool dying_ = false;
    std::array<std::string, 3> idleNames_;
    std::array<std::string, 3> dieNames_;
    engine::SkeletonAnimation* skeleton_ = nullptr; // a child
    engine::Sprite* light_ = nullptr;               // a child of the skeleton
    engine::RefPtr<engine::Action> lightBlink_;
    int boosterType_ = kBoosterNone;
};

} // namespace gillwick

// One slot of the trap ring: a trap or a coin drawn by the trap-and-coin skeleton, wearing one of
// the skin's three colours (a few skins add a glow). The ring's pool recycles the same 20 obstacles
// for the whole run; nothing here allocates once built.
#pragma once

#include "engine/scene/Sprite.h"
#include "game/play/ObjectType.h"

#include <array>

namespace engine {
class SkeletonAnimation;
}

namespace gillwick {

// Kinds of an obstacle (its ObjectType, or cleared).
inline constexpr int kObstacleCleared = 0;
inline constexpr int kObstacleTrap = kObjectTrap;
inline constexpr int kObstacleCoin = kObjectCoin;

inline constexpr float kObstacleHitDistance = 80;

// Skins whose traps glow, chosen by the skin's first palette entry.
struct TrapGlow {
    int firstPaletteEntry;
    int glowMode;
    std::array<engine::Color3B, 3> colors; // by colour index
};
inline constexpr std::array<TrapGlow, 3> kTrapGlows = {{
    {6, 1, {{{196, 251, 236}, {249, 200, 254}, {24, 47, 86}}}},
    {9, 2, {{{255, 255, 255}, {67, 79, 80}, {89, 176, 187}}}},
    {12, 3, {{{255, 255, 164}, {255, 210, 27}, {229, 229, 229}}}},
}};

class Obstacle : public engine::Sprite {
public:
    static engine::RefPtr<Obstacle> create() { return engine::createWithInit<Obstacle>(); }
    // Reads the visible area and clears `collided`.
    bool init() override;

    // Builds the drawing in colour 0..2 of the run's skin (a trap, idling).
    void initMainLayer(int colorIndex, int skin);
    // Back to a fresh, untouched trap.
    void reinitSprite();
    void makeToCoin();
    // Whether the fish at `fishPosition` (the obstacle's parent space) is within 80.
    bool checkCollision(engine::Vec2 fishPosition) const;
    // Marks it touched and answers what the fish met: 1 a trap (it breaks), 7 a coin (taken), 0
    // nothing (a blinking fish passes through a trap, which stays standing).
    int setCollidedWith(bool blinking, bool fever);
    // Cleared by Zirur: a coin fades out, a trap turns pale; it no longer counts as anything.
    void setDisappear();

    // Wears colour 0..2 of the skin (skeleton and glow); out-of-range values are clamped.
    void setColorIndex(int colorIndex);
    int getColorIndex() const { return colorIndex_; }

    float getTrackDegrees() const { return trackDegrees_; }
    void setTrackDegrees(float degrees) { trackDegrees_ = degrees; }
    int getSkin() const { return skin_; }
    int getKind() const { return kind_; }
    bool isCollided() const { return collided_; }
    bool isPlaced() const { return placed_; }
    void setPlaced(bool placed) { placed_ = placed; }
    int getGlowMode() const { return glowMode_; }

    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    engine::Sprite* getGlow() const { return glow_; }

private:
    float trackDegrees_ = 0;
    int colorIndex_ = 0;
    int skin_ = 0;
    int kind_ = kObstacleTrap;
    bool collided_ = false;
    bool placed_ = false;
    engine::SkeletonAnimation* skeleton_ = nullptr; // a child
    std::array<engine::Color3B, 3> trapColors_{};
    int glowMode_ = 0;
    std::array<engine::Color3B, 3> glowColors_{};
    engine::Sprite* glow_ = nullptr; // a child, or none
};

} // namespace gillwick

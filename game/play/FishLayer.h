// The fish the player steers: a skeleton of the skin's family wearing the skin (or, for the special
// skins, one skeleton skin per colour), a shield that can show in front of it, and five particle
// puffs used in turn behind it. The play scene moves the layer and tells it which animation to play;
// the layer follows one animation with the next (idle after crash, eat and landing) by itself.
//
// Callbacks: `startDoneCallback` fires once the start animation has played out (the fish is then
// idling and puffing), `landingCallback` at the start animation's "landing" event. Both run inside
// the skeleton's update; they may change the tree.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"
#include "game/data/SkinCatalogue.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
} // namespace engine

namespace gillwick {

// What the fish plays; the name is the skin's colour prefix followed by the suffix.
enum AnimationType : int {
    kAnimationNone = 0,
    kAnimationStart = 1, // "start", once: the fish comes out
    kAnimationCrash = 2, // "crash", once
    kAnimationDie1 = 3,  // "die1", once: caught
    kAnimationDie2 = 4,  // "die2", once: follows die1
    kAnimationEat = 5,   // "eat", once
    kAnimationIdle = 6,  // "idle", looping: running
    kAnimationJump1 = 7, // "jump1", once: take-off
    kAnimationJump2 = 8, // "jump2", once: landing
};

class FishLayer : public engine::Layer {
public:
    using LandingCallback = std::function<void(engine::Node*)>;
    using StartDoneCallback = std::function<void()>;
    static constexpr int kParticleCount = 5;

    static engine::RefPtr<FishLayer> create() { return engine::createWithInit<FishLayer>(); }
    bool init() override;

    // Builds the fish of a skin (`skinNumber` is skin index + 1). False, with nothing built, when the
    // group has no skeleton.
    bool initZovuvuWithSkinType(ZovuvuType group, int skinNumber);
    // Starts animation t unless it is the current one.
    void setAnimation(AnimationType t);
    // The fish's colour 0..2 (a capsule's colour).
    void setType(int colorVariant);

    void initParticles();
    // The next puff, in the current colour.
    void showParticle();
    // Stops the last puff.
    void hideParticle();
    void setParticleColor();
    // The start animation has ended: idle, puff, then `startDoneCallback`.
    void callStartCallback(int trackIndex, int loopCount);

    void setLandingCallback(LandingCallback callback) { landingCallback = std::move(callback); }
    void setStartDoneCallback(StartDoneCallback callback) { startDoneCallback = std::move(callback); }

    int getColorVariant() const { return colorVariant; }
    int getLaps() const { return laps; }
    void setLaps(int value) { laps = value; }
    ZovuvuType getGroup() const { return group; }
    int getSkinNumber() const { return skinNumber; }
    AnimationType getCurrentAnimation() const { return currentAnimation; }
    float getTrackDegrees() const { return trackDegrees; }
    void setTrackDegrees(float degrees) { trackDegrees = degrees; }
    // The skin's colours 0..2 (components 0..1, alpha 1).
    const engine::Color4F& getColor(int i) const { return colors[static_cast<std::size_t>(i)]; }

    // Children the fish's tree owns; null before initZovuvuWithSkinType.
    engine::SkeletonAnimation* getSkeleton() const { return skeleton; }
    engine::SkeletonAnimation* getShield() const { return shield; }
    engine::ParticleSystem* getParticle(int i) const { return particles[static_cast<std::size_t>(i)]; }
    int getCurrentParticle() const { return currentParticle; }

protected:
    ~FishLayer() override;

private:
    void onAnimationComplete();
    bool isSpecial() const;
    int skinIndex() const { return skinNumber - 1; }
    // The name of the current animation in the colour it was started in ("" for none).
    const std::string& currentName() const;
    void playHatSound();

    int colorVariant = 0;
    int laps = 0;
    ZovuvuType group = kZovuvuBasic;
    int skinNumber = 0;
    AnimationType currentAnimation = kAnimationNone;
    // The colour the current animation was started in: a capsule may change the colour while it
    // plays, and its end must still be recognised.
    int animationVariant = 0;
    float trackDegrees = 0;
    std::array<engine::Color4F, kVariantCount> colors{};
    LandingCallback landingCallback;
    StartDoneCallback startDoneCallback;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::SkeletonAnimation* shield = nullptr;
    std::array<engine::ParticleSystem*, kParticleCount> particles{};
    int currentParticle = 0;
    // Animation names by colour and AnimationType.
    std::array<std::array<std::string, 9>, kVariantCount> animationNames;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
};

} // namespace gillwick

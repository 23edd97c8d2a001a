// The disc behind the track and Zirur, who runs round it behind the fish painting it in the skin's
// next colour: four radial sectors (one per colour, the fourth the light blue of the last lap), the
// monster in two halves (one fixed at the top, one turning with Zirur) with their glows for the
// glowing skins, and three eye skeletons that open, idle, glare, calm down, sleep, wake and die.
//
// The play scene turns it every frame with setNextBg, tells it how far Zirur is behind the fish with
// setZirurByDistance (Zirur's looping sound follows the distance), and moves its animation state.
// `finishedCallback` fires once, when the dying animation has played out on all three eyes;
// `lapEndCallback` once, when Zirur's last lap ends. Both run inside a frame step and may change
// the tree.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>

namespace engine {
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
} // namespace engine

namespace gillwick {

// Zirur's animation state (the eyes play the animation named beside each).
enum ZirurAnimationType : int {
    kZirurNone = 0,          // built, before the eyes are added
    kZirurDying = 1,         // "die", once: the end of the run
    kZirurIdle = 2,          // "idle0", looping
    kZirurOpening = 3,       // "open", once, at half speed
    kZirurCalming = 4,       // "scale_down", once
    kZirurGlaring = 5,       // "scale_up", once
    kZirurFallingAsleep = 6, // "sleep_start", once
    kZirurAsleep = 7,        // "sleep_idle", looping
    kZirurWaking = 8,        // "sleep_end", once
};

class BGLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;
    static constexpr int kEyeCount = 3;
    static constexpr int kSectorCount = 4;
    static constexpr int kLastLapColor = 3;

    static engine::RefPtr<BGLayer> create() { return engine::createWithInit<BGLayer>(); }
    bool init() override;

    // Zirur's resting state answers true; glaring starts only from it.
    virtual bool isIdleState() const;
    // Once dying, nothing changes any more.
    virtual void setAnimation(ZirurAnimationType t);
    // The completion handling of eye 0, 1 or 2.
    virtual void setZirurAnimationCompleteListers(int eye);
    // Counts a finished eye; after all three, back to rest.
    virtual void setIdleAniAfterCountThree();
    virtual void setZirurToGlare();

    // Builds everything for a skin index; Zirur starts 33.75 degrees behind the fish with his eyes
    // frozen in the opening pose.
    void initMainLayerWithColor(int skin);
    // Turns Zirur by `deltaAngle` radians and paints the disc behind him.
    void setNextBg(float deltaAngle, bool runOver);
    // `distance`: degrees Zirur is behind the fish.
    void setZirurByDistance(float distance, int fishLaps, bool runOver);
    void setZirurSoundoff();
    void addEyes();
    void setOpenAni(float timeScale);
    // Idle eyes, only while the state is already idle.
    void setIdleAni();

    void setFinishedCallback(Callback callback) { finishedCallback = std::move(callback); }
    void setLapEndCallback(Callback callback) { lapEndCallback = std::move(callback); }
    // Called after every change of the animation state (for the run's trace).
    void setStateChangedCallback(Callback callback) { stateChangedCallback = std::move(callback); }

    int getSkin() const { return skin; }
    ZirurAnimationType getState() const { return state; }
    // Track position, degrees clockwise from the top.
    float getDegrees() const { return degrees; }
    float getAngle() const { return angle; }
    int getLaps() const { return laps; }
    int getCurrentColor() const { return currentColor; }
    int getNextColor() const { return nextColor; }
    bool isLastLap() const { return lastLap; }
    int getGlowMode() const { return glowMode; }
    const engine::Color3B& getSectorColor(int i) const { return sectorColors[static_cast<std::size_t>(i)]; }
    int getZirurSound() const { return zirurSound; }
    float getZirurVolume() const { return zirurVolume; }
    int getCompletionCount() const { return completionCount; }

    // Children the tree owns; null before initMainLayerWithColor.
    engine::SkeletonAnimation* getEye(int i) const { return eyes[static_cast<std::size_t>(i)]; }
    engine::ProgressTimer* getSector(int i) const { return sectors[static_cast<std::size_t>(i)]; }
    engine::Sprite* getMonsterFixed() const { return monsterFixed; }
    engine::Sprite* getMonsterTurning() const { return monsterTurning; }
    engine::Sprite* getGlowFixed() const { return glowFixed; }
    engine::Sprite* getGlowTurning() const { return glowTurning; }
    engine::Node* getEyesLayer() const { return eyesLayer; }

protected:
    ~BGLayer() override;

    // The eyes play `name` once or looping.
    void playOnEyes(const char* name, bool loop);
    // The dying animation finished on one more eye.
    void countDyingEye();
    // One more eye finished; true (the count starts again) once all three have.
    bool countCompletion();
    // A new state without a new eye animation.
    void setStateOnly(ZirurAnimationType t) { changeState(t); }
    bool hasEyes() const;
    void finishWithoutEyes();

private:
    void paintMonster();
    void turnToDegrees();
    void raiseCurrentAndNext();
    void changeState(ZirurAnimationType t);

    int skin = 0;
    bool lastLap = false;
    int currentColor = 2;
    int nextColor = 0;
    float degrees = 0;
    float angle = 0;
    int laps = 0;
    std::array<engine::ProgressTimer*, kSectorCount> sectors{};
    std::array<engine::Color3B, kSectorCount> sectorColors{};
    int glowMode = 0;
    std::array<engine::Color3B, kSectorCount> glowColors{};
    engine::Node* eyesLayer = nullptr;
    engine::Sprite* monsterFixed = nullptr;
    engine::Sprite* monsterTurning = nullptr;
    engine::Sprite* glowFixed = nullptr;
    engine::Sprite* glowTurning = nullptr;
    ZirurAnimationType state = kZirurNone;
    std::array<engine::SkeletonAnimation*, kEyeCount> eyes{};
    int completionCount = 0;
    int zirurSound = -1;
    float zirurVolume = 0;
    Callback finishedCallback;
    Callback lapEndCallback;
    Callback stateChangedCallback;
    bool lapEndCalled = false;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
};

} // namespace gillwick

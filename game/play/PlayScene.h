// The play scene: the world of one run (the trap ring, the capsule, the fish, Zirur and the disc,
// the particles and the clock marks), the player's taps, the per-frame step of the run, and the UI
// hub above it. One scene shows the title, the run and its result; every new run builds a new
// scene through the loading scene.
//
// The scene owns its world through the tree; the plain pointers below name children the tree holds
// while the scene lives. The hub talks back only through the callbacks the scene hands it. The
// per-frame step (moveCharacter) allocates nothing in a frame where nothing happens but running.
//
// The source is split by job: PlayScene.cpp builds the scene and handles pause and the application's
// state; PlaySceneRun.cpp is the life of a run and its per-frame step; PlaySceneJumps.cpp the taps,
// jumps, crashes and the end; PlaySceneTrack.cpp the trap ring, the capsule and the boosters.
#pragma once

#include "game/data/UserInfoListener.h"
#include "game/play/BallLayer.h"
#include "game/play/RunView.h"

#include "engine/base/Color.h"
#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <array>
#include <vector>

namespace engine {
class LayerColor;
class MotionStreak;
class ParticleSystem;
class Sprite;
} // namespace engine

namespace gillwick {

class AchievementBannerLayer;
class BGLayer;
class FishLayer;
class JumpCoin;
class ObstacleLayer;
class SpriteFlow;
class UILayer;
class ZovuvuTrailLayer;

// gameState values; the hub keeps a copy.
enum GameState : int {
    kStateRunning = 0,
    kStateInTheAir = 1,
    kStateIntro = 2,
    kStateTitle = 3,
    kStatePaused = 4,
    kStateResult = 5,
};

// zovuvuStatus values: the booster that lasts.
enum ZovuvuStatus : int {
    kStatusNone = -1,
    kStatusFever = 0,
    kStatusCoins = 1,
    kStatusSlow = 2,
};

inline constexpr int kShieldUp = 4;
inline constexpr int kShieldDown = -1;
inline constexpr float kOuterRadius = 890;
inline constexpr float kRingInset = 97.5f;         // the fish runs this far inside the clock marks
inline constexpr float kStartAngle = -0.39269909f; // -π/8: 112.5° along the track
inline constexpr float kWorldScale = 0.3f;         // times the layout scale: the whole disc on screen
inline constexpr int kMaxCombo = 5;
inline constexpr int kScoreBoosterCombo = 6;

class PlayScene : public engine::Layer, public UserInfoListener, public RunView {
public:
    static constexpr int kTag = 1;
    static constexpr int kJumpParticleCount = 5;

    // A scene holding a new play scene under tag 1.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<PlayScene> create() { return engine::createWithInit<PlayScene>(); }
    bool init() override;

    // Building -------------------------------------------------------------------------------------
    void setWorldLayer();
    // The run's skin number (catalogue index + 1), after random skin mode and locks.
    int setZovuvuSkin();
    void setBackgroundLayer();
    // The backdrop for a UI situation (the hub's change codes, and 5 for the outro).
    void setBackgroundLayerTo(int mode);
    void initParticles();
    void showJumpParticle();
    void showCrashParticle();
    void startGameByEnablingTouchEvent();

    // The life of a run ------------------------------------------------------------------------------
    void startIntro(float dt);
    void startEscaping();
    void startChasing(engine::Node* sender);
    void startMainLoop();
    // The per-frame step while the fish runs (and, after the end, while Zirur runs his last laps).
    void moveCharacter(float dt);
    // Where the world layer goes to keep the fish point `fishPosition` (world space) centred.
    engine::Vec2 setWorldLayerPos(engine::Vec2 fishPosition);
    void startOutro();
    void startOutroLoop(float dt);
    void resetWorldLayerPositionAndScale();
    void showScoreUI();
    void setBackgroundSoundVolume(float dt);
    void reloadPlayScene();

    // Taps, jumps, crashes and the end --------------------------------------------------------------
    void onTitleTap();
    void setToJump();
    void setCrashed();
    void setZovuvuBlink();
    void makeBlink();
    void setZovuvuToNormalStatus();
    bool checkEndingConditions();
    void setDied();

    // The trap ring, the capsule and the boosters -----------------------------------------------------
    void initObstacles();
    void setObstacles();
    void checkObstacles();
    void initBalls();
    int getNextBallIndex();
    void setNextCapsuleLap();
    void setCapsule();
    void checkCapsule();
    // t is the ObjectType of the booster taken (2 fever .. 6 shield).
    void setZovuvuBoosted(int t);
    void setToMaxCombo(int extra);
    void getOneCoin();

    // Pause, banners and the application's state -----------------------------------------------------
    void pauseScene(engine::Node* sender);
    void resumeScene(engine::Node* sender);
    void showAchievementsBanners(float dt);
    void showNextAchievementsBanner();
    void enterBackgroundPause();
    void returnToForeground();
    void onAchievementUnlocked(int achievement) override;

    // RunView --------------------------------------------------------------------------------------
    int getGameState() const override { return gameState; }
    bool isRunOver() const override { return runOver; }
    bool isWaitingForTitleTap() const override;
    float getFishDegrees() const override;
    int getFishLaps() const override;
    float getSpeed() const override { return speed; }
    float getLapSpeed() const override { return lapSpeed; }
    float getNextJumpDuration() const override { return nextJumpDuration; }
    bool isBlinking() const override { return blinking; }
    int getZovuvuStatus() const override { return zovuvuStatus; }
    int getObstaclesAhead(TrackObject* out, int capacity) const override;
    bool isCapsuleWaiting() const override;
    float getCapsuleDegrees() const override;
    bool getReplayPoint(engine::Vec2& at) const override;
    bool getOfferPoint(engine::Vec2& at) const override;
    bool getMetaPoint(int target, engine::Vec2& at) const override;
    bool isMetaScreenOpen() const override;
    bool getSkinPoint(int target, engine::Vec2& at) const override;
    int getSkinSelectionItem() const override;
    bool isSkinStripMoving() const override;
    bool isSkinItemChoosable(int item) const override;
    bool getResumePoint(engine::Vec2& at) const override;
    bool isScreenUp() const override;
    bool getScreenPoint(engine::Vec2& at) const override;

    // The state of the run, for the hub and for tests.
    float getAngle() const { return angle; }
    float getBurstSpeed() const { return burstSpeed; }
    float getZirurSpeed() const { return zirurSpeed; }
    float getJumpDuration() const { return jumpDuration; }
    float getJumpTime() const { return jumpTime; }
    float getStatusDistance() const { return statusDistance; }
    int getCombo() const { return combo; }
    int getLevel() const { return level; }
    int getShieldState() const { return shieldState; }
    int getSkinIndex() const { return skinIndex; }
    int getCapsulePlacements() const { return capsulePlacements; }
    int getObstacleLap() const { return obstacleLap; }
    int getNextCapsuleLap() const { return nextCapsuleLap; }
    int getRunCoins() const { return runCoins; }
    int getMaxComboCapsules() const { return maxComboCapsules; }
    float getRingRadius() const { return ringRadius; }
    bool hasTouchListener() const { return touchListener != nullptr; }

    engine::Layer* getWorldLayer() const { return worldLayer; }
    UILayer* getUILayer() const { return uiLayer; }
    FishLayer* getFishLayer() const { return fishLayer; }
    BGLayer* getBGLayer() const { return bgLayer; }
    ObstacleLayer* getObstacleLayer() const { return obstacleLayer; }
    BallLayer* getCapsule() const;
    JumpCoin* getJumpCoin() const { return jumpCoin; }
    engine::Node* getClockLayer() const { return clockLayer; }
    engine::LayerColor* getBackgroundColorLayer() const { return bgColorLayer; }
    engine::MotionStreak* getTrail() const;
    engine::Sprite* getBoosterIcon(int booster) const;

protected:
    ~PlayScene() override;
    // The hub this scene builds (a test may build a hub of its own kind).
    virtual engine::RefPtr<UILayer> createHub();

private:
    void setGameState(int state);
    void handHubItsCallbacks();
    void drawClock();
    // The fish's point and the trail's point on the ring at the current angle.
    engine::Vec2 ringPoint(float atAngle) const;
    // The jump's part of the step: lifts `fishPoint` and `trailPoint`, or lands.
    void advanceJump(float dt, engine::Vec2& fishPoint, engine::Vec2& trailPoint);
    // The golden fish's coin, at the top of some of its jumps.
    void dropGoldenCoin(engine::Vec2 at);
    void recordEndOfRun(const char* cause);
    void showBoosterIcon(int booster);
    // Where and how large the disc rests under the result panel, which is wider with side offers.
    engine::Vec2 restingPoint() const;
    float restingScale() const;
    bool resultHasSidePanel() const;
    // The panel's base height and its way back to the resting camera.
    void handRestingHeightToPanel();
    void pauseRunNodes(bool pause);

    // Screen geometry read at build time.
    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;

    // The state of a run.
    int gameState = kStateTitle;
    int stateBeforePause = kStateTitle;
    std::vector<engine::RefPtr<engine::Node>> pausedRunNodes; // what the pause stopped
    float angle = kStartAngle;
    float outerRadius = kOuterRadius;
    float ringRadius = kOuterRadius - kRingInset;
    float speed = 0;
    float lapSpeed = 40;
    float burstSpeed = 40;
    float zirurSpeed = 0;
    float jumpDuration = 0;
    float jumpTime = 0;
    float nextJumpDuration = 0.5f;
    bool jumpRising = false;
    float lastLift = 0;
    int voiceCounter = 0;
    int goldenCoinCountdown = 0;
    bool blinking = false;
    bool runOver = false;
    int capsulePlacements = 0;
    int obstacleLap = 0;
    int nextCapsuleLap = 0;
    int level = 0;
    int combo = 1;
    int maxComboCapsules = 0;
    int zovuvuStatus = kStatusNone;
    int shieldState = kShieldDown;
    float statusDistance = 0;
    int skinIndex = 0;
    int runStartTime = 0;
    int runEndTime = 0;
    float musicVolume = 0;
    float outroTimer = 0;
    int runCoins = 0;
    bool bannerBusy = false;
    bool reloading = false;
    const char* endCause = ""; // "caught" or "colour", set by the end test

    // Children the tree owns while the scene lives.
    engine::Layer* worldLayer = nullptr;
    engine::LayerColor* bgColorLayer = nullptr;
    SpriteFlow* offsetBgTop = nullptr;
    SpriteFlow* offsetBgBottom = nullptr;
    UILayer* uiLayer = nullptr;
    AchievementBannerLayer* bannerLayer = nullptr;
    BGLayer* bgLayer = nullptr;
    ObstacleLayer* obstacleLayer = nullptr;
    engine::Layer* capsuleLayer = nullptr;
    ZovuvuTrailLayer* trail = nullptr;
    std::array<engine::ParticleSystem*, kJumpParticleCount> jumpParticles{};
    int nextJumpParticle = -1;
    std::array<engine::Color4F, 3> fishColors{};
    FishLayer* fishLayer = nullptr;
    engine::ParticleSystem* crashParticle = nullptr;
    engine::Node* clockLayer = nullptr;
    JumpCoin* jumpCoin = nullptr;
    std::array<engine::Sprite*, 5> boosterIcons{};
    // Made with the nodes they run on and run again at each event: a run's frames allocate nothing.
    std::array<engine::RefPtr<engine::Action>, 5> boosterFlares;
    engine::RefPtr<engine::Action> blink;
    // Also kept by the scene itself, as the capsules are recycled through the run.
    std::vector<engine::RefPtr<BallLayer>> capsules;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};

} // namespace gillwick

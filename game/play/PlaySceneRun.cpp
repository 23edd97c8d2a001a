// The life of a run: the intro that flies the camera to the fish, the chase's start, the per-frame
// step with its speed model, and the outro that settles the camera on the result.
#include "game/play/DiscScale.h"
#include "game/play/PlayScene.h"

#include "game/bridge/FlurryX.h"
#include "game/bridge/NativeUtils.h"
#include "game/bridge/TapjoyX.h"
#include "game/bridge/VideoShareX.h"
#include "game/data/UserInfo.h"
#include "game/play/BGLayer.h"
#include "game/play/FishLayer.h"
#include "game/play/RunSpeed.h"
#include "game/play/RunTrace.h"
#include "game/play/ScoreLayer.h"
#include "game/play/TrackGeometry.h"
#include "game/play/ZovuvuTrailLayer.h"
#include "game/services/SoundManager.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/UILayer.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/base/Random48.h"
#include "engine/platform/Clock.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <array>
#include <cmath>

namespace gillwick {

namespace {

constexpr engine::Vec2 kIntroCameraPosition{-197.328125f, 782.40991f};
constexpr float kIntroScale = 0.7f;
constexpr float kIntroSeconds = 0.9f;
constexpr float kAfterIntroWait = 0.5f;
// Skin 52 is logged as 52, while skin 53 is logged as 1053.
constexpr int kHiddenSkinOffset = 53; // analytics counts hidden skins from 1000
constexpr int kGoldenCoinMinJumps = 5;
constexpr int kGoldenCoinJumpRange = 10;

// The trail runs 3° ahead of the fish under fever, else 1° behind.
constexpr double kFeverTrailLead = 0.05235987715423107;
constexpr float kTrailLag = 0.017453292f;

// The running angle falls below zero, so the line is met at -4.712, a quarter turn before the wrap
// at -6.283.
constexpr double kLapLine = 4.71238898; // 3π/2: the top of the circle, as the fish's angle falls
constexpr double kFullTurn = 6.283185307179586;
constexpr int kSeventhLap = 7;

constexpr float kOutroSettle = 0.45f;
constexpr float kOutroSeconds = 0.65f;
constexpr float kRestingHeight = 0.5f;
// With side offers the panel is wider: the disc rests higher and smaller, the panel 20 higher.
constexpr float kSidePanelRestingHeight = 0.54f;
constexpr float kSidePanelWorldScale = 0.26f;
constexpr float kSidePanelRaise = 20;
constexpr float kMusicFadeOut = 0.85f;

// Ties a run score to the achievement it earns. The achievement value serves as a bit mask:
// moveCharacter tests it against achievementFlags before awarding it.
struct ScoreMilestone {
    int score;
    AchievementType achievement;
};
constexpr std::array<ScoreMilestone, 7> kScoreMilestones = {{
    {2000, kAchievementScore2000},
    {5000, kAchievementScore5000},
    {10000, kAchievementScore10000},
    {20000, kAchievementScore20000},
    {30000, kAchievementScore30000},
    {50000, kAchievementScore50000},
    {100000, kAchievementScore100000},
}};

int wallClockNow()
{
    return static_cast<int>(engine::Clock::get().wallSeconds());
}

} // namespace

// Sets up the per-run counters, then flies the camera in. The end of the flight calls
// startEscaping, whose animation callback leads to startChasing and startMainLoop, so nothing
// moves along the track until that chain is complete.
void PlayScene::startIntro(float)
{
    UserInfo* record = UserInfo::getInstance();
    if (record->devicePerformance > 1) VideoShareX::getInstance()->startRecording();
    FlurryX::getInstance()->logEvent("InGame");
    TapjoyX::getInstance()->logEventInUIFlow("InGame",
                                             skinIndex >= kHiddenSkinOffset ? skinIndex + 1000 : skinIndex);
    runStartTime = wallClockNow();
    uiLayer->hideStartUI();
    SoundManager::getInstance()->playSoundEffect(kSoundGameStart);
    voiceCounter = 0;
    // The first golden coin needs at least 5 jumps: a draw of 3, for instance, makes it 8.
    // dropGoldenCoin counts this down.
    goldenCoinCountdown =
        kGoldenCoinMinJumps + engine::Random48::getInstance().nextBelow(kGoldenCoinJumpRange);
    // The fade-in adds dt per frame from 0, so full volume takes about one second, and it advances
    // only while the state is kStateIntro.
    musicVolume = 0;
    schedule([this](float dt) { setBackgroundSoundVolume(dt); }, "setBackgroundSoundVolume");

    // Both actions last 0.9 seconds and run together, so a single ease can wrap the pair and keep
    // position and zoom in step.
    auto fly = engine::Spawn::create({engine::MoveTo::create(kIntroSeconds, kIntroCameraPosition),
                                      engine::ScaleTo::create(kIntroSeconds, kIntroScale)});
    worldLayer->runAction(engine::Sequence::create({engine::EaseSineOut::create(fly),
                                                    engine::CallFunc::create([this] { startEscaping(); }),
                                                    engine::DelayTime::create(kAfterIntroWait)}));
}

void PlayScene::startEscaping()
{
    // Uses the same ringPoint and rotation as moveCharacter, so the fish does not jump when the
    // main loop takes over.
    const engine::Vec2 start = ringPoint(angle);
    fishLayer->setPosition(start);
    if (auto* skeleton = fishLayer->getSkeleton()) skeleton->setRotation(rotationFacingCentre(start));
    fishLayer->setVisible(true);
    // Both callbacks are in place before the animation that is meant to fire them begins.
    fishLayer->setStartDoneCallback([this] { startChasing(fishLayer); });
    fishLayer->setLandingCallback([this](engine::Node*) {
        if (trail) trail->setVisible(true);
    });
    fishLayer->setAnimation(kAnimationStart);
}

void PlayScene::startChasing(engine::Node*)
{
    if (gameState != kStateIntro) return; // the start animation ends once per run
    SoundManager::getInstance()->playSoundEffect(kSoundLanding1);
    showJumpParticle();
    bgLayer->setAnimation(kZirurOpening);
    startMainLoop();
}

// Leaving kStateIntro here is what makes the guard in startChasing turn away a second call, which
// would otherwise schedule the step again.
void PlayScene::startMainLoop()
{
    setGameState(kStateRunning);
    uiLayer->showInGameUI();
    schedule([this](float dt) { moveCharacter(dt); }, "moveCharacter");
}

// Works out where the world layer must stand for the given point to be at the screen centre; the
// caller applies it. The correction is measured on screen, so it holds at the layer's current
// scale. With half sizes 160 and 240, no origin offset and the fish seen at (100, 300), the layer
// moves by (60, -60).
engine::Vec2 PlayScene::setWorldLayerPos(engine::Vec2 fishPosition)
{
    const engine::Vec2 onScreen = worldLayer->convertToWorldSpace(fishPosition);
    return worldLayer->getPosition() + (engine::Vec2(halfSize.width, halfSize.height) - onScreen) +
           visibleOrigin;
}

// One frame of the chase. Speeds and track distances are in degrees, while angle is in radians and
// falls as the fish runs. Collisions are tested before the move, so they use the fish position
// left by the previous frame.
void PlayScene::moveCharacter(float dt)
{
    // 1. The fish's speed.
    const FishPace pace = nextFishPace(speed, lapSpeed, burstSpeed, zovuvuStatus == kStatusFever, dt);
    speed = pace.speed;
    burstSpeed = pace.burstSpeed;

    // 2. Zirur, who stands still while he opens his eyes and once he is dying.
    const ZirurAnimationType zirurState = bgLayer->getState();
    if (zirurState != kZirurDying && zirurState != kZirurOpening) {
        float zirurRun = 0;
        // Once the run is over, lapSpeed no longer drives the fish, because the step returns
        // before moving it; it serves as the accumulator for Zirur's sprint.
        if (runOver) {
            lapSpeed = sprintLapSpeed(lapSpeed);
            zirurRun = sprintRunSpeed(lapSpeed);
        } else {
            zirurSpeed = nextZirurSpeed(zirurSpeed, lapSpeed, dt);
            // Degrees restart with each lap, so the gap means something only when both are on the
            // same lap.
            const bool near = bgLayer->getLaps() == fishLayer->getLaps() &&
                              fishLayer->getTrackDegrees() - bgLayer->getDegrees() < kZirurNearDegrees;
            zirurRun = zirurRunSpeed(zirurSpeed, level, near, zovuvuStatus, speed);
        }
        bgLayer->setNextBg(dt * zirurRun * kDegreesToRadians, runOver);
    }

    // 3, 4. What the fish meets.
    checkObstacles();
    checkCapsule();

    // 5. After the end only Zirur runs on.
    if (runOver) return;

    // 6. The distance of this step, and the boosters that last a distance.
    const float distance = dt * speed;
    // Fever and slow are measured in degrees run, not in seconds, so a faster fish uses them up
    // sooner.
    if (zovuvuStatus == kStatusFever) {
        statusDistance -= distance;
        if (statusDistance <= 0) {
            setZovuvuToNormalStatus();
            setZovuvuBlink();
        }
    } else if (zovuvuStatus == kStatusSlow) {
        statusDistance -= distance;
        if (statusDistance <= 0) {
            bgLayer->setAnimation(kZirurWaking);
            setZovuvuToNormalStatus();
        }
    }

    // 7, 8. Along the ring.
    const float arc = distance * kDegreesToRadians;
    // At 90 degrees per second, a frame of 1/60 second covers 1.5 degrees, so angle drops by about
    // 0.026.
    angle -= arc;
    engine::Vec2 fishPoint = ringPoint(angle);
    // Because the angle falls along the running direction, subtracting puts the trail ahead of the
    // fish and adding puts it behind.
    const float trailAngle =
        zovuvuStatus == kStatusFever ? static_cast<float>(angle - kFeverTrailLead) : angle + kTrailLag;
    engine::Vec2 trailPoint = ringPoint(trailAngle);

    // 9, 10. The camera follows the point on the ring; the fish faces the centre.
    worldLayer->setPosition(setWorldLayerPos(fishPoint));
    if (auto* skeleton = fishLayer->getSkeleton()) skeleton->setRotation(rotationFacingCentre(fishPoint));

    // 11, 12. The jump lifts the fish towards the centre.
    if (gameState == kStateInTheAir) advanceJump(dt, fishPoint, trailPoint);
    // Only the fish and the trail receive the lifted points. The camera has already taken the ring
    // point, so a jump does not shake the view.
    fishLayer->setPosition(fishPoint);
    if (trail) trail->setPosition(trailPoint);

    // 13.
    fishLayer->setTrackDegrees(fishTrackDegrees(angle));

    // 14. The score.
    UserInfo* record = UserInfo::getInstance();
    // The points depend on the arc covered and the combo, so they are added before the wrap below
    // changes angle.
    record->runScore += stepPoints(arc, combo);
    const int score = record->runScore;
    // There is no break: a step that passes two thresholds at once awards both. Milestones whose
    // flag is already set are skipped.
    for (const ScoreMilestone& milestone : kScoreMilestones) {
        if (score >= milestone.score && (record->achievementFlags & milestone.achievement) == 0) {
            record->setAchievementInfoWithType(milestone.achievement);
        }
    }
    if (ScoreLayer* display = uiLayer->getScoreLayer()) display->updateScore(score);

    // 15, 16. The lap line at the top.
    if (angle <= -kFullTurn) angle = static_cast<float>(angle + kFullTurn);
    // True only on the step that crosses the line, since the overshoot is then smaller than the
    // step. With an arc of 0.03, moving from -4.70 to -4.73 overshoots by 0.018 and counts; the
    // next step, at -4.76, is 0.048 past and does not.
    if (angle <= -kLapLine && std::fabs(angle + kLapLine) < arc) {
        // The lap count must rise before setObstacles, which reads it to choose the level and
        // pattern of the new ring.
        fishLayer->setLaps(fishLayer->getLaps() + 1);
        RunTrace::lap(fishLayer->getLaps(), score);
        setObstacles();
        if (fishLayer->getLaps() == kSeventhLap) record->setAchievementInfoWithType(kAchievementSeventhLap);
    }

    // 17. The end.
    if (!runOver && checkEndingConditions()) {
        // The finished lap count goes into the history before setDied ends the run. Condition 1 is
        // not in the loop because checkCapsule sets it.
        record->pushLapHistory(fishLayer->getLaps());
        for (int condition = 2; condition <= 5; ++condition)
            record->setHiddenSkinUnlockCond(condition);
        setDied();
    }
}

// Advances the jump and moves both points inwards by the current lift. The points arrive on the
// ring each frame, so the lift is applied afresh and never accumulates.
void PlayScene::advanceJump(float dt, engine::Vec2& fishPoint, engine::Vec2& trailPoint)
{
    jumpTime += dt;
    if (jumpTime >= jumpDuration) {
        jumpTime = jumpDuration;
        // The landing frame returns before any lift is applied, which leaves the fish exactly on
        // the ring.
        setGameState(kStateRunning);
        fishLayer->setAnimation(kAnimationJump2);
        showJumpParticle();
        SoundManager::getInstance()->playSoundEffect(kSoundLanding1 +
                                                     engine::Random48::getInstance().nextBelow(3));
        RunTrace::land(fishLayer->getLaps(), fishTrackDegrees(angle));
        return;
    }
    const float lift = jumpLift(jumpTime, jumpDuration);
    const float length = fishPoint.length();
    // A point at the centre has no direction, and dividing by its length would fail.
    if (length > 0) {
        // A vector of length lift towards the centre: a point at (0, 500) with a lift of 50 gives
        // (0, -50). The trail is moved by the same vector, so it keeps its offset from the fish.
        const engine::Vec2 inwards = fishPoint * (-lift / length);
        fishPoint = fishPoint + inwards;
        trailPoint = trailPoint + inwards;
    }
    // The first frame on which the lift stops growing marks the top of the jump. Clearing
    // jumpRising limits the golden coin count to one per jump.
    if (jumpRising && lastLift >= lift) {
        jumpRising = false;
        dropGoldenCoin(fishPoint);
    }
    lastLift = lift;
}

// Scheduled every frame but acts once: it waits until more than 0.45 seconds have gathered, then
// unschedules itself before starting the camera move.
void PlayScene::startOutroLoop(float dt)
{
    outroTimer += dt;
    if (outroTimer <= kOutroSettle) return;
    unschedule("startOutroLoop");
    UserInfo* record = UserInfo::getInstance();
    runEndTime = wallClockNow();
    // The run's length is the difference of two wall clock readings in whole seconds, and the
    // total saturates instead of overflowing.
    record->playTime = MaskedInt::saturatingAdd(record->playTime, runEndTime - runStartTime);

    const float scale = restingScale();
    handRestingHeightToPanel();
    auto settle = engine::Spawn::create({engine::MoveTo::create(kOutroSeconds, restingPoint()),
                                         engine::ScaleTo::create(kOutroSeconds, scale)});
    worldLayer->runAction(engine::Sequence::create(
        {engine::EaseSineIn::create(settle), engine::CallFunc::create([this] { showScoreUI(); })}));
    setBackgroundLayerTo(5);
    SoundManager::getInstance()->playSoundEffect(kSoundGameOver);
}

// Without a result panel the answer is false, so the resting scale and height fall back to the
// plain layout.
bool PlayScene::resultHasSidePanel() const
{
    const ResultMainLayer* panel = uiLayer->getResultMain();
    return panel && panel->hasSidePanel();
}

float PlayScene::restingScale() const
{
    return (resultHasSidePanel() ? kSidePanelWorldScale : kWorldScale) * discLayoutScale();
}

void PlayScene::handRestingHeightToPanel()
{
    ResultMainLayer* panel = uiLayer->getResultMain();
    if (!panel) return;
    // Lets the panel have the disc placed again, since the resting scale and height depend on
    // whether it has side offers.
    panel->setWorldResetCallback([this] { resetWorldLayerPositionAndScale(); });
    // For a visible height of 1000 and no origin offset, the base is 500 for the plain panel and
    // 540 + 20 = 560 with side offers.
    panel->setBaseY(restingPoint().y + (panel->hasSidePanel() ? kSidePanelRaise : 0));
}

engine::Vec2 PlayScene::restingPoint() const
{
    const float height = resultHasSidePanel() ? kSidePanelRestingHeight : kRestingHeight;
    return engine::Vec2(halfSize.width, visibleSize.height * height) + visibleOrigin;
}

void PlayScene::resetWorldLayerPositionAndScale()
{
    // A move or zoom still running would overwrite the values set below on its next frame.
    worldLayer->stopAllActions();
    worldLayer->setPosition(restingPoint());
    worldLayer->setScale(restingScale());
    handRestingHeightToPanel();
}

void PlayScene::showScoreUI()
{
    // The state must be kStateResult for setBackgroundSoundVolume to fade out; in the running
    // states it returns without touching the volume.
    setGameState(kStateResult);
    schedule([this](float dt) { setBackgroundSoundVolume(dt); }, "setBackgroundSoundVolume");
    UserInfo* record = UserInfo::getInstance();
    if (NativeUtils::isSignedIn()) NativeUtils::submitScore(record->runScore);
    FlurryX::getInstance()->logResultEvent(record->runScore, record->bestScore, record->runsSinceLaunch,
                                           record->playCount);
}

// One scheduled function serves both fades and picks the direction from gameState. It unschedules
// itself when the volume reaches 1 or 0.
void PlayScene::setBackgroundSoundVolume(float dt)
{
    SoundManager* sound = SoundManager::getInstance();
    if (gameState == kStateIntro) {
        musicVolume += dt;
        if (musicVolume >= 1) {
            musicVolume = 1;
            unschedule("setBackgroundSoundVolume");
        }
    } else if (gameState == kStateResult) {
        // From full volume the fade lasts about 1.18 seconds, which is 1 / 0.85.
        musicVolume = static_cast<float>(musicVolume - dt * static_cast<double>(kMusicFadeOut));
        if (musicVolume <= 0) {
            musicVolume = 0;
            unschedule("setBackgroundSoundVolume");
            sound->stopBackgroundMusic();
            // Returning here keeps the call at the end from starting the music that was just
            // stopped.
            return;
        }
    } else {
        return;
    }
    sound->startBackgroundMusic(skinIndex, musicVolume);
}

} // namespace gillwick

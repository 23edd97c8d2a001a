// What stands on the track: the trap ring placed at each lap line and met every frame, the capsule
// readied before each lap line with its booster, the boosters' effects and the coins.
#include "game/play/PlayScene.h"

#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/play/BGLayer.h"
#include "game/play/BallLayer.h"
#include "game/play/Boosters.h"
#include "game/play/FishLayer.h"
#include "game/play/JumpCoin.h"
#include "game/play/ObstacleLayer.h"
#include "game/play/RunSpeed.h"
#include "game/play/RunTrace.h"
#include "game/play/TrackGeometry.h"
#include "game/services/SoundManager.h"
#include "game/ui/hub/UILayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Random48.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

namespace gillwick {

namespace {

// The capsule stands at the mathematical angle 100°, 71 inside the clock marks.
constexpr engine::Vec2 kCapsuleDirection{-0.1736482f, 0.9848077f};
constexpr float kCapsuleInset = 71;
// The same 100° in radians. The fish's angle falls towards the lap line at 90°, so the capsule is
// met 10° before the line.
constexpr float kCapsuleAngle = 1.7453293f;
constexpr int kBoosterIconZ = 200;
constexpr float kIconFlareScale = 5;
constexpr float kIconGrowSeconds = 0.1f;
constexpr float kIconFadeSeconds = 0.4f;
// The capsule is readied for the next lap line once the fish is past this far of its lap.
constexpr float kCapsuleReadyDegrees = 270;
// The test is "greater than", so the fifth booster capsule of a run earns the achievement.
constexpr int kBoosterCapsulesForAchievement = 4;
constexpr int kSkinWithCapsuleCondition = 44; // selectedSkin of skin 43
constexpr int kCapsuleCondition = 1;
// Compared with the count before it is raised, so the award comes on the capsule that takes the
// count from 5 to 6.
constexpr int kMaxComboCapsulesForAchievement = 5;
constexpr int kCoinsForAchievement = 999;
// In degrees of track, like the distance moveCharacter subtracts: fever lasts 15 degrees less than
// a lap, and slow a third of a lap.
constexpr float kFeverDistance = 345;
constexpr float kSlowDistance = 120;
constexpr int kCoinSoundCount = 4;

int plusOne(int value)
{
    return MaskedInt::saturatingAdd(value, 1);
}

} // namespace

// Places the first ring, which takes the current colour because no lap line has been crossed yet.
// Later rings come from setObstacles and take the next colour.
void PlayScene::initObstacles()
{
    obstacleLap = fishLayer->getLaps();
    level = obstacleLevelForLap(obstacleLap);
    for (float at : firstTrapAngles(obstacleLap))
        obstacleLayer->setObstacleAt(at, bgLayer->getCurrentColor(), false, false);
    RunTrace::traps(obstacleLap, *obstacleLayer);
}

// Rebuilds the ring at a lap line. moveCharacter raises the fish's lap count first, so obstacleLap
// and level already belong to the lap that is beginning.
void PlayScene::setObstacles()
{
    obstacleLayer->reinitObstacles();
    obstacleLap = fishLayer->getLaps();
    level = obstacleLevelForLap(obstacleLap);
    // Kept in a local because the plan and the coin conversion both need it, while the status
    // itself is ended below. The coin booster therefore pays out on a single ring.
    const bool coinBooster = zovuvuStatus == kStatusCoins;
    const LapPlan plan = planLapPattern(obstacleLap, coinBooster);
    if (coinBooster) {
        obstacleLayer->makeObstaclesToCoin(plan.slotCount);
        setZovuvuToNormalStatus();
    }
    obstacleLayer->placePattern(plan, bgLayer->getNextColor());
    RunTrace::traps(obstacleLap, *obstacleLayer);
}

void PlayScene::checkObstacles()
{
    // On the last lap the traps are cleared according to Zirur's position, and the return means
    // nothing on the ring is met any more.
    if (bgLayer->isLastLap()) {
        obstacleLayer->setObstacleDisappear(bgLayer->getDegrees());
        return;
    }
    const int met =
        obstacleLayer->checkCollisions(fishLayer->getPosition(), blinking, zovuvuStatus == kStatusFever);
    if (met == kObjectTrap) {
        setCrashed();
    } else if (met == kObjectCoin) {
        // Picks one of four coin sounds by offset, so their identifiers must stay consecutive.
        SoundManager::getInstance()->playSoundEffect(
            kSoundGetCoin1 + engine::Random48::getInstance().nextBelow(kCoinSoundCount));
        fishLayer->setAnimation(kAnimationEat);
        getOneCoin();
    }
}

// Creates the one capsule that setCapsule later readies again for each lap, and a hidden icon with
// its flare for each booster.
void PlayScene::initBalls()
{
    // This call also counts the capsule as a placement, which checkCapsule compares with the
    // fish's laps.
    const int index = getNextBallIndex();
    auto capsule = BallLayer::create();
    if (!capsule) return;
    capsule->initMainLayer(skinIndex, index);
    // With an outer radius of 571 the capsule is 500 from the centre, at about (-87, 492).
    const engine::Vec2 at = kCapsuleDirection * (outerRadius - kCapsuleInset);
    capsule->setPosition(at);
    capsule->setTrackDegrees(kCapsuleTrackDegrees);
    capsule->setTag(kCapsuleTag);
    capsuleLayer->addChild(capsule, 0);
    const engine::Vec2 towardsOrigin = visibleOrigin - at;
    capsule->setEffectRotation(rotationFromAngle(std::atan2(towardsOrigin.y, towardsOrigin.x)),
                               kCapsuleAngle);
    capsules.push_back(capsule);

    for (std::size_t i = 0; i < boosterIcons.size(); ++i) {
        auto icon = engine::Sprite::createWithSpriteFrameName(kBoosterLooks[i].iconFrame);
        if (!icon) continue;
        icon->setVisible(false);
        icon->setPosition(at);
        obstacleLayer->addChild(icon, kBoosterIconZ);
        // A plain pointer: the icon must remain a child of obstacleLayer for as long as it is
        // used. The slot number is the booster number by which showBoosterIcon looks up the flare.
        boosterIcons[i] = icon.get();
        // Growing takes 0.1 seconds and fading 0.4, so the flare spends most of its time fading at
        // full size before it hides.
        boosterFlares[i] = engine::Sequence::create(
            {engine::Spawn::create({engine::ScaleTo::create(kIconGrowSeconds, kIconFlareScale),
                                    engine::FadeOut::create(kIconFadeSeconds)}),
             engine::Hide::create()});
    }
}

// Returns the colour after the disc's next one, cycling through 0, 1 and 2: a next colour of 2
// gives 3, which wraps to 0. It also raises capsulePlacements, so call it only when a capsule is
// really being placed.
int PlayScene::getNextBallIndex()
{
    capsulePlacements += 1;
    const int next = bgLayer->getNextColor() + 1;
    return next > 2 ? 0 : next;
}

void PlayScene::setNextCapsuleLap()
{
    nextCapsuleLap = nextBoosterLap(UserInfo::getInstance()->playCount, obstacleLap);
}

// Readies the shared capsule for the coming lap line and decides which booster, if any, it
// carries. A script for this play count wins on its own lap; otherwise the booster is drawn.
void PlayScene::setCapsule()
{
    BallLayer* capsule = getCapsule();
    if (!capsule) return;
    capsule->prepareForLap(getNextBallIndex());

    int booster = kBoosterNone;
    // A booster lap whose capsule could not be readied passes its booster on to the next capsule;
    // otherwise no capsule would ever carry one again in this run.
    if (obstacleLap > 0 && obstacleLap >= nextCapsuleLap) {
        const int playCount = UserInfo::getInstance()->playCount;
        const ScriptedBooster* scripted = scriptedBoosterForRun(playCount);
        if (scripted && obstacleLap == scripted->lap) {
            booster = scripted->booster;
        } else {
            // The fish's lead over Zirur in degrees: 300 against 260 on the same lap gives 40. The
            // draw takes it into account.
            float lead = fishLayer->getTrackDegrees() - bgLayer->getDegrees();
            if (fishLayer->getLaps() != bgLayer->getLaps()) lead += 360;
            booster = drawBooster(playCount, zovuvuStatus != kStatusNone, lead);
        }
        // Runs only after a booster lap has been used, and counts onwards from the current
        // obstacleLap.
        setNextCapsuleLap();
    }
    // Also called with kBoosterNone, because the capsule is reused and could otherwise keep the
    // booster of an earlier lap.
    capsule->setAsBooster(booster);
}

void PlayScene::checkCapsule()
{
    // After the end the fish stands where it stopped while Zirur runs on: a capsule readied or taken
    // then would change the pace, the lap shown and the record of a run already recorded.
    if (runOver || fishLayer->getTrackDegrees() <= kCapsuleReadyDegrees) return;
    const int fishLaps = fishLayer->getLaps();
    // A lap on which Zirur was a lap behind goes without a capsule; the count catches up so that the
    // next laps have theirs.
    if (fishLaps > capsulePlacements) capsulePlacements = fishLaps;
    // setCapsule raises capsulePlacements, so this holds once per lap. If Zirur was behind
    // throughout lap 3, the count stays at 3; lap 4 lifts it to 4 and gets its capsule once Zirur
    // is on that lap.
    if (fishLaps == capsulePlacements && bgLayer->getLaps() == fishLaps) setCapsule();

    BallLayer* capsule = getCapsule();
    if (!capsule) return;
    const int taken = capsule->checkCollision(fishLayer->getPosition());
    if (taken == kObjectNothing) return;

    fishLayer->setType(capsule->getColorIndex());
    const float screenY = worldLayer->convertToWorldSpace(fishLayer->getPosition()).y;
    // The capsule stands just before the lap line, so the lap shown is the one about to begin.
    uiLayer->showNewLapUI(screenY, fishLayer->getColorVariant(), fishLaps + 1);

    // The burst is a multiple of lapSpeed, so lapSpeed has to be raised first. The shorter jump
    // goes into nextJumpDuration, leaving jumpDuration, which times a jump already in the air,
    // unchanged.
    lapSpeed = raisedLapSpeed(lapSpeed);
    burstSpeed = kBurstFactor * lapSpeed;
    nextJumpDuration = shortenedJump(nextJumpDuration);
    fishLayer->setAnimation(kAnimationEat);

    const int booster = boosterOfObjectType(taken);
    RunTrace::capsule(booster, fishLaps);
    UserInfo* record = UserInfo::getInstance();
    if (booster == kBoosterNone) {
        SoundManager::getInstance()->playSoundEffect(kSoundCapsule);
    } else {
        // Must come before the combo step below, because a score booster changes combo through
        // setToMaxCombo.
        setZovuvuBoosted(taken);
        showBoosterIcon(booster);
        record->runCapsuleCount = plusOne(record->runCapsuleCount);
        if (record->runCapsuleCount > kBoosterCapsulesForAchievement) {
            record->setAchievementInfoWithType(kAchievementFiveBoosters);
        }
        if (record->selectedSkin == kSkinWithCapsuleCondition &&
            !record->isHiddenConditionMet(kCapsuleCondition)) {
            record->hiddenCapsuleCount += 1;
            record->setHiddenSkinUnlockCond(kCapsuleCondition);
        }
    }

    if (combo == kScoreBoosterCombo) {
        const int before = maxComboCapsules;
        maxComboCapsules += 1;
        if (before == kMaxComboCapsulesForAchievement)
            record->setAchievementInfoWithType(kAchievementMaxComboCapsules);
    } else {
        // Raises the combo by one up to kMaxCombo. Were the maximum 10, a combo of 8 would become
        // 9, and both 9 and 10 would give 10.
        if (combo + 1 > kMaxCombo - 1) {
            setToMaxCombo(0);
        } else {
            combo += 1;
        }
        uiLayer->updateComboCountLabel(combo, false);
    }
}

void PlayScene::showBoosterIcon(int booster)
{
    engine::Sprite* icon = getBoosterIcon(booster);
    if (!icon) return;
    // The previous flare left the icon enlarged, transparent and hidden, and it may still be
    // running. The same stored action is run again, so it has to be stopped first.
    icon->stopAllActions();
    icon->setOpacity(255);
    icon->setScale(1); // each flare grows from the icon's own size
    icon->setVisible(true);
    if (const auto& flare = boosterFlares[static_cast<std::size_t>(booster)]) icon->runAction(flare);
}

// Takes the object type that was met, not the booster number. Fever, slow and coins share
// zovuvuStatus, so a new one replaces the last, while the shield has its own state and can stand
// beside them.
void PlayScene::setZovuvuBoosted(int t)
{
    fishLayer->setAnimation(kAnimationEat);
    SoundManager* sound = SoundManager::getInstance();
    const int booster = boosterOfObjectType(t);
    if (booster != kBoosterNone) RunTrace::booster(true, booster);
    switch (t) {
    case kObjectShield:
        shieldState = kShieldUp;
        if (auto* shield = fishLayer->getShield()) {
            shield->setVisible(true);
            shield->setAnimation(0, "idle", true);
        }
        sound->playSoundEffect(kSoundEatBoostShield);
        break;
    case kObjectFever: {
        zovuvuStatus = kStatusFever;
        sound->playSoundEffect(kSoundEatBoostFever);
        statusDistance = kFeverDistance;
        const SkinInfo* skin = skinInfo(skinIndex);
        // A negative boostVoice means the skin has no voice for this booster.
        if (skin && skin->boostVoice >= 0) sound->playZovuvuBoostSoundEffect(skinIndex, false);
        break;
    }
    case kObjectSlow:
        zovuvuStatus = kStatusSlow;
        sound->playSoundEffect(kSoundEatBoostSlow);
        statusDistance = kSlowDistance;
        // moveCharacter plays the waking animation once the slow distance has been run.
        bgLayer->setAnimation(kZirurFallingAsleep);
        break;
    case kObjectScore:
        sound->playSoundEffect(kSoundEatBoostScore);
        // The extra 1 puts the combo above what ordinary capsules can reach. The effect lives in
        // the combo alone, so the status goes back to normal and the trace closes at once.
        setToMaxCombo(1);
        uiLayer->updateComboCountLabel(combo, true);
        setZovuvuToNormalStatus();
        RunTrace::booster(false, kBoosterScore);
        break;
    case kObjectCoins:
        // Nothing changes on the present ring; the next setObstacles turns the booster into coins.
        zovuvuStatus = kStatusCoins;
        sound->playSoundEffect(kSoundEatBoostCoin);
        break;
    default: break;
    }
}

void PlayScene::setToMaxCombo(int extra)
{
    combo = extra + kMaxCombo;
}

// Shared by coins met on the ring and golden coins. It raises both the stored total and the count
// for this run.
void PlayScene::getOneCoin()
{
    UserInfo* record = UserInfo::getInstance();
    record->coins += 1;
    if (record->coins >= kCoinsForAchievement) record->setAchievementInfoWithType(kAchievementCoins999);
    uiLayer->updateCoinLabel();
    runCoins += 1;
    RunTrace::coin(record->coins);
}

// Called by advanceJump at the top of a jump. A countdown of 5 drops to 4, 3, 2 and 1 without a
// coin, and the fifth jump pays out and draws a new count.
void PlayScene::dropGoldenCoin(engine::Vec2 at)
{
    if (skinIndex != kGoldenFishSkin) return;
    goldenCoinCountdown -= 1;
    if (goldenCoinCountdown > 0) return;
    goldenCoinCountdown = 5 + engine::Random48::getInstance().nextBelow(10);
    // Only the visual drop needs jumpCoin; the sound and the coin itself are given without it.
    if (jumpCoin) {
        auto* skeleton = fishLayer->getSkeleton();
        jumpCoin->dropAt(at, skeleton ? skeleton->getRotation() : 0);
    }
    SoundManager::getInstance()->playSoundEffect(kSoundGoldenFishGetCoin);
    getOneCoin();
}

} // namespace gillwick

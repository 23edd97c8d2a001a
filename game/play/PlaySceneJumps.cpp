// The player's side of a run: the tap that starts it, the jumps and landings, the crashes and what
// absorbs them, the test that ends the run, and what the end writes into the record.
#include "game/play/PlayScene.h"

#include "game/bridge/FlurryX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/play/BGLayer.h"
#include "game/play/BallLayer.h"
#include "game/play/FishLayer.h"
#include "game/play/RunLog.h"
#include "game/play/RunSpeed.h"
#include "game/play/RunTrace.h"
#include "game/play/ZovuvuTrailLayer.h"
#include "game/services/SoundManager.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/UILayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Random48.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <array>

namespace gillwick {

namespace {

constexpr float kBlinkSeconds = 2;
constexpr int kBlinks = 10;
constexpr int kBlinkActionTag = 0x6B1;
// Smallest lead in track degrees that still keeps the fish free while both are on the same lap.
constexpr float kCaughtDegrees = 7;
constexpr int kSkinWithJumpCondition = 51; // selectedSkin of skin 50
constexpr int kJumpCondition = 7;
constexpr int kVoiceMinJumps = 5;
constexpr int kVoiceJumpRange = 5;

// Death counters (UserInfo::addToDeathCount).
constexpr int kCaughtByColor0 = 8; // caught, by the palette entry Zirur was painting: 8, 9, 10
constexpr int kCaughtOnFirstLap = 11;
constexpr int kRanIntoColor = 12;
constexpr int kEndedInTheAir = 13;
constexpr int kEveryEnding = 14;

struct Milestone {
    int total;
    AchievementType achievement;
};
constexpr std::array<Milestone, 3> kTotalScoreMilestones = {{
    {1000000, kAchievementTotal1M},
    {5000000, kAchievementTotal5M},
    {10000000, kAchievementTotal10M},
}};
constexpr int kBestReachedForAchievement = 5;

// The coins of a run as the economy analytics bucket them.
int coinBucket(int coins)
{
    // Tested from the top down, so the first match is the highest bucket reached: 49 coins give 0,
    // 50 give 1, 300 give 3 and 1000 give 4.
    if (coins > 999) return 4;
    if (coins > 299) return 3;
    if (coins > 99) return 2;
    if (coins > 49) return 1;
    return 0;
}

} // namespace

// Moves the title into the intro. The first-run achievement is handled before the popup test, so a
// tap that the exit popup swallows still unlocks it.
void PlayScene::onTitleTap()
{
    UserInfo* record = UserInfo::getInstance();
    if ((record->achievementFlags & kAchievementFirstRun) == 0)
        record->setAchievementInfoWithType(kAchievementFirstRun);
    if (uiLayer->isExitPopupShown()) return;
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    setGameState(kStateIntro);
    startIntro(0);
    FlurryX::getInstance()->logEvent("Play");
}

// Starts a jump only from plain running: a tap in the air, during fever or after the end is
// dropped, so jumps never stack. This sets up the timing and the state; advanceJump does the
// lifting and the landing.
void PlayScene::setToJump()
{
    if (runOver || gameState != kStateRunning || zovuvuStatus == kStatusFever) return;
    jumpTime = 0;
    // Copied at take-off, so a later write to nextJumpDuration alone does not stretch or cut the
    // jump under way.
    jumpDuration = nextJumpDuration;
    jumpRising = true;
    // The top of a jump is where the last lift stops growing; a lift left from the last jump
    // would pass for a top at take-off.
    lastLift = 0;
    setGameState(kStateInTheAir);
    fishLayer->setAnimation(kAnimationJump1);
    const SkinInfo* skin = skinInfo(skinIndex);
    SoundManager* sound = SoundManager::getInstance();
    if (skin && skin->jumpSet >= 0) sound->playZovuvuJumpSoundEffect(skinIndex, false);
    showJumpParticle();
    if (skin && skin->voiceSet >= 0) {
        voiceCounter += 1;
        // The threshold is drawn afresh on each jump, from 5 to 9. A voice can therefore come on
        // the sixth jump after the last one at the earliest, and comes on the tenth at the latest.
        if (voiceCounter > kVoiceMinJumps + engine::Random48::getInstance().nextBelow(kVoiceJumpRange)) {
            sound->playZovuvuVoiceSoundEffect(skinIndex, false);
            voiceCounter = 0;
        }
    }
    UserInfo* record = UserInfo::getInstance();
    record->runJumpCount = MaskedInt::saturatingAdd(record->runJumpCount, 1);
    if (record->selectedSkin == kSkinWithJumpCondition && !record->isHiddenConditionMet(kJumpCondition)) {
        record->setHiddenSkinUnlockCond(kJumpCondition);
    }
    RunTrace::jump(fishLayer->getLaps(), fishLayer->getTrackDegrees());
}

// Absorbers are tried in order: fever first, then the shield, so a crash during fever leaves the
// shield unspent. Either one returns early and keeps speed and combo; only an unprotected crash
// stops the fish, resets the combo and starts the blink.
void PlayScene::setCrashed()
{
    SoundManager* sound = SoundManager::getInstance();
    engine::Random48& random = engine::Random48::getInstance();
    if (zovuvuStatus == kStatusFever) {
        sound->playSoundEffect(kSoundSpikeCrash1 + random.nextBelow(3));
        RunTrace::smash(fishLayer->getLaps(), fishLayer->getTrackDegrees());
        return;
    }
    if (shieldState == kShieldUp) {
        sound->playSoundEffect(kSoundShieldCrash);
        if (auto* shield = fishLayer->getShield()) shield->setAnimation(0, "die2", false);
        shieldState = kShieldDown;
        showCrashParticle();
        RunTrace::shield(fishLayer->getLaps(), fishLayer->getTrackDegrees());
        RunTrace::booster(false, kBoosterShield);
        return;
    }
    sound->playSoundEffect(kSoundCrash);
    // Must read the combo before it is reset below. Only a combo above 5 has its loss sounded.
    if (combo > kMaxCombo) sound->playSoundEffect(kSoundScoreReset);
    showCrashParticle();
    speed = 0;
    fishLayer->setAnimation(kAnimationCrash);
    combo = 1;
    maxComboCapsules = 0;
    uiLayer->updateComboCountLabel(1, false);
    setZovuvuBlink();
    RunTrace::crash(fishLayer->getLaps(), fishLayer->getTrackDegrees());
}

// Needs makeBlink to have run: the last step of that action is what clears the blinking flag and
// brings the trail back.
void PlayScene::setZovuvuBlink()
{
    blinking = true;
    if (trail) trail->setVisible(false);
    // A new blink replaces one still running, so that the first one's end does not cut it short.
    fishLayer->stopActionByTag(kBlinkActionTag);
    if (blink) fishLayer->runAction(blink);
}

void PlayScene::makeBlink()
{
    // Ten blinks in two seconds, 0.2 seconds each. Show follows so that the fish ends visible
    // whatever phase the blink stopped in. The sequence is kept in a member and run again at each
    // crash instead of being built anew.
    blink = engine::Sequence::create({engine::Blink::create(kBlinkSeconds, kBlinks), engine::Show::create(),
                                      engine::CallFunc::create([this] {
                                          blinking = false;
                                          if (trail) trail->setVisible(true);
                                      })});
    blink->setTag(kBlinkActionTag);
}

// May be called with no status running: the trace then stays silent, but the backdrop is still set
// to mode 0.
void PlayScene::setZovuvuToNormalStatus()
{
    // A lasting status's number is its booster's type.
    if (zovuvuStatus != kStatusNone) RunTrace::booster(false, zovuvuStatus);
    zovuvuStatus = kStatusNone;
    setBackgroundLayerTo(0);
}

// Returns true when the run ends, leaving the cause in endCause for setDied; otherwise it passes
// Zirur his distance to the fish and returns false. A true result has already raised the death
// counters, so asking again about the same ending would count it twice.
bool PlayScene::checkEndingConditions()
{
    const float fish = fishLayer->getTrackDegrees();
    const float zirur = bgLayer->getDegrees();
    const int fishLaps = fishLayer->getLaps();
    const int zirurLaps = bgLayer->getLaps();
    const int fishColor = fishLayer->getColorVariant();
    const float d = fish - zirur;
    UserInfo* record = UserInfo::getInstance();

    const char* cause = nullptr;
    // A negative lead counts too, so a fish Zirur has passed on the same lap is caught as well.
    if (fishLaps == zirurLaps && d < kCaughtDegrees) {
        const int next = bgLayer->getNextColor();
        if (next >= 0 && next < 3) {
            const int entry =
                kSkinLooks[static_cast<std::size_t>(skinIndex)].palette[static_cast<std::size_t>(next)];
            if (entry >= 0 && entry <= 2) record->addToDeathCount(kCaughtByColor0 + entry, 1);
        }
        if (fishLaps == 0) record->addToDeathCount(kCaughtOnFirstLap, 1);
        cause = "caught";
    } else if (fishLaps == zirurLaps) {
        // Ahead of Zirur on his own lap the ring still has the current colour, and a fish of that
        // same colour ends the run.
        if (fishColor != bgLayer->getCurrentColor()) {
            bgLayer->setZirurByDistance(d, fishLaps, runOver);
            return false;
        }
        record->addToDeathCount(kRanIntoColor, 1);
        cause = "colour";
    } else if (fishLaps > zirurLaps) {
        // A fish that has crossed into the next lap is on the stretch Zirur has already painted,
        // so the next colour is the one to compare.
        if (fishColor != bgLayer->getNextColor()) {
            // Measures across the lap line: Zirur at 350 and the fish at 10 give 360 - 350 + 10 =
            // 20 degrees.
            bgLayer->setZirurByDistance(360 - zirur + fish, fishLaps, runOver);
            return false;
        }
        record->addToDeathCount(kRanIntoColor, 1);
        cause = "colour";
    } else {
        bgLayer->setZirurByDistance(d, fishLaps, runOver);
        return false;
    }
    if (gameState == kStateInTheAir) record->addToDeathCount(kEndedInTheAir, 1);
    record->addToDeathCount(kEveryEnding, 1);
    endCause = cause;
    return true;
}

// Call after checkEndingConditions has returned true, as the cause comes from there. startOutro
// has to come before storeProgress, because it is what brings the best and total scores up to date
// for saving.
void PlayScene::setDied()
{
    runOver = true;
    UserInfo* record = UserInfo::getInstance();
    record->runsSinceLaunch = MaskedInt::saturatingAdd(record->runsSinceLaunch, 1);
    record->playCount = MaskedInt::saturatingAdd(record->playCount, 1);
    recordEndOfRun(endCause);
    SoundManager::getInstance()->playSoundEffect(kSoundGone);
    if (ResultMainLayer* panel = uiLayer->getResultMain()) panel->setMainResultType();
    startOutro();
    // The run's score and coins are kept now: a browser or phone may end the game before any
    // trip to the background.
    record->storeProgress();

    // This also cuts off a running blink before its closing Show, perhaps in a hidden phase, hence
    // the explicit setVisible.
    fishLayer->stopAllActions();
    fishLayer->setVisible(true);
    fishLayer->setAnimation(kAnimationDie1);

    // The result buttons wait for Zirur to finish his lap, and the clock marks go at the same
    // moment.
    bgLayer->setLapEndCallback([this] {
        uiLayer->showResultUIButtons();
        clockLayer->setVisible(false);
    });
    bgLayer->setAnimation(kZirurCalming);

    for (const auto& capsule : capsules)
        capsule->setFinish();
    if (runCoins > 0) TapjoyX::getInstance()->logEventInEconomy(2, coinBucket(runCoins));
}

// Reads gameState to tell whether the fish ended in the air, so it must run while the state is
// still that of the run.
void PlayScene::recordEndOfRun(const char* cause)
{
    UserInfo* record = UserInfo::getInstance();
    const bool inAir = gameState == kStateInTheAir;
    RunTrace::died(cause, fishLayer->getLaps(), record->runScore, inAir);
    EndedRun run;
    run.score = record->runScore;
    run.laps = fishLayer->getLaps();
    run.coins = runCoins;
    run.jumps = record->runJumpCount;
    run.boosterCapsules = record->runCapsuleCount;
    run.cause = cause;
    RunLog::getInstance().add(run);
}

void PlayScene::startOutro()
{
    bgLayer->setZirurSoundoff();
    UserInfo* record = UserInfo::getInstance();
    const int score = record->runScore;
    // Equalling the best counts as reaching it. A score of 0 against a best of 0 sets
    // lastRunReachedBest but does not add to bestReachedCount.
    if (score >= record->bestScore) {
        record->bestScore = score;
        if (score > 0) {
            record->bestReachedCount += 1;
            if (record->bestReachedCount >= kBestReachedForAchievement) {
                record->setAchievementInfoWithType(kAchievementBestReached);
            }
        }
        record->lastRunReachedBest = true;
    } else {
        record->lastRunReachedBest = false;
    }
    record->totalScore += score;
    // Every milestone is tested, so one run that carries the total past two of them reports both:
    // 900000 plus 4200000 gives 5100000, which passes the first and the second.
    for (const Milestone& milestone : kTotalScoreMilestones) {
        if (record->totalScore >= milestone.total) record->setAchievementInfoWithType(milestone.achievement);
    }
    uiLayer->startResultOutro();
    outroTimer = 0;
    schedule([this](float dt) { startOutroLoop(dt); }, "startOutroLoop");
}

} // namespace gillwick

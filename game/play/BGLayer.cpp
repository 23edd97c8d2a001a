/*
 * Paints the play background as coloured sectors swept round by the monster Zirur, and runs his
 * eyes, his sound and his death. initMainLayerWithColor has to run before the per-step calls, as
 * it builds the sectors, the monster halves and the eyes. setNextBg then advances the angle,
 * changes the sectors at each full lap and starts the dying state after the last one, while
 * setZirurByDistance sets the volume and starts or ends the glare. Both change the eyes through
 * setAnimation, and the eyes' completion listeners move the shared state on from there.
 */
#include "game/play/BGLayer.h"

#include "game/data/SharedTables.h"
#include "game/play/Obstacle.h"
#include "game/play/SkeletonHolder.h"
#include "game/play/TrackGeometry.h"
#include "game/services/SoundManager.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gillwick {

namespace {

constexpr int kEyesLayerZ = 40;
// Draw order from the bottom: the sector just left behind 1, untouched sectors 3, the full current
// one 5, the fixed monster half 10, its glow 20, the growing next sector 25, the turning half 30,
// the eyes 40 and the turning glow 50. The growing sector can thus cover the fixed half, while the
// turning half stays above it.
constexpr int kSectorZ = 3;
constexpr int kSectorBelowZ = 1;
constexpr int kSectorCurrentZ = 5;
constexpr int kSectorNextZ = 25;
constexpr float kSectorScale = 10;
constexpr const char* kSectorFrame = "white.png";
constexpr engine::Color3B kLastLapSectorColor{3, 191, 255};

constexpr const char* kMonsterFrame = "DS_monster.png";
constexpr const char* kGlowFrame = "Zirur_glow.png";
constexpr engine::Vec2 kFixedAnchor{0.95f, 0};
constexpr engine::Vec2 kTurningAnchor{0, 0};
constexpr int kMonsterFixedZ = 10;
constexpr int kGlowFixedZ = 20;
constexpr int kMonsterTurningZ = 30;
constexpr int kGlowTurningZ = 50;
constexpr float kGlowFadeSeconds = 0.1f;

// 33.75 degrees behind the fish's start at 112.5.
constexpr float kStartAngle = -1.3744467f;

constexpr std::array<engine::Vec2, BGLayer::kEyeCount> kEyePositions = {{{5, 760}, {5, 592}, {5, 510}}};
constexpr float kEyeRotation = 180;
constexpr float kOpeningTimeScale = 0.5f;

// Zirur's volume by tens of degrees behind the fish: the cosines of 0, 9, ... 63 degrees.
constexpr std::array<float, 8> kVolumeByDistance = {1.0f,   0.987f, 0.951f, 0.891f,
                                                    0.809f, 0.707f, 0.587f, 0.453f};
// Clamping to 79 keeps the volume index at 79 / 10 = 7, the last entry of the table.
constexpr float kFarthestHeard = 79;
constexpr float kGlareDistance = 25;

// Null for the idle, opening and none states; the first two have their own methods, which also set
// the time scale.
const char* eyeAnimationOf(ZirurAnimationType t)
{
    switch (t) {
    case kZirurDying: return "die";
    case kZirurCalming: return "scale_down";
    case kZirurGlaring: return "scale_up";
    case kZirurFallingAsleep: return "sleep_start";
    case kZirurAsleep: return "sleep_idle";
    case kZirurWaking: return "sleep_end";
    default: return nullptr;
    }
}

} // namespace

bool BGLayer::init()
{
    if (!Layer::init()) return false;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    visibleOrigin = engine::Director::getInstance()->getVisibleOrigin();
    return true;
}

BGLayer::~BGLayer()
{
    // A scene replaced without silencing Zirur first must not leave his loop playing for good.
    setZirurSoundoff();
    // An eye may outlive the layer for the rest of its update: its listener must not call in here.
    for (engine::SkeletonAnimation* eye : eyes)
        if (eye) eye->setCompleteListener(nullptr);
}

void BGLayer::initMainLayerWithColor(int newSkin)
{
    skin = newSkin;
    auto layer = engine::Layer::create();
    layer->setPosition(0, 0);
    addChild(layer, kEyesLayerZ);
    eyesLayer = layer.get();

    glowMode = 0;
    glowColors.fill(engine::Color3B::black());
    const SkinLook& look = kSkinLooks[static_cast<std::size_t>(std::clamp(skin, 0, kSkinCount - 1))];
    for (const TrapGlow& glow : kTrapGlows) {
        // Trap glows are matched by the first palette entry. Without a match glowMode stays 0 and
        // no glow sprites are made below.
        if (glow.firstPaletteEntry != look.palette[0]) continue;
        glowMode = glow.glowMode;
        std::copy(glow.colors.begin(), glow.colors.end(), glowColors.begin());
    }

    for (std::size_t i = 0; i < look.palette.size(); ++i)
        sectorColors[i] = kPaletteColors[static_cast<std::size_t>(look.palette[i])];
    sectorColors[kLastLapColor] = kLastLapSectorColor;
    lastLap = false;
    lapEndCalled = false;

    for (std::size_t i = 0; i < sectors.size(); ++i) {
        auto timer = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kSectorFrame));
        if (!timer) continue;
        timer->setColor(sectorColors[i]);
        timer->setPercentage(0);
        timer->setScale(kSectorScale);
        addChild(timer, kSectorZ);
        sectors[i] = timer.get();
    }

    auto makeHalf = [this](const char* frame, engine::Vec2 anchor, bool flipped, int z) -> engine::Sprite* {
        auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return nullptr;
        sprite->setAnchorPoint(anchor);
        sprite->setFlippedX(flipped);
        addChild(sprite, z);
        return sprite.get();
    };
    monsterFixed = makeHalf(kMonsterFrame, kFixedAnchor, false, kMonsterFixedZ);
    monsterTurning = makeHalf(kMonsterFrame, kTurningAnchor, true, kMonsterTurningZ);
    if (glowMode > 0) {
        glowFixed = makeHalf(kGlowFrame, kFixedAnchor, false, kGlowFixedZ);
        glowTurning = makeHalf(kGlowFrame, kTurningAnchor, true, kGlowTurningZ);
    }

    // Sector 2 starts full as the background and sector 0 grows over it; each ordinary lap moves
    // both on by one in the cycle 0, 1, 2.
    currentColor = 2;
    nextColor = 0;
    if (engine::ProgressTimer* full = sectors[static_cast<std::size_t>(currentColor)])
        full->setPercentage(100);
    raiseCurrentAndNext();

    // Leaves any earlier state, so that the switch to opening in addEyes is a real change and
    // reaches stateChangedCallback.
    changeState(kZirurNone);
    degrees = 0;
    laps = 0;
    angle = kStartAngle;

    zirurSound = SoundManager::getInstance()->playZirurSoundEffect(skin, 0, true);

    degrees = -angle * kDegreesPerRadian;
    paintMonster();
    turnToDegrees();
    addEyes();
}

void BGLayer::raiseCurrentAndNext()
{
    if (engine::ProgressTimer* current = sectors[static_cast<std::size_t>(currentColor)])
        current->setLocalZOrder(kSectorCurrentZ);
    if (engine::ProgressTimer* next = sectors[static_cast<std::size_t>(nextColor)])
        next->setLocalZOrder(kSectorNextZ);
}

// The monster wears the colour of the sector he is drawing, so this has to follow each change of
// nextColor.
void BGLayer::paintMonster()
{
    const auto next = static_cast<std::size_t>(nextColor);
    for (engine::Sprite* half : {monsterFixed, monsterTurning})
        if (half) half->setColor(sectorColors[next]);
    for (engine::Sprite* glow : {glowFixed, glowTurning})
        if (glow) glow->setColor(glowColors[next]);
}

void BGLayer::turnToDegrees()
{
    for (engine::Node* node :
         {eyesLayer, static_cast<engine::Node*>(monsterTurning), static_cast<engine::Node*>(glowTurning)})
        if (node) node->setRotation(degrees);
}

void BGLayer::addEyes()
{
    completionCount = 0;
    engine::SkeletonData* data = SkeletonHolder::getInstance()->getZirurSkeleton();
    for (int i = 0; i < kEyeCount; ++i) {
        auto& slot = eyes[static_cast<std::size_t>(i)];
        if (slot) {
            slot->setCompleteListener(nullptr);
            slot->removeFromParent();
        }
        slot = nullptr;
        auto eye = engine::SkeletonAnimation::createWithData(data);
        if (!eye || !eyesLayer) continue;
        eye->setVisible(false);
        eye->setRotation(kEyeRotation);
        eye->setPosition(kEyePositions[static_cast<std::size_t>(i)]);
        eyesLayer->addChild(eye);
        slot = eye.get();
        setZirurAnimationCompleteListers(i);
    }
    changeState(kZirurOpening);
    // Time scale 0 holds the eyes at the start of their opening; they begin to move when
    // setAnimation(kZirurOpening) raises the scale to 0.5.
    setOpenAni(0);
}

// The count is cleared even when the state stays the same. The new state is stored before the
// callback runs, so the callback already sees it, and the callback is copied first because it may
// replace itself.
void BGLayer::changeState(ZirurAnimationType t)
{
    completionCount = 0; // counts the eyes of this state only
    if (t == state) return;
    state = t;
    if (stateChangedCallback) {
        Callback callback = stateChangedCallback;
        callback();
    }
}

bool BGLayer::hasEyes() const
{
    return std::any_of(eyes.begin(), eyes.end(), [](auto* eye) { return eye != nullptr; });
}

void BGLayer::playOnEyes(const char* name, bool loop)
{
    for (engine::SkeletonAnimation* eye : eyes)
        if (eye) eye->setAnimation(0, name, loop);
}

void BGLayer::setOpenAni(float timeScale)
{
    for (engine::SkeletonAnimation* eye : eyes) {
        if (!eye) continue;
        eye->setTimeScale(timeScale);
        eye->setAnimation(0, "open", false);
        eye->setVisible(true);
    }
}

void BGLayer::setIdleAni()
{
    if (state != kZirurIdle) return;
    for (engine::SkeletonAnimation* eye : eyes) {
        if (!eye) continue;
        eye->setTimeScale(1);
        eye->setAnimation(0, "idle0", true);
    }
}

void BGLayer::setAnimation(ZirurAnimationType t)
{
    // Dying is final: later requests are dropped, so setNextBg can ask for it at every step
    // without restarting the animation.
    if (state == kZirurDying) return;
    engine::RefPtr<BGLayer> keepAlive(this); // the callbacks may take this layer out of the tree
    changeState(t);
    switch (t) {
    case kZirurIdle: setIdleAni(); break;
    case kZirurOpening: setOpenAni(kOpeningTimeScale); break;
    default:
        if (const char* name = eyeAnimationOf(t)) playOnEyes(name, t == kZirurAsleep);
        break;
    }
    if (!hasEyes()) finishWithoutEyes();
}

// Without eye skeletons nothing would ever complete: the states that wait for the eyes move on at
// once, so Zirur still starts running and the run still reaches its result.
void BGLayer::finishWithoutEyes()
{
    switch (state) {
    case kZirurDying:
        for (int i = 0; i < kEyeCount; ++i)
            countDyingEye();
        break;
    case kZirurOpening:
    case kZirurCalming:
        // The state is tested before each count because the third one switches to idle, and a
        // callback may change the state as well.
        for (int i = 0; i < kEyeCount && (state == kZirurOpening || state == kZirurCalming); ++i)
            setIdleAniAfterCountThree();
        break;
    default: break;
    }
}

void BGLayer::setZirurAnimationCompleteListers(int eye)
{
    if (eye < 0 || eye >= kEyeCount) return;
    engine::SkeletonAnimation* node = eyes[static_cast<std::size_t>(eye)];
    if (!node) return;
    // Opening, calming and dying count the completions of the eyes. Falling asleep and waking move
    // on with the first eye to finish, since setAnimation then gives all eyes the next animation.
    node->setCompleteListener([this](int, const std::string&) {
        switch (state) {
        case kZirurDying: countDyingEye(); break;
        case kZirurOpening:
        case kZirurCalming: setIdleAniAfterCountThree(); break;
        case kZirurFallingAsleep: setAnimation(kZirurAsleep); break;
        // Waking ends in the idle state, so that Zirur can glare again later in the run.
        case kZirurWaking: setAnimation(kZirurIdle); break;
        default: break;
        }
    });
}

void BGLayer::countDyingEye()
{
    completionCount += 1;
    if (completionCount == kEyeCount && finishedCallback) {
        completionCount = 0;
        Callback callback = finishedCallback; // the callback may replace itself or drop this layer
        callback();
    }
}

// True on every third completion: counts 1 and 2 give false, 3 gives true and starts again from 0.
bool BGLayer::countCompletion()
{
    completionCount += 1;
    if (completionCount <= kEyeCount - 1) return false;
    completionCount = 0;
    return true;
}

void BGLayer::setIdleAniAfterCountThree()
{
    if (countCompletion()) setAnimation(kZirurIdle);
}

bool BGLayer::isIdleState() const
{
    return state == kZirurIdle;
}

void BGLayer::setZirurToGlare()
{
    setAnimation(kZirurGlaring);
}

// Moves Zirur on by `deltaAngle` radians; a positive step makes `angle` smaller and `degrees`
// larger. From the start at 78.75 degrees, a step of 5 radians (about 286.48 degrees) reaches
// 365.23: one lap is counted, 5.23 degrees remain, sector 0 becomes the current one and sector 1
// the next.
void BGLayer::setNextBg(float deltaAngle, bool runOver)
{
    // An infinite step would keep the lap loop from ending, and a NaN would stay in `angle` for
    // good.
    if (!std::isfinite(deltaAngle)) return;
    engine::RefPtr<BGLayer> keepAlive(this); // the callbacks may take this layer out of the tree
    angle -= deltaAngle;
    degrees = -angle * kDegreesPerRadian;

    // One lap at a time, however far one step goes.
    while (!lastLap && degrees > 360) {
        degrees -= 360;
        angle = static_cast<float>(angle + 2 * std::numbers::pi);
        if (engine::ProgressTimer* old = sectors[static_cast<std::size_t>(currentColor)])
            old->setLocalZOrder(kSectorBelowZ);
        if (engine::ProgressTimer* painted = sectors[static_cast<std::size_t>(nextColor)])
            painted->setPercentage(100);
        laps += 1;
        currentColor = currentColor == 2 ? 0 : currentColor + 1;
        nextColor = currentColor == 2 ? 0 : currentColor + 1;
        if (runOver) {
            // Ends the lap loop for good: from here `degrees` is no longer wrapped, so passing 360
            // once more is what starts the dying state below.
            lastLap = true;
            nextColor = kLastLapColor;
            for (engine::Sprite* glow : {glowFixed, glowTurning})
                if (glow) glow->runAction(engine::FadeOut::create(kGlowFadeSeconds));
        }
        paintMonster();
        raiseCurrentAndNext();
        // This sector may still be full from an earlier lap and would hide the current one from
        // its raised position.
        if (engine::ProgressTimer* next = sectors[static_cast<std::size_t>(nextColor)])
            next->setPercentage(0);
    }

    if (lastLap && degrees > 360) {
        setAnimation(kZirurDying);
        if (!lapEndCalled && lapEndCallback) {
            lapEndCalled = true;
            Callback callback = lapEndCallback;
            callback();
        }
    }

    turnToDegrees();
    // The extra 0.2 percent carries the sector's edge 0.72 degrees past the turning monster half.
    if (engine::ProgressTimer* next = sectors[static_cast<std::size_t>(nextColor)])
        next->setPercentage(static_cast<float>(static_cast<double>(degrees) / 360 * 100 + 0.2));
}

void BGLayer::setZirurByDistance(float distance, int fishLaps, bool runOver)
{
    // A NaN would pass through the clamp and has no valid table index.
    if (std::isnan(distance)) return;
    distance = std::clamp(distance, 0.f, kFarthestHeard);
    zirurVolume = kVolumeByDistance[static_cast<std::size_t>(static_cast<int>(distance) / 10)];
    if (zirurSound != -1) SoundManager::getInstance()->setSoundVolume(zirurSound, zirurVolume);

    // The volume above follows the distance in any case; the glare changes only during the run and
    // while Zirur and the fish are on the same lap.
    if (runOver || laps != fishLaps) return;
    // At exactly 25 neither branch applies and the state stays. Glaring starts from idle alone, so
    // an approach during opening or calming takes effect only once the eyes have settled.
    if (distance < kGlareDistance && isIdleState()) {
        setZirurToGlare();
    } else if (distance > kGlareDistance && state == kZirurGlaring) {
        setAnimation(kZirurCalming);
    }
}

void BGLayer::setZirurSoundoff()
{
    if (zirurSound == -1) return;
    SoundManager::getInstance()->stopSoundEffect(zirurSound);
    zirurSound = -1; // the id may soon name another sound
}

} // namespace gillwick

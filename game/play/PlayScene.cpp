/*
 * Builds the play scene, starts it in the title state and handles what surrounds a run: touches,
 * pause and resume, achievement banners, backdrop changes and the move to a fresh scene. init
 * makes the world first, because choosing the skin there sets skinIndex, which the hub and the
 * drawing code read. The hub then reports back through callbacks. gameState decides whether a
 * pause, a resume or a title tap is accepted, and the replay and leave paths meet in
 * reloadPlayScene.
 */
#include "game/play/PlayScene.h"

#include "game/app/LoadingScene.h"
#include "game/bridge/FlurryX.h"
#include "game/bridge/TapjoyX.h"
#include "game/bridge/VideoShareX.h"
#include "game/data/SharedTables.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/play/BGLayer.h"
#include "game/play/BallLayer.h"
#include "game/play/DiscScale.h"
#include "game/play/FishLayer.h"
#include "game/play/JumpCoin.h"
#include "game/play/ObstacleLayer.h"
#include "game/play/RunSpeed.h"
#include "game/play/RunTrace.h"
#include "game/play/SleepyZirur.h"
#include "game/play/TrackGeometry.h"
#include "game/play/ZovuvuTrailLayer.h"
#include "game/services/SoundManager.h"
#include "game/services/SpriteFlow.h"
#include "game/ui/hub/UILayer.h"
#include "game/ui/meta/AchievementBannerLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

namespace gillwick {

namespace {

constexpr int kWorldZ = 40;
constexpr int kUiZ = 100;
constexpr int kBannerZ = 5000;
// From here down the numbers order the children of worldLayer, not of the scene: the inner ticks
// at 120 still lie under the hub at 100, because the whole world sits at 40.
constexpr int kBackgroundZ = 0;
constexpr int kObstaclesZ = 10;
constexpr int kCapsulesZ = 10;
constexpr int kTrailZ = 39;
constexpr int kJumpParticleZ = 40;
constexpr int kFishZ = 50;
constexpr int kCrashParticleZ = 55;
constexpr int kClockZ = 90;
constexpr int kJumpCoinZ = 100;
constexpr int kInnerTickZ = 120;
constexpr int kOuterTickZ = 100;
constexpr float kFishSkeletonScale = 0.81f;
constexpr float kBannerDelay = 2;
constexpr float kReloadFade = 0.15f;

constexpr const char* kJumpParticleFile = "particle/jump/particle_jump.plist";
constexpr const char* kCrashParticleFile = "particle/crash/particle_texture.plist";
constexpr const char* kTrailTexture = "GW_zovuvuTrail.png";
constexpr float kTrailFade = 0.175f;
constexpr float kTrailMinSegment = 1;
constexpr float kTrailStroke = 80;
// Compared with the zero-based skinIndex, so this is skin number 60.
constexpr int kTraillessSkin = 59;

constexpr std::array<const char*, 3> kClockArcFiles = {"clock_line_01.png", "clock_line_02.png",
                                                       "clock_line_03.png"};
// Colours 2, 0 and 1 of the clock scheme colour the arcs, drawn at z 3, 2 and 1.
constexpr std::array<int, 3> kClockArcColors = {2, 0, 1};
constexpr std::array<int, 3> kClockArcZ = {3, 2, 1};
// Each entry pins a different corner of the arc image to the ring's centre, so four copies,
// flipped to match in drawClock, make the whole circle.
constexpr std::array<engine::Vec2, 4> kQuadrantAnchors = {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
constexpr int kTickCount = 8;
constexpr float kInnerTickInset = 45;
constexpr float kOuterTickInset = 19;

constexpr float kFlowTopDelta = -1.6666666f;
constexpr float kFlowBottomDelta = -1.3333334f;
constexpr std::uint8_t kFlowOpacity = 25;
constexpr float kBackdropTint = 0.65f;
constexpr engine::Color3B kPosterBackdrop{240, 166, 33};
constexpr std::uint8_t kPosterFlowOpacity = 46;

// The jump particles sit this far outside the ring.
constexpr float kJumpParticleLift = 20;

// devicePerformance values without the scrolling backdrop.
bool drawsFlows(int devicePerformance)
{
    return devicePerformance != 0 && devicePerformance != 2;
}

std::uint8_t truncatedOpacity(float opacity)
{
    // Clamped before the cast because converting a float outside 0..255 to a byte is undefined in
    // C++. 300 becomes 255, and 25.9 is cut to 25.
    return static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
}

// Registered with the record while it lives; a newer scene may take over before an older goes.
PlayScene* registeredScene = nullptr;

} // namespace

engine::RefPtr<engine::Scene> PlayScene::createScene()
{
    auto scene = engine::Scene::create();
    // If the layer fails to initialise, the caller still gets a scene, only without the play layer
    // in it.
    if (auto layer = create()) scene->addChild(layer, 1, kTag);
    return scene;
}

PlayScene::~PlayScene()
{
    // During a scene change the new scene may have registered already; without this test the old
    // one's end would take the listener away from the new one.
    if (registeredScene == this) {
        UserInfo::getInstance()->setListener(nullptr);
        registeredScene = nullptr;
    }
    capsules.clear();
}

bool PlayScene::init()
{
    if (!Layer::init()) return false;
    FlurryX::getInstance()->logEvent("Main");

    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    halfSize = {visibleSize.width / 2, visibleSize.height / 2};
    visibleOrigin = director->getVisibleOrigin();

    if (auto banners = AchievementBannerLayer::create()) {
        banners->setClosedCallback([this](AchievementBannerLayer*) { showNextAchievementsBanner(); });
        banners->setPosition(visibleOrigin);
        addChild(banners, kBannerZ);
        bannerLayer = banners.get();
    }

    // Has to run before the hub is made: it picks the skin and sets the skinIndex handed to
    // setColorInformation below.
    setWorldLayer();
    setBackgroundLayer();

    auto hub = createHub();
    // Much of the scene uses uiLayer without a null check, so a scene without a hub must not come
    // up.
    if (!hub) return false;
    addChild(hub, kUiZ);
    uiLayer = hub.get();
    handHubItsCallbacks();
    uiLayer->setColorInformation(skinIndex);

    // With any other answer the run takes no touches yet, and the hub's hidden-skins callback
    // leads to a reload instead.
    if (uiLayer->checkHiddenSkin() == 0) startGameByEnablingTouchEvent();

    UserInfo* record = UserInfo::getInstance();
    // Set once the hub exists, so that setGameState can pass the title state on to it.
    setGameState(kStateTitle);
    obstacleLap = 0;
    setNextCapsuleLap();
    combo = 1;
    maxComboCapsules = 0;
    uiLayer->updateComboCountLabel(1, false);

    // The record outlives the scene, so its per-run counters have to be cleared here as well as
    // the scene's own fields.
    record->runScore = 0;
    record->runJumpCount = 0;
    record->runCapsuleCount = 0;

    capsulePlacements = 0;
    lapSpeed = kStartLapSpeed;
    burstSpeed = kStartLapSpeed;
    nextJumpDuration = kStartJumpDuration;
    zirurSpeed = 0;
    speed = 0;
    runCoins = 0;
    blinking = false;
    runOver = false;
    shieldState = kShieldDown;
    setZovuvuToNormalStatus();
    bannerBusy = false;
    angle = kStartAngle;

    if (!record->tutorialSeen) uiLayer->showTutorial(nullptr);

    scheduleOnce([this](float dt) { showAchievementsBanners(dt); }, kBannerDelay, "showAchievementsBanners");
    SoundManager::getInstance()->preloadEffects();
    SoundManager::getInstance()->startAmbienceSound();

    // Registered near the end, when the banner layer and hub are in place and the early failure
    // returns are behind; an unlock reported from now on can be shown.
    record->setListener(this);
    registeredScene = this;
    TapjoyX::getInstance()->logEventInUIFlow("Main", -1);
    return true;
}

engine::RefPtr<UILayer> PlayScene::createHub()
{
    return UILayer::create();
}

// Play, leave and the end of the hidden skins all lead to reloadPlayScene, whose reloading flag
// lets only the first of them through.
void PlayScene::handHubItsCallbacks()
{
    uiLayer->setPauseCallback([this](engine::Node* sender) { pauseScene(sender); });
    uiLayer->setResumeCallback([this](engine::Node* sender) { resumeScene(sender); });
    uiLayer->setPlayCallback([this] { reloadPlayScene(); });
    uiLayer->setAfterHiddenSkinsCallback([this] { reloadPlayScene(); });
    uiLayer->setLeaveCallback([this](engine::Node*) { reloadPlayScene(); });
    uiLayer->setUiChangeCallback([this](int mode) { setBackgroundLayerTo(mode); });
}

void PlayScene::setGameState(int state)
{
    // Changing the state through here keeps the hub and the run trace in step with it; assigning
    // gameState directly would leave both behind.
    gameState = state;
    if (uiLayer) uiLayer->setGameState(state);
    RunTrace::state(state);
}

static_assert(kDiscDesignWidth == 2 * kOuterRadius * kWorldScale, "the disc's width follows its radius");

void PlayScene::setWorldLayer()
{
    outerRadius = kOuterRadius;
    auto world = engine::Layer::create();
    world->setAnchorPoint({0, 0});
    addChild(world, kWorldZ);
    // The world's origin lies at the centre of the visible area, so positions on the ring are
    // plain offsets from (0, 0).
    world->setPosition(engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin);
    world->setScale(discLayoutScale() * kWorldScale);
    worldLayer = world.get();

    auto fish = FishLayer::create();
    fish->setPosition(0, 0);
    fish->setVisible(false);
    fishLayer = fish.get();
    makeBlink();
    // Needs fishLayer set, because it builds the fish. It returns a number counted from 1, while
    // the tables below are indexed from 0.
    skinIndex = setZovuvuSkin() - 1;
    // The skeleton exists only after the skin has been set, and may be missing if the skin's group
    // has none.
    if (fishLayer->getSkeleton()) fishLayer->getSkeleton()->setScale(kFishSkeletonScale);
    worldLayer->addChild(fish, kFishZ);

    if (auto coin = JumpCoin::create()) {
        coin->initMainLayer();
        worldLayer->addChild(coin, kJumpCoinZ);
        jumpCoin = coin.get();
    }

    engine::RefPtr<BGLayer> background;
    if (skinIndex == SleepyZirur::kSkin) {
        background = SleepyZirur::create();
    } else {
        background = BGLayer::create();
    }
    BGLayer* zirur = background.get();
    // Holds a plain pointer because the callback is handed to the very background it points at; a
    // RefPtr there would make the background own itself. It is set before the layer is built so
    // that a state change during the build would be traced too.
    background->setStateChangedCallback([zirur] { RunTrace::zirur(zirur->getState()); });
    background->initMainLayerWithColor(skinIndex);
    worldLayer->addChild(background, kBackgroundZ);
    bgLayer = background.get();
    bgLayer->setNextBg(0, false);
    bgLayer->setPosition(0, 0);
    // Ends the run: the movement loop stops before the result comes up. uiLayer is still null
    // while the world is being built and is read only when the callback fires.
    bgLayer->setFinishedCallback([this] {
        unschedule("moveCharacter");
        uiLayer->showResultMain();
    });

    auto obstacles = ObstacleLayer::create();
    obstacles->initObstaclesWithRadius(outerRadius, skinIndex);
    obstacles->setPosition(0, 0);
    worldLayer->addChild(obstacles, kObstaclesZ);
    obstacleLayer = obstacles.get();

    auto capsuleHolder = engine::Layer::create();
    worldLayer->addChild(capsuleHolder, kCapsulesZ);
    capsuleLayer = capsuleHolder.get();

    // ringPoint and the jump particles work from this radius, so it is set before the methods
    // below that fill the world.
    ringRadius = outerRadius - kRingInset;

    // For the trailless skin, or when the ribbon cannot be made, trail stays null and getTrail
    // returns null.
    if (skinIndex != kTraillessSkin) {
        if (auto ribbon = ZovuvuTrailLayer::create(kTrailFade, kTrailMinSegment, kTrailStroke,
                                                   engine::Color3B::white(), kTrailTexture)) {
            ribbon->setVisible(false);
            worldLayer->addChild(ribbon, kTrailZ);
            trail = ribbon.get();
        }
    }

    initObstacles();
    initBalls();
    initParticles();
    drawClock();
}

void PlayScene::drawClock()
{
    auto clock = engine::Node::create();
    worldLayer->addChild(clock, kClockZ);
    clockLayer = clock.get();
    const ClockScheme& scheme =
        kClockSchemes[static_cast<std::size_t>(kSkinLooks[static_cast<std::size_t>(skinIndex)].clockScheme)];

    // Lays three tinted arcs over one another in each quadrant, up to 12 sprites; an image that
    // fails to load is left out and the rest are still drawn.
    for (int q = 0; q < 4; ++q) {
        for (std::size_t layer = 0; layer < kClockArcFiles.size(); ++layer) {
            auto arc = engine::Sprite::create(kClockArcFiles[layer]);
            if (!arc) continue;
            arc->setPosition(0, 0);
            arc->setAnchorPoint(kQuadrantAnchors[static_cast<std::size_t>(q)]);
            arc->setFlippedX(q == 1 || q == 2);
            arc->setFlippedY(q == 2 || q == 3);
            arc->setColor(scheme[static_cast<std::size_t>(kClockArcColors[layer])]);
            clockLayer->addChild(arc, kClockArcZ[layer]);
        }
    }
    for (int k = 0; k < kTickCount; ++k) {
        // Eight steps of 45 degrees close the circle. The ticks go into worldLayer rather than
        // clockLayer so that their own depths count there: the inner ones at 120 lie above the
        // jump coin at 100, while the arcs at 90 lie below it.
        const float tickAngle = 45.0f * static_cast<float>(k);
        auto inner = engine::Sprite::createWithSpriteFrameName("clock_line_04.png");
        if (inner) {
            engine::Vec2 at = pointOnCircleDegrees(tickAngle, outerRadius - kInnerTickInset);
            inner->setPosition(at);
            inner->setColor(scheme[0]);
            inner->setRotation(rotationFacingCentre(at));
            worldLayer->addChild(inner, kInnerTickZ);
        }
        auto outer = engine::Sprite::createWithSpriteFrameName("clock_line_05.png");
        if (outer) {
            engine::Vec2 at = pointOnCircleDegrees(tickAngle, outerRadius - kOuterTickInset);
            outer->setPosition(at);
            outer->setColor(scheme[1]);
            outer->setRotation(rotationFacingCentre(at));
            worldLayer->addChild(outer, kOuterTickZ);
        }
    }
}

// Settles which skin this run wears, builds the fish in it and returns the skin's number, counted
// from 1.
int PlayScene::setZovuvuSkin()
{
    UserInfo* record = UserInfo::getInstance();
    int number = record->selectedSkin;
    if (record->randomSkinMode) {
        number = record->getRandomSkinAmongUnlockedWithoutPrevious();
        // The random pick is stored, so other readers of the record see the skin actually drawn.
        record->selectedSkin = number;
    }
    // The range is tested first, so isLockedSkin gets only indices inside the table. Falling back
    // to skin 1 applies to this run alone; the record keeps its selection.
    if (number < 1 || number > kSkinTableSize || record->isLockedSkin(number - 1)) number = 1;

    int family = 0;
    int sum = 0;
    // Finds the family by adding up the family sizes until the sum reaches the number. If the
    // first two sizes were 10 and 8, number 10 would fall in family 0 and number 11 in family 1. A
    // number beyond the total would stay in family 0.
    for (int type = 0; type < kZovuvuTypeCount; ++type) {
        sum += kZovuvuTypeSizes[static_cast<std::size_t>(type)];
        if (sum >= number) {
            family = type;
            break;
        }
    }
    fishLayer->initZovuvuWithSkinType(static_cast<ZovuvuType>(family), number);
    return number;
}

void PlayScene::setBackgroundLayer()
{
    auto colour = engine::LayerColor::create({255, 255, 255, 255});
    addChild(colour);
    bgColorLayer = colour.get();
    // Both flows stay null on these devices, which is why setBackgroundLayerTo tests them before
    // use.
    if (!drawsFlows(UserInfo::getInstance()->devicePerformance)) return;

    const engine::Vec2 centre = engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin;
    auto makeFlow = [&](const char* file, float delta) -> SpriteFlow* {
        auto flow = SpriteFlow::create(file);
        if (!flow) return nullptr;
        flow->initGLProgram();
        flow->setPosition(centre);
        flow->setDelta({delta, 0});
        flow->setOpacity(kFlowOpacity);
        addChild(flow, 0);
        return flow.get();
    };
    offsetBgTop = makeFlow("offset_bg_top.png", kFlowTopDelta);
    offsetBgBottom = makeFlow("offset_bg_bottom.png", kFlowBottomDelta);
}

// Each mode changes only what it names, and the rest carries over from the mode before: 1 and 3
// just hide or show the world, while 5 leaves the world's visibility alone. An unknown mode does
// nothing.
void PlayScene::setBackgroundLayerTo(int mode)
{
    auto setBackdrop = [this](const engine::Color3B& colour) {
        if (bgColorLayer) bgColorLayer->setColor(colour);
    };
    auto setFlows = [this](std::uint8_t top, std::uint8_t bottom) {
        if (offsetBgTop) offsetBgTop->setOpacity(top);
        if (offsetBgBottom) offsetBgBottom->setOpacity(bottom);
    };
    const BackdropColor& first = kBackdropColors[0];
    switch (mode) {
    case 0: {
        worldLayer->setVisible(true);
        // Mode 0 alone uses the skin's own backdrop; 4, 5, 6 and 7 go back to the first table
        // entry.
        const BackdropColor& own = kBackdropColors[static_cast<std::size_t>(
            kSkinLooks[static_cast<std::size_t>(skinIndex)].backdrop)];
        setBackdrop(own.color);
        setFlows(truncatedOpacity(own.topOpacity), truncatedOpacity(own.bottomOpacity));
        break;
    }
    case 1: worldLayer->setVisible(false); break;
    case 2:
        worldLayer->setVisible(false);
        setBackdrop(kPosterBackdrop);
        setFlows(kPosterFlowOpacity, kPosterFlowOpacity);
        break;
    case 3: worldLayer->setVisible(true); break;
    case 4:
    case 7:
        worldLayer->setVisible(true);
        setBackdrop(first.color);
        setFlows(kFlowOpacity, kFlowOpacity);
        break;
    case 5:
        // Reaches the same colour and opacity as mode 4, but gradually, over 0.65 seconds.
        if (bgColorLayer) bgColorLayer->runAction(engine::TintTo::create(kBackdropTint, first.color));
        for (SpriteFlow* flow : {offsetBgTop, offsetBgBottom}) {
            if (flow) flow->runAction(engine::FadeTo::create(kBackdropTint, kFlowOpacity));
        }
        break;
    case 6:
        worldLayer->setVisible(false);
        setBackdrop(first.color);
        setFlows(kFlowOpacity, kFlowOpacity);
        break;
    default: break;
    }
}

void PlayScene::initParticles()
{
    const SkinLook& look = kSkinLooks[static_cast<std::size_t>(skinIndex)];
    for (std::size_t i = 0; i < fishColors.size(); ++i) {
        // The skin's look holds palette indices, not colours; each is looked up here once and kept
        // opaque for showJumpParticle.
        fishColors[i] =
            engine::Color4F(engine::Color4B(kPaletteColors[static_cast<std::size_t>(look.palette[i])], 255));
    }
    for (auto& slot : jumpParticles) {
        auto system = engine::ParticleSystem::create(kJumpParticleFile);
        if (!system) continue;
        // Silent until showJumpParticle resets it; otherwise the system could puff while the scene
        // is being built.
        system->stopSystem();
        system->setPositionType(engine::ParticleSystem::PositionType::Relative);
        worldLayer->addChild(system, kJumpParticleZ);
        slot = system.get();
    }
    // The step comes before the use in showJumpParticle, so -1 makes the first jump use system 0.
    nextJumpParticle = -1;
    if (auto system = engine::ParticleSystem::create(kCrashParticleFile)) {
        system->stopSystem();
        worldLayer->addChild(system, kCrashParticleZ);
        crashParticle = system.get();
    }
}

void PlayScene::showJumpParticle()
{
    // The systems take turns, so a new jump does not cut short the puff of the jump just before
    // it.
    nextJumpParticle = (nextJumpParticle + 1) % kJumpParticleCount;
    engine::ParticleSystem* system = jumpParticles[static_cast<std::size_t>(nextJumpParticle)];
    if (!system) return;
    // Scaling keeps the direction from the centre and changes only the distance: on a ring of
    // radius 200 the factor would be 220 / 200 = 1.1, which puts the puff 20 outside the fish's
    // path.
    const engine::Vec2 at = ringPoint(angle) * ((ringRadius + kJumpParticleLift) / ringRadius);
    system->setPosition(at);
    const int variant = std::clamp(fishLayer->getColorVariant(), 0, 2);
    const engine::Color4F& colour = fishColors[static_cast<std::size_t>(variant)];
    system->setStartColor(colour);
    system->setEndColor(colour);
    system->setRotation(rotationFacingCentre(at));
    system->resetSystem();
}

void PlayScene::showCrashParticle()
{
    if (!crashParticle) return;
    crashParticle->setPosition(fishLayer->getPosition());
    crashParticle->resetSystem();
}

void PlayScene::startGameByEnablingTouchEvent()
{
    // A second call must not add a second listener, or one tap would jump twice. The pointer also
    // tells isWaitingForTitleTap that touches are on.
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    // A screen laid over the run takes its touches, and a scene being replaced none: the dispatcher
    // sees to both.
    touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // The jump answers the finger going down, while the title waits for it to lift. Returning
        // true claims the touch, which onTouchEnded needs in order to be called.
        setToJump();
        return true;
    };
    touchListener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (gameState == kStateTitle) onTitleTap();
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

void PlayScene::pauseRunNodes(bool pause)
{
    if (!pause) {
        // Exactly the nodes the pause stopped: one that was paused for a reason of its own (the
        // capsule's light between laps) stays so.
        for (const auto& node : pausedRunNodes)
            node->resume();
        pausedRunNodes.clear();
        return;
    }
    // The whole run stops, every node of the world (the fish's blink runs on the fish layer).
    auto hold = [this](engine::Node* node, auto& self) -> void {
        if (!node) return;
        // A node that is already paused is not recorded, so resuming leaves it alone, but its
        // children are still visited. This also keeps a node reached twice from being listed
        // twice.
        if (!node->isPaused()) {
            node->pause();
            pausedRunNodes.emplace_back(node);
        }
        for (engine::Node* child : node->getChildren())
            self(child, self);
    };
    hold(worldLayer, hold);
    // The current puff and the eyes are held by name as well; if the walk through the world has
    // already stopped them, this adds nothing. A missing one is skipped by the null test.
    hold(fishLayer->getParticle(fishLayer->getCurrentParticle()), hold);
    for (int i = 0; i < BGLayer::kEyeCount; ++i)
        hold(bgLayer->getEye(i), hold);
}

void PlayScene::pauseScene(engine::Node*)
{
    // A run that has ended has nothing to pause: its outro plays to the result.
    if (gameState == kStateTitle || gameState == kStateResult || runOver) return;
    // Saved before the state is overwritten, because resumeScene returns to it and decides from it
    // whether the movement loop restarts.
    stateBeforePause = gameState;
    setGameState(kStatePaused);
    pauseRunNodes(true);
    unschedule("moveCharacter");
    VideoShareX::getInstance()->pauseRecording();
}

void PlayScene::resumeScene(engine::Node*)
{
    if (gameState != kStatePaused) return;
    // Undoes pauseScene: the nodes wake, the old state returns, and then the sounds and the loop
    // go on.
    pauseRunNodes(false);
    setGameState(stateBeforePause);
    SoundManager::getInstance()->resumeAllSoundEffect();
    // Only a running loop starts again: paused in the intro, the intro itself starts it.
    if (stateBeforePause == kStateRunning || stateBeforePause == kStateInTheAir) {
        schedule([this](float dt) { moveCharacter(dt); }, "moveCharacter");
    }
    VideoShareX::getInstance()->resumeRecording();
}

void PlayScene::showAchievementsBanners(float)
{
    if (bannerBusy || !bannerLayer) return;
    // The flag is set only if a banner really came up; with nothing shown it stays clear, so the
    // next unlock can try again. Closing a banner clears it and calls this once more, which works
    // through the queue one banner at a time.
    if (bannerLayer->showFrontOf(UserInfo::getInstance()->bannerQueue)) bannerBusy = true;
}

void PlayScene::showNextAchievementsBanner()
{
    bannerBusy = false;
    showAchievementsBanners(0);
}

void PlayScene::onAchievementUnlocked(int)
{
    showAchievementsBanners(0);
}

// Does nothing on the title, in a pause, on the result or once the run is over. Otherwise it
// silences the effects, which resumeScene starts again, and leaves the pause itself to the hub.
void PlayScene::enterBackgroundPause()
{
    if (gameState == kStateTitle || gameState == kStatePaused || gameState == kStateResult || runOver) return;
    SoundManager::getInstance()->pauseAllSoundEffect();
    uiLayer->forceToPauseGame();
}

void PlayScene::returnToForeground()
{
    // Coming back to the result from the social page starts a new scene, so the music and hub
    // updates below are skipped for the one being left.
    if (gameState == kStateResult && uiLayer->hasWentToSocialPage()) {
        reloadPlayScene();
        return;
    }
    SoundManager::getInstance()->checkAudioInUseAndSetBackgroundMusic();
    uiLayer->updateUIAfterWatchingAd();
}

void PlayScene::reloadPlayScene()
{
    if (reloading) return; // one new scene per run, however many ways ask for it
    reloading = true;
    SoundManager::getInstance()->stopBackgroundMusic();
    bgLayer->setZirurSoundoff();
    // The next run is reached through the loading scene, not by building a PlayScene directly.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kReloadFade, LoadingScene::createScene()));
}

engine::Vec2 PlayScene::ringPoint(float atAngle) const
{
    // Takes radians, counter-clockwise from +x, unlike pointOnCircleDegrees, which drawClock calls
    // with degrees.
    return {std::cos(atAngle) * ringRadius, std::sin(atAngle) * ringRadius};
}

BallLayer* PlayScene::getCapsule() const
{
    // The last capsule in the list is the current one; earlier entries are not looked at.
    return capsules.empty() ? nullptr : capsules.back().get();
}

engine::MotionStreak* PlayScene::getTrail() const
{
    return trail;
}

engine::Sprite* PlayScene::getBoosterIcon(int booster) const
{
    // The test also covers kBoosterNone, whose -1 would otherwise index before the array.
    if (booster < 0 || booster >= static_cast<int>(boosterIcons.size())) return nullptr;
    return boosterIcons[static_cast<std::size_t>(booster)];
}

bool PlayScene::isWaitingForTitleTap() const
{
    // All four must hold: a tap counts only on the title, with touches enabled, no exit popup in
    // the way and the scene itself running.
    return gameState == kStateTitle && touchListener && !uiLayer->isExitPopupShown() && isRunning();
}

float PlayScene::getFishDegrees() const
{
    return fishLayer->getTrackDegrees();
}

int PlayScene::getFishLaps() const
{
    return fishLayer->getLaps();
}

// Fills `out` with at most `capacity` entries and returns how many were written. The order is the
// pool's, and the fish's position is not considered, so an obstacle it passed without touching is
// listed too.
int PlayScene::getObstaclesAhead(TrackObject* out, int capacity) const
{
    int count = 0;
    for (int i = 0; i <= obstacleLayer->getCursor() && count < capacity; ++i) {
        const Obstacle* obstacle = obstacleLayer->getObstacle(i);
        if (!obstacle || !obstacle->isPlaced() || obstacle->isCollided()) continue;
        if (obstacle->getKind() == kObstacleCleared) continue;
        out[count++] = {obstacle->getTrackDegrees(), obstacle->getKind()};
    }
    return count;
}

bool PlayScene::isCapsuleWaiting() const
{
    const BallLayer* capsule = getCapsule();
    return capsule && !capsule->isCollided();
}

float PlayScene::getCapsuleDegrees() const
{
    const BallLayer* capsule = getCapsule();
    // Without a capsule the answer is the fixed capsule position, so callers should ask
    // isCapsuleWaiting to learn whether one is there.
    return capsule ? capsule->getTrackDegrees() : kCapsuleTrackDegrees;
}

bool PlayScene::getReplayPoint(engine::Vec2& at) const
{
    return uiLayer->getReplayPoint(at);
}

bool PlayScene::getOfferPoint(engine::Vec2& at) const
{
    return uiLayer->getOfferPoint(at);
}

bool PlayScene::getMetaPoint(int target, engine::Vec2& at) const
{
    // This and the skin queries below answer false, or -1 for an item, when there is no hub; the
    // replay, offer, resume and screen queries need one to exist.
    return uiLayer && uiLayer->getMetaPoint(target, at);
}

bool PlayScene::isMetaScreenOpen() const
{
    return uiLayer && uiLayer->isMetaScreenOpen();
}

bool PlayScene::getSkinPoint(int target, engine::Vec2& at) const
{
    return uiLayer && uiLayer->getSkinPoint(target, at);
}

int PlayScene::getSkinSelectionItem() const
{
    return uiLayer ? uiLayer->getSkinSelectionItem() : -1;
}

bool PlayScene::isSkinStripMoving() const
{
    return uiLayer && uiLayer->isSkinStripMoving();
}

bool PlayScene::isSkinItemChoosable(int item) const
{
    return uiLayer && uiLayer->isSkinItemChoosable(item);
}

bool PlayScene::getResumePoint(engine::Vec2& at) const
{
    return uiLayer->getResumePoint(at);
}

bool PlayScene::isScreenUp() const
{
    return uiLayer->isScreenUp();
}

bool PlayScene::getScreenPoint(engine::Vec2& at) const
{
    return uiLayer->getScreenPoint(at);
}

} // namespace gillwick

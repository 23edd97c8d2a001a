/*
 * Builds the fish's skeleton with a shield and particle systems as its children, and drives it as
 * a small state machine. setAnimation records the state and plays the matching name; the
 * skeleton's completion listener then calls onAnimationComplete, which chooses what follows. The
 * start animation leads to idle and the start callback, die1 leads to die2, and crash, eat and
 * jump2 return to idle. Particles stop when start or die1 begins and come back once start is done.
 * initZovuvuWithSkinType has to succeed first, since setAnimation does nothing without a skeleton.
 */
#include "game/play/FishLayer.h"

#include "game/data/SharedTables.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/SoundManager.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <string_view>

namespace gillwick {

namespace {

constexpr int kSkeletonZ = 10;
constexpr int kShieldZ = 10;
constexpr engine::Vec2 kShieldPosition{-120, 0};
constexpr engine::Vec2 kShieldAnchor{1, 0.5f};
constexpr const char* kShieldIdle = "idle";

constexpr const char* kIdleParticle = "particle/idle/particle_texture.plist";
constexpr engine::Vec2 kIdleParticlePosition{60, 0};
constexpr int kIdleParticleZ = -1; // behind the fish
constexpr const char* kGoldFishParticle = "particle/GoldFish_particle/goldfish_particle.plist";
constexpr engine::Vec2 kGoldFishParticlePosition{120, 0};
constexpr int kGoldFishParticleZ = 1;
constexpr engine::Vec2 kParticleAnchor{0, 0.5f};

constexpr float kDeathFadeSeconds = 0.3f;
constexpr const char* kStartEvent = "start";
constexpr const char* kLandingEvent = "landing";

// Animation suffixes by AnimationType.
constexpr std::array<const char*, 9> kSuffixes = {"",    "start", "crash", "die1", "die2",
                                                  "eat", "idle",  "jump1", "jump2"};

enum class Hat { None, Leather, Iron };

// By skin index.
Hat hatOfSkin(int skin)
{
    // Both ends of a range count, so skin 14 is iron and 15 leather. A skin in neither table, such
    // as 0, 38 or 42, has no hat and dies without a hat sound.
    constexpr int kLeather[][2] = {{1, 11},  {15, 15}, {17, 20}, {22, 23},
                                   {25, 37}, {39, 41}, {53, 53}, {56, 56}};
    constexpr int kIron[][2] = {{12, 14}, {16, 16}, {21, 21}, {24, 24}};
    for (const auto& range : kLeather)
        if (skin >= range[0] && skin <= range[1]) return Hat::Leather;
    for (const auto& range : kIron)
        if (skin >= range[0] && skin <= range[1]) return Hat::Iron;
    return Hat::None;
}

// For these groups setType swaps the skeleton's skin with the colour; the others get one skin when
// built and keep it.
bool isSpecialGroup(ZovuvuType group)
{
    return group == kZovuvuSpecial || group == kZovuvuHiddenSpecial || group == kZovuvuGoldFish;
}

void playSound(SoundEffect effect)
{
    SoundManager::getInstance()->playSoundEffect(effect, false);
}

engine::Color4F opaque(const engine::Color3B& c)
{
    return engine::Color4F(engine::Color4B(c, 255));
}

} // namespace

bool FishLayer::init()
{
    if (!Layer::init()) return false;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    visibleOrigin = engine::Director::getInstance()->getVisibleOrigin();
    return true;
}

// The skeleton may outlive the layer for the rest of its update (it holds itself while it
// dispatches): its listeners must not call into a layer that is gone.
FishLayer::~FishLayer()
{
    if (!skeleton) return;
    skeleton->setCompleteListener(nullptr);
    skeleton->setEventListener(nullptr);
}

bool FishLayer::isSpecial() const
{
    return isSpecialGroup(group);
}

bool FishLayer::initZovuvuWithSkinType(ZovuvuType newGroup, int newSkinNumber)
{
    // Both failure returns come before any member changes, so a failed rebuild leaves the previous
    // fish in place and working.
    engine::SkeletonData* data = SkeletonHolder::getInstance()->getSkeletonBySkinType(newGroup);
    if (!data) return false;
    auto fish = engine::SkeletonAnimation::createWithData(data);
    if (!fish) return false;

    if (skeleton) { // built again: the old fish goes with its children
        skeleton->setCompleteListener(nullptr);
        skeleton->setEventListener(nullptr);
        skeleton->removeFromParent();
    }
    // The shield and the particle systems were children of the skeleton just removed. Their
    // pointers must be forgotten here, or initParticles would call removeFromParent on systems
    // that may already be destroyed.
    shield = nullptr;
    particles.fill(nullptr);

    group = newGroup;
    skinNumber = newSkinNumber;
    laps = 0;
    currentAnimation = kAnimationNone;
    landingCallback = nullptr;

    fish->setDebugSlotsEnabled(false);
    addChild(fish, kSkeletonZ);
    skeleton = fish.get();
    skeleton->setCompleteListener([this](int, const std::string& name) {
        // A completion of an animation already replaced is stale.
        if (name == currentName()) onAnimationComplete();
    });
    skeleton->setEventListener([this](int, const std::string&, const engine::SkeletonEvent& event) {
        // Events raised during other animations are ignored, so the landing sound and callback
        // belong to the start animation alone.
        if (currentAnimation != kAnimationStart) return;
        if (event.name == kStartEvent) {
            playSound(kSoundZovuvu);
        } else if (event.name == kLandingEvent) {
            playSound(kSoundLanding3);
            if (landingCallback) {
                LandingCallback callback = landingCallback; // the callback may replace itself
                callback(this);
            }
        }
    });

    const int skin = skinIndex();
    // An index outside the table borrows the palette of the nearest skin instead of reading past
    // the end.
    const SkinLook& look = kSkinLooks[static_cast<std::size_t>(std::clamp(skin, 0, kSkinCount - 1))];
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = opaque(kPaletteColors[static_cast<std::size_t>(look.palette[i])]);

    if (auto cover =
            engine::SkeletonAnimation::createWithData(SkeletonHolder::getInstance()->getShieldSkeleton())) {
        cover->setPosition(kShieldPosition);
        cover->setAnchorPoint(kShieldAnchor);
        cover->setVisible(false);
        cover->setAnimation(0, kShieldIdle, true);
        skeleton->addChild(cover, kShieldZ);
        shield = cover.get();
    }

    initParticles();

    // Names for every colour, so that no animation change builds a string.
    for (int v = 0; v < kVariantCount; ++v) {
        // Starts at 1 because entry 0 stands for no animation and its name stays empty. The order
        // of kSuffixes must follow AnimationType, whose values index both arrays.
        for (std::size_t t = 1; t < kSuffixes.size(); ++t)
            animationNames[static_cast<std::size_t>(v)][t] = animationName(skin, v, kSuffixes[t]);
    }

    if (isSpecial()) {
        // setType ignores the variant already set. Starting from -1 makes the call with 0 go
        // through, so a rebuilt special fish gets its skin and particle colour.
        colorVariant = -1;
        setType(0);
    } else {
        colorVariant = 0;
        if (const SkinInfo* info = skinInfo(skin)) skeleton->setSkin(info->name);
    }
    return true;
}

const std::string& FishLayer::currentName() const
{
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string kNone;
    if (animationVariant < 0 || animationVariant >= kVariantCount || currentAnimation <= kAnimationNone ||
        currentAnimation >= static_cast<int>(kSuffixes.size()))
        return kNone;
    return animationNames[static_cast<std::size_t>(animationVariant)]
                         [static_cast<std::size_t>(currentAnimation)];
}

void FishLayer::setAnimation(AnimationType t)
{
    // Asking for the running animation does not restart it: a second eat during eat is dropped.
    if (t == currentAnimation || !skeleton) return;
    if (t <= kAnimationNone || t >= static_cast<int>(kSuffixes.size())) return;
    currentAnimation = t;
    // The colour is fixed for as long as this animation plays. If setType goes from 0 to 1 during
    // a crash, currentName still gives the crash name of colour 0, so the completion is recognised
    // and the fish returns to idle.
    animationVariant = colorVariant;
    const std::string& name = currentName();
    switch (t) {
    case kAnimationIdle: skeleton->setAnimation(0, name, true); break;
    case kAnimationDie1:
    case kAnimationStart:
        hideParticle();
        skeleton->setAnimation(0, name, false);
        break;
    default: skeleton->setAnimation(0, name, false); break;
    }
}

void FishLayer::onAnimationComplete()
{
    switch (currentAnimation) {
    case kAnimationStart: callStartCallback(0, 1); break;
    case kAnimationDie1:
        // Die2 is the last state: its completion falls to the default case and nothing follows.
        // The fade runs alongside it on the skeleton.
        setAnimation(kAnimationDie2);
        skeleton->runAction(engine::FadeOut::create(kDeathFadeSeconds));
        playHatSound();
        break;
    // Only the playback speed goes back to normal. The state stays at jump1 and no other animation
    // is started from here.
    case kAnimationJump1: skeleton->setTimeScale(1); break;
    case kAnimationCrash:
    case kAnimationEat:
    case kAnimationJump2: setAnimation(kAnimationIdle); break;
    default: break;
    }
}

void FishLayer::callStartCallback(int, int)
{
    // Idle is set before the callback runs, so an animation the callback asks for is not
    // overwritten.
    setAnimation(kAnimationIdle);
    showParticle();
    if (startDoneCallback) {
        StartDoneCallback callback = startDoneCallback; // the callback may replace itself
        callback();
    }
}

void FishLayer::playHatSound()
{
    switch (hatOfSkin(skinIndex())) {
    case Hat::Leather: playSound(kSoundDeathHatLeather); break;
    case Hat::Iron: playSound(kSoundDeathHatIron); break;
    case Hat::None: break;
    }
}

void FishLayer::setType(int v)
{
    if (v == colorVariant || v < 0 || v >= kVariantCount) return;
    // For a fish outside the special groups the body colour follows only with the next animation
    // started, because the colour is part of the animation's name; the current particle system is
    // recoloured at once.
    colorVariant = v;
    if (isSpecial() && skeleton) skeleton->setSkin(skeletonSkinName(skinIndex(), v));
    setParticleColor();
}

void FishLayer::initParticles()
{
    currentParticle = 0;
    if (!skeleton) return;
    const bool gold = group == kZovuvuGoldFish;
    for (auto& slot : particles) {
        // Old systems are detached before their slots are refilled, so a repeated call replaces
        // them instead of adding more.
        if (slot) slot->removeFromParent();
        slot = nullptr;
        auto system = engine::ParticleSystem::create(gold ? kGoldFishParticle : kIdleParticle);
        // The slot stays null when creation fails, which is why the methods using a slot check it
        // first.
        if (!system) continue;
        // Keeps the new system from emitting until showParticle resets it.
        system->stopSystem();
        system->setAnchorPoint(kParticleAnchor);
        system->setPosition(gold ? kGoldFishParticlePosition : kIdleParticlePosition);
        if (gold) system->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
        skeleton->addChild(system, gold ? kGoldFishParticleZ : kIdleParticleZ);
        slot = system.get();
    }
}

void FishLayer::setParticleColor()
{
    if (group == kZovuvuGoldFish) return; // its particles keep their own colours
    if (colorVariant < 0 || colorVariant >= kVariantCount) return;
    engine::ParticleSystem* system = particles[static_cast<std::size_t>(currentParticle)];
    if (!system) return;
    const engine::Color4F& c = colors[static_cast<std::size_t>(colorVariant)];
    system->setStartColor(c);
    system->setStartColorVar(c);
    system->setEndColor(c);
    system->setEndColorVar(c);
}

void FishLayer::showParticle()
{
    // The index moves before the colour is set, since setParticleColor touches only the current
    // system. With two systems the index runs 1, 0, 1 after a build.
    currentParticle = (currentParticle + 1) % kParticleCount;
    setParticleColor();
    engine::ParticleSystem* system = particles[static_cast<std::size_t>(currentParticle)];
    if (!system) return;
    system->setVisible(true);
    system->resetSystem();
}

void FishLayer::hideParticle()
{
    // Stops the system without hiding the node; its visibility is left as it was.
    if (engine::ParticleSystem* system = particles[static_cast<std::size_t>(currentParticle)])
        system->stopSystem();
}

} // namespace gillwick

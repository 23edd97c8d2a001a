/*
 * Turns an item number into a looping idle fish and changes its look for locking, selection and
 * pausing. The random entry and the real skins both go through initIdleSkeleton, which makes the
 * skeleton node and the two scale actions that setSelected swaps between; only the skin path goes
 * on to the twinkle. One of the init functions has to succeed before a tint or a selection shows,
 * because without a skeleton node those calls change nothing on screen.
 */
#include "game/ui/collection/IdleZovuvuLayer.h"

#include "game/data/UserInfo.h"
#include "game/play/SkeletonHolder.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace gillwick {

namespace {

constexpr const char* kRandomSkin = "basic_01";
constexpr const char* kRandomAnimation = "R_idle";
constexpr const char* kIdleAnimation = "idle";
constexpr const char* kTwinkle = "particle/GoldFish_particle/goldfish_twinkle.plist";

} // namespace

engine::RefPtr<IdleZovuvuLayer> IdleZovuvuLayer::getIdleZovuvuSkin(int item)
{
    // Item numbers run one ahead of skin numbers, since item 0 is the random entry: item 5 is skin
    // 4.
    const int skin = item - 1;
    if (!skinInfo(skin)) return nullptr;
    const ZovuvuType type = zovuvuTypeOfSkin(skin);
    auto layer = create();
    if (!layer || !layer->initZovuvuWithSkeleton(
                      type, item, SkeletonHolder::getInstance()->getIdelSkeletonBySkinType(type)))
        return nullptr;
    if (UserInfo::getInstance()->isLockedSkin(skin)) {
        // A locked skin that is in the drawable range, or is the golden fish, keeps its shape
        // recognisable in grey; other locked skins become black outlines.
        if (skin <= kLastDrawableSkin || skin == kGoldenFishSkin) {
            layer->setLocked();
        } else {
            layer->setHidden();
        }
    }
    return layer;
}

bool IdleZovuvuLayer::initIdleSkeleton(engine::SkeletonData* data, const std::string& skin,
                                       const std::string& animation)
{
    auto node = engine::SkeletonAnimation::createWithData(data);
    if (!node) return false;
    node->setSkin(skin);
    node->setAnimation(0, animation, true);
    addChild(node, kSkeletonZ);
    // A plain pointer is enough here, because addChild has made the layer hold the node.
    skeletonNode = node.get();
    growAction = engine::ScaleTo::create(kScaleSeconds, kSelectedScale);
    shrinkAction = engine::ScaleTo::create(kScaleSeconds, kUnselectedScale);
    return growAction && shrinkAction;
}

bool IdleZovuvuLayer::initRandomSelectionZovuvu()
{
    zovuvuType = kRandomType;
    itemIndex = 0;
    return initIdleSkeleton(SkeletonHolder::getInstance()->getRandomIdleSkeleton(), kRandomSkin,
                            kRandomAnimation);
}

bool IdleZovuvuLayer::initZovuvuWithSkeleton(ZovuvuType type, int item, engine::SkeletonData* data)
{
    zovuvuType = type;
    itemIndex = item;
    const int skin = item - 1;
    // Ordinary skins prefix the animation by their first colour; the special ones keep the plain
    // name and change the skeleton skin instead (both are what the catalogue answers).
    if (!initIdleSkeleton(data, skeletonSkinName(skin, 0), animationName(skin, 0, kIdleAnimation)))
        return false;
    initParticles();
    return true;
}

void IdleZovuvuLayer::initParticles()
{
    // A second call adds nothing. A twinkle that fails to load is not an error either: the fish is
    // still built, and showParticle skips the missing system.
    if (zovuvuType != kZovuvuGoldFish || particle) return;
    auto system = engine::ParticleSystem::create(kTwinkle);
    if (!system) return;
    system->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
    system->setPosition(0, 0); // at the fish, wherever the file put its source
    system->stopSystem();
    addChild(system, kParticleZ);
    particle = system.get();
}

void IdleZovuvuLayer::setLocked()
{
    lockedLook = true;
    if (skeletonNode) skeletonNode->setColor(kLockedTint);
}

void IdleZovuvuLayer::setHidden()
{
    hiddenLook = true;
    if (skeletonNode) skeletonNode->setColor(kHiddenTint);
}

void IdleZovuvuLayer::setSelected(bool selected)
{
    if (skeletonNode) {
        // The scale is the only action the skeleton runs.
        skeletonNode->stopAction(growAction);
        // The choice may flip before a scale has finished, so both actions are stopped; otherwise
        // growing and shrinking would pull at the same scale together.
        skeletonNode->stopAction(shrinkAction);
        skeletonNode->runAction(selected ? growAction : shrinkAction);
    }
    showParticle(selected);
}

void IdleZovuvuLayer::showParticle(bool show)
{
    if (!particle) return;
    if (show) {
        particle->resetSystem();
    } else {
        particle->stopSystem();
    }
}

void IdleZovuvuLayer::pauseIdle()
{
    if (skeletonNode) {
        // The pose is reset before the pause, so the fish freezes in its setup pose and not
        // halfway through a movement.
        skeletonNode->setToSetupPose();
        skeletonNode->pause();
    }
    if (particle) particle->pause();
}

void IdleZovuvuLayer::resumeIdle()
{
    if (skeletonNode) skeletonNode->resume();
    if (particle) particle->resume();
}

} // namespace gillwick

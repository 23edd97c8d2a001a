// One item of the skin selection strip: a fish in its idle pose, for the random entry (item 0) or
// for skin item - 1. A locked skin is shown tinted grey, a hidden one black; the golden fish
// twinkles while it is the selected item.
//
// The scale to and from the selected size runs as the skeleton's only action, on two actions made
// once per item, so selecting items back and forth allocates nothing.
#pragma once

#include "game/data/SkinCatalogue.h"

#include "engine/action/Actions.h"
#include "engine/scene/Scene.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
class SkeletonData;
} // namespace engine

namespace gillwick {

class IdleZovuvuLayer : public engine::Layer {
public:
    static constexpr int kRandomType = -1;
    static constexpr int kSkeletonZ = 10;
    static constexpr int kParticleZ = 50;
    static constexpr float kSelectedScale = 1.3f;
    static constexpr float kUnselectedScale = 0.6f;
    static constexpr float kScaleSeconds = 0.1f;
    static constexpr engine::Color3B kLockedTint{100, 100, 100};
    static constexpr engine::Color3B kHiddenTint{0, 0, 0};

    static engine::RefPtr<IdleZovuvuLayer> create() { return engine::createWithInit<IdleZovuvuLayer>(); }
    // The item for skin item - 1 (item 1 to 62), locked or hidden as the player's record has it;
    // null when the index names no skin or its skeleton is not loaded.
    static engine::RefPtr<IdleZovuvuLayer> getIdleZovuvuSkin(int item);

    // The random entry: the random idle skeleton in "basic_01", looping "R_idle". False without
    // the skeleton.
    bool initRandomSelectionZovuvu();
    // The fish of skin item - 1 from its family's idle skeleton `data`. False without data.
    bool initZovuvuWithSkeleton(ZovuvuType type, int item, engine::SkeletonData* data);
    // The golden fish's twinkle (type 13 only), stopped until the item is selected.
    void initParticles();

    void setLocked();
    void setHidden();
    // Grows to the selected size (and twinkles) or shrinks back, in 0.1 s.
    void setSelected(bool selected);
    void showParticle(bool show);

    // Hidden screens keep their items still: back to the setup pose and paused, then resumed.
    void pauseIdle();
    void resumeIdle();

    int getZovuvuType() const { return zovuvuType; }
    int getItemIndex() const { return itemIndex; }
    bool isLockedLook() const { return lockedLook; }
    bool isHiddenLook() const { return hiddenLook; }
    engine::SkeletonAnimation* getSkeleton() const { return skeletonNode; }
    engine::ParticleSystem* getParticle() const { return particle; }

private:
    bool initIdleSkeleton(engine::SkeletonData* data, const std::string& skin, const std::string& animation);

    int zovuvuType = kRandomType;
    int itemIndex = 0;
    bool lockedLook = false;
    bool hiddenLook = false;
    engine::SkeletonAnimation* skeletonNode = nullptr; // children of this layer
    engine::ParticleSystem* particle = nullptr;
    engine::RefPtr<engine::ScaleTo> growAction;
    engine::RefPtr<engine::ScaleTo> shrinkAction;
};

} // namespace gillwick

#include "game/play/SkeletonHolder.h"

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <vector>

namespace gillwick {

namespace {

constexpr const char* kPlayAtlas = "spines/play/skeleton.atlas.txt";
constexpr const char* kVendingAtlas = "spines/Vending Machine/skeleton.atlas.txt";

struct Load {
    const char* file;
    engine::RefPtr<engine::SkeletonData>* into;
};

// Reads one atlas, then the skeleton files drawn from it; the atlas goes when this returns.
void loadGroup(const char* atlasFile, const std::vector<Load>& loads)
{
    bool pending = false;
    for (const Load& load : loads)
        pending = pending || !*load.into;
    if (!pending) return;
    engine::RefPtr<engine::SkeletonAtlas> atlas = engine::SkeletonAtlas::createFromFile(atlasFile);
    if (!atlas) return;
    for (const Load& load : loads) {
        if (!*load.into) *load.into = engine::SkeletonDataCache::getInstance().load(load.file, atlas.get());
    }
}

} // namespace

SkeletonHolder* SkeletonHolder::getInstance()
{
    static SkeletonHolder instance;
    return &instance;
}

void SkeletonHolder::initSkeletons()
{
    std::vector<Load> fish;
    const auto families = skeletonFamilies();
    for (std::size_t i = 0; i < families.size() && i < kFamilyCount; ++i) {
        fish.push_back({families[i].playSkeleton, &play_[i]});
    }
    fish.push_back({kRandomIdleSkeleton, &others_[kRandomIdle]});
    for (std::size_t i = 0; i < families.size() && i < kFamilyCount; ++i) {
        fish.push_back({families[i].idleSkeleton, &idle_[i]});
    }
    loadGroup(kFishAtlas, fish);

    loadGroup(kPlayAtlas, {
                              {"spines/play/colorball_boost/skeleton.json", &others_[kColorBallBoost]},
                              {"spines/play/coin_trap/skeleton.json", &others_[kCoinTrap]},
                              {"spines/play/finger/skeleton.json", &others_[kFinger]},
                              {"spines/play/shield/skeleton.json", &others_[kShield]},
                              {"spines/play/round_light/skeleton.json", &others_[kRoundLight]},
                              {"spines/play/zirur/skeleton.json", &others_[kZirur]},
                              {"spines/play/GiftBox/skeleton.json", &others_[kGiftBox]},
                          });
    loadGroup(kVendingAtlas, {{"spines/Vending Machine/skeleton.json", &others_[kVendingMachine]}});
    initialized_ = true;
}

int SkeletonHolder::familyIndex(ZovuvuType type)
{
    if (type < 0 || type >= kZovuvuTypeCount) return -1;
    const SkeletonFamily& family = skeletonFamilyOfType(type);
    const auto families = skeletonFamilies();
    for (std::size_t i = 0; i < families.size() && i < kFamilyCount; ++i) {
        if (&families[i] == &family) return static_cast<int>(i);
    }
    return -1;
}

engine::SkeletonData* SkeletonHolder::getSkeletonBySkinType(ZovuvuType type) const
{
    int i = familyIndex(type);
    return i < 0 ? nullptr : play_[static_cast<std::size_t>(i)].get();
}

engine::SkeletonData* SkeletonHolder::getIdelSkeletonBySkinType(ZovuvuType type) const
{
    int i = familyIndex(type);
    return i < 0 ? nullptr : idle_[static_cast<std::size_t>(i)].get();
}

int SkeletonHolder::loadedCount() const
{
    int count = 0;
    for (const auto& d : play_)
        count += d ? 1 : 0;
    for (const auto& d : idle_)
        count += d ? 1 : 0;
    for (const auto& d : others_)
        count += d ? 1 : 0;
    return count;
}

int SkeletonHolder::skeletonFileCount()
{
    return static_cast<int>(kFamilyCount * 2 + kOtherCount);
}

} // namespace gillwick

// Every skeleton of the game, read once at start-up and shared by every node made from it. Each
// atlas is read once for its group of skeleton files and let go after them; the skeleton data
// keep the page textures they draw from.
//
// A file that cannot be read (missing, malformed, or its atlas unreadable) leaves its entry null;
// the getters then answer null, as they do before initSkeletons().
#pragma once

#include "engine/skeleton/SkeletonData.h"
#include "game/data/SkinCatalogue.h"

#include <array>
#include <vector>

namespace gillwick {

class SkeletonHolder {
public:
    static SkeletonHolder* getInstance();

    // Reads every skeleton; calling it again reads only what failed before.
    void initSkeletons();
    bool isInitialized() const { return initialized_; }

    // The play (idle) skeleton of a skin group's family; null for a group outside 0..13.
    engine::SkeletonData* getSkeletonBySkinType(ZovuvuType type) const;
    engine::SkeletonData* getIdelSkeletonBySkinType(ZovuvuType type) const;

    engine::SkeletonData* getColorBallBoostSkeleton() const { return others_[kColorBallBoost].get(); }
    engine::SkeletonData* getCoinTrapSkeleton() const { return others_[kCoinTrap].get(); }
    engine::SkeletonData* getFingerSkeleton() const { return others_[kFinger].get(); }
    engine::SkeletonData* getShieldSkeleton() const { return others_[kShield].get(); }
    engine::SkeletonData* getRoundLightSkeleton() const { return others_[kRoundLight].get(); }
    engine::SkeletonData* getZirurSkeleton() const { return others_[kZirur].get(); }
    engine::SkeletonData* getGiftBoxSkeleton() const { return others_[kGiftBox].get(); }
    engine::SkeletonData* getVendingMachineSkeleton() const { return others_[kVendingMachine].get(); }
    engine::SkeletonData* getRandomIdleSkeleton() const { return others_[kRandomIdle].get(); }

    // How many of the game's skeleton files are loaded, of how many.
    int loadedCount() const;
    static int skeletonFileCount() { return static_cast<int>(skeletonFiles().size()); }

    // Every skeleton file of the game with its atlas, group by group in reading order.
    struct SkeletonFile {
        const char* atlas;
        const char* skeleton;
    };
    static std::vector<SkeletonFile> skeletonFiles();

private:
    enum Other {
        kColorBallBoost,
        kCoinTrap,
        kFinger,
        kShield,
        kRoundLight,
        kZirur,
        kGiftBox,
        kVendingMachine,
        kRandomIdle,
        kOtherCount,
    };
    static constexpr std::size_t kFamilyCount = 9;

    SkeletonHolder() = default;
    static int familyIndex(ZovuvuType type);
    // Where the data of skeletonFiles()[i] is kept.
    engine::RefPtr<engine::SkeletonData>& entry(std::size_t i);

    std::array<engine::RefPtr<engine::SkeletonData>, kFamilyCount> play_;
    std::array<engine::RefPtr<engine::SkeletonData>, kFamilyCount> idle_;
    std::array<engine::RefPtr<engine::SkeletonData>, kOtherCount> others_;
    bool initialized_ = false;
};

} // namespace gillwick

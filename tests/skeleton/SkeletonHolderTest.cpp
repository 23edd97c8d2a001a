/*
 * Checks that the skeleton holder reads its files, hands out shared data and picks up on a later
 * call what failed before. The fixture builds a throwaway asset tree in the temp directory, and
 * the test fills it with tiny skeletons whose hash is their own path, so a compared hash shows
 * which file a getter returned. The holder and the engine's cache are process-wide, so the steps
 * depend on their order: empty state, a first load with two broken entries, lookups, sharing with
 * a node, then a second load after the repairs.
 */
#include "game/play/SkeletonHolder.h"

#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using gillwick::SkeletonHolder;
using gillwick::ZovuvuType;

namespace {

namespace fs = std::filesystem;

// The order matters: entries 0 and 1 are written before the first load, while entry 2 is held back
// so that the skeleton depending on it fails until the repair.
const char* const kAtlases[] = {"spines/fish/skeleton.atlas.txt", "spines/play/skeleton.atlas.txt",
                                "spines/Vending Machine/skeleton.atlas.txt"};

// Entry 0 is also used to build a node further down, so it has to stay the file behind
// kZovuvuBasic.
const char* const kFishFiles[] = {
    "spines/fish/basic/skeleton.json",         "spines/fish/etc/skeleton.json",
    "spines/fish/history/skeleton.json",       "spines/fish/job/skeleton.json",
    "spines/fish/parody/skeleton.json",        "spines/fish/retro/skeleton.json",
    "spines/fish/snap/skeleton.json",          "spines/fish/special/skeleton.json",
    "spines/fish/GoldFish/skeleton.json",      "spines/fish/random_idle/skeleton.json",
    "spines/fish/basic_idle/skeleton.json",    "spines/fish/etc_idle/skeleton.json",
    "spines/fish/history_idle/skeleton.json",  "spines/fish/job_idle/skeleton.json",
    "spines/fish/parody_idle/skeleton.json",   "spines/fish/retro_idle/skeleton.json",
    "spines/fish/snap_idle/skeleton.json",     "spines/fish/special_idle/skeleton.json",
    "spines/fish/GoldFish_idle/skeleton.json",
};

class SkeletonHolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart, and removing the directory first clears what
        // an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("gillwick-skeleton-holder-" + std::to_string(getpid()));
        fs::remove_all(root);
        engine::FileUtils::getInstance().setAssetRoot(root.string());
        engine::FileUtils::getInstance().setSearchPaths({});
        // Skeletons cached by an earlier test in this process must not answer for the paths
        // written here.
        engine::SkeletonDataCache::getInstance().removeAll();
    }
    void TearDown() override
    {
        engine::SkeletonDataCache::getInstance().removeAll();
        fs::remove_all(root);
    }

    // Replaces an existing file, which the test relies on to repair the truncated skeleton. The
    // temporary stream closes at the end of its statement, so the text is written out before the
    // caller loads it.
    void write(const std::string& name, const std::string& text)
    {
        fs::path path = root / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A skeleton whose hash names its file, with one region drawn from the group's atlas.
    void writeSkeleton(const std::string& name)
    {
        write(name, R"({"skeleton":{"hash":")" + name +
                        R"(","spine":"4.2.22"},"bones":[{"name":"root"}],)"
                        R"("slots":[{"name":"s","bone":"root","attachment":"r"}],)"
                        R"("skins":[{"name":"default","attachments":{"s":{"r":{"width":4,"height":4}}}}]})");
    }

    fs::path root;
};

// Null turns into "(none)", so a missing skeleton shows up as a readable text mismatch instead of
// a null dereference.
std::string hashOf(const engine::SkeletonData* data)
{
    return data ? data->hash() : "(none)";
}

} // namespace

TEST_F(SkeletonHolderTest, ReadsEverySkeletonOnceAndHandsOutTheSharedData)
{
    SkeletonHolder* holder = SkeletonHolder::getInstance();
    // Holds only while nothing earlier in the process has loaded the shared holder.
    EXPECT_FALSE(holder->isInitialized());
    EXPECT_EQ(holder->getSkeletonBySkinType(gillwick::kZovuvuBasic), nullptr);

    // The region has to be called r, the attachment name that writeSkeleton uses.
    for (const char* atlas : {kAtlases[0], kAtlases[1]})
        write(atlas, "page.png\nsize: 4, 4\nr\nbounds: 0, 0, 4, 4\n");
    for (const char* file : kFishFiles)
        writeSkeleton(file);
    for (const char* file : {"colorball_boost", "coin_trap", "finger", "shield", "round_light", "GiftBox"}) {
        writeSkeleton(std::string("spines/play/") + file + "/skeleton.json");
    }
    write("spines/play/zirur/skeleton.json", "{\"bones\":[{\"name\":"); // truncated
    writeSkeleton("spines/Vending Machine/skeleton.json");              // its atlas is missing

    holder->initSkeletons();
    // Two of the 27 files written here cannot load, yet the holder counts as initialised: the flag
    // tells that the pass ran, loadedCount how much came of it.
    EXPECT_TRUE(holder->isInitialized());
    EXPECT_EQ(holder->loadedCount(), SkeletonHolder::skeletonFileCount() - 2);
    EXPECT_EQ(holder->getZirurSkeleton(), nullptr);
    EXPECT_EQ(holder->getVendingMachineSkeleton(), nullptr);

    // Indexed by the enum value, and several values share a family: 3, 7 and 9 all lead to retro,
    // so type 7 must give spines/fish/retro/skeleton.json and its idle form
    // spines/fish/retro_idle/skeleton.json.
    const char* const families[gillwick::kZovuvuTypeCount] = {
        "basic", "snap",    "job",   "retro",  "etc",     "parody",  "special",
        "retro", "history", "retro", "parody", "special", "history", "GoldFish"};
    for (int type = 0; type < gillwick::kZovuvuTypeCount; ++type) {
        SCOPED_TRACE(type);
        auto group = static_cast<ZovuvuType>(type);
        EXPECT_EQ(hashOf(holder->getSkeletonBySkinType(group)),
                  std::string("spines/fish/") + families[type] + "/skeleton.json");
        EXPECT_EQ(hashOf(holder->getIdelSkeletonBySkinType(group)),
                  std::string("spines/fish/") + families[type] + "_idle/skeleton.json");
    }
    // One below and one past the valid range must give null, not a neighbouring entry.
    for (int outside : {-1, gillwick::kZovuvuTypeCount}) {
        EXPECT_EQ(holder->getSkeletonBySkinType(static_cast<ZovuvuType>(outside)), nullptr);
        EXPECT_EQ(holder->getIdelSkeletonBySkinType(static_cast<ZovuvuType>(outside)), nullptr);
    }
    EXPECT_EQ(hashOf(holder->getColorBallBoostSkeleton()), "spines/play/colorball_boost/skeleton.json");
    EXPECT_EQ(hashOf(holder->getCoinTrapSkeleton()), "spines/play/coin_trap/skeleton.json");
    EXPECT_EQ(hashOf(holder->getFingerSkeleton()), "spines/play/finger/skeleton.json");
    EXPECT_EQ(hashOf(holder->getShieldSkeleton()), "spines/play/shield/skeleton.json");
    EXPECT_EQ(hashOf(holder->getRoundLightSkeleton()), "spines/play/round_light/skeleton.json");
    EXPECT_EQ(hashOf(holder->getGiftBoxSkeleton()), "spines/play/GiftBox/skeleton.json");
    EXPECT_EQ(hashOf(holder->getRandomIdleSkeleton()), "spines/fish/random_idle/skeleton.json");
    EXPECT_EQ(holder->getFingerSkeleton()->regions().size(), 1u); // drawn from the play atlas

    // A node made from the same file shares the holder's data.
    engine::SkeletonData* basic = holder->getSkeletonBySkinType(gillwick::kZovuvuBasic);
    auto node = engine::SkeletonAnimation::createWithFile(kFishFiles[0], kAtlases[0]);
    ASSERT_TRUE(node);
    // Compares pointers, since an equal second copy would also have the same hash.
    EXPECT_EQ(node->getSkeletonData(), basic);

    // Once the files are there, another call reads what failed and leaves the rest alone.
    writeSkeleton("spines/play/zirur/skeleton.json");
    write(kAtlases[2], "page.png\nsize: 4, 4\nr\nbounds: 0, 0, 4, 4\n");
    holder->initSkeletons();
    EXPECT_EQ(holder->loadedCount(), SkeletonHolder::skeletonFileCount());
    EXPECT_EQ(hashOf(holder->getZirurSkeleton()), "spines/play/zirur/skeleton.json");
    EXPECT_EQ(hashOf(holder->getVendingMachineSkeleton()), "spines/Vending Machine/skeleton.json");
    // The same pointer as before the second load, so nodes already using this data still share it
    // with the holder.
    EXPECT_EQ(holder->getSkeletonBySkinType(gillwick::kZovuvuBasic), basic);
}

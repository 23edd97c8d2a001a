/*
 * Loads the skeleton data of the play scene and hands it out by skin type. skeletonFiles() lists
 * the files in one flat order and entry() maps a position in that list to its slot, so the two
 * must change together. initSkeletons() walks the list atlas by atlas and fills the slots that are
 * empty. The getters return null for a slot that has not been filled.
 */
#include "game/play/SkeletonHolder.h"

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <string_view>

namespace gillwick {

namespace {

constexpr const char* kPlayAtlas = "spines/play/skeleton.atlas.txt";
constexpr const char* kVendingAtlas = "spines/Vending Machine/skeleton.atlas.txt";

// The skeletons besides the fish families, in the order of SkeletonHolder's Other values.
constexpr SkeletonHolder::SkeletonFile kOtherFiles[] = {
    {kPlayAtlas, "spines/play/colorball_boost/skeleton.json"},
    {kPlayAtlas, "spines/play/coin_trap/skeleton.json"},
    {kPlayAtlas, "spines/play/finger/skeleton.json"},
    {kPlayAtlas, "spines/play/shield/skeleton.json"},
    {kPlayAtlas, "spines/play/round_light/skeleton.json"},
    {kPlayAtlas, "spines/play/zirur/skeleton.json"},
    {kPlayAtlas, "spines/play/GiftBox/skeleton.json"},
    {kVendingAtlas, "spines/Vending Machine/skeleton.json"},
    {kFishAtlas, kRandomIdleSkeleton},
};

} // namespace

SkeletonHolder* SkeletonHolder::getInstance()
{
    static SkeletonHolder instance;
    return &instance;
}

// Fish play skeletons, fish idle skeletons, then the others; files of one atlas lie together.
std::vector<SkeletonHolder::SkeletonFile> SkeletonHolder::skeletonFiles()
{
    std::vector<SkeletonFile> files;
    const auto families = skeletonFamilies();
    for (std::size_t i = 0; i < kFamilyCount; ++i)
        files.push_back({kFishAtlas, families[i].playSkeleton});
    for (std::size_t i = 0; i < kFamilyCount; ++i)
        files.push_back({kFishAtlas, families[i].idleSkeleton});
    // The random idle skeleton uses the fish atlas, so it is moved up to follow the fish files.
    // Otherwise that atlas would be read a second time at the end.
    files.push_back(kOtherFiles[kRandomIdle]);
    // Stops before kRandomIdle, so that entry has to stay the last of kOtherFiles: one placed
    // after it would not be loaded.
    for (std::size_t i = 0; i < kRandomIdle; ++i)
        files.push_back(kOtherFiles[i]);
    return files;
}

// The inverse of the order in skeletonFiles(). With N families, 0 to N - 1 are play, N to 2N - 1
// idle, 2N is the random idle, and 2N + 1 is the first of the others.
engine::RefPtr<engine::SkeletonData>& SkeletonHolder::entry(std::size_t i)
{
    if (i < kFamilyCount) return play_[i];
    if (i < 2 * kFamilyCount) return idle_[i - kFamilyCount];
    if (i == 2 * kFamilyCount) return others_[kRandomIdle];
    return others_[i - 2 * kFamilyCount - 1];
}

// Can be called again: filled slots are kept and only empty ones are tried. The initialized flag
// is set even when some files did not load, so loadedCount() is what tells how many are there.
void SkeletonHolder::initSkeletons()
{
    const std::vector<SkeletonFile> files = skeletonFiles();
    std::size_t i = 0;
    while (i < files.size()) {
        // One atlas for the run of files drawn from it, read only when one of them is still missing;
        // it goes when the run is done (the data keep its page textures).
        std::size_t end = i;
        bool pending = false;
        // Compares the text of the paths, since equal paths need not be the same pointer.
        for (; end < files.size() && std::string_view(files[end].atlas) == files[i].atlas; ++end) {
            pending = pending || !entry(end);
        }
        engine::RefPtr<engine::SkeletonAtlas> atlas;
        if (pending) atlas = engine::SkeletonAtlas::createFromFile(files[i].atlas);
        for (; atlas && i < end; ++i) {
            if (!entry(i))
                entry(i) = engine::RefPtr<engine::SkeletonData>(
                    engine::SkeletonDataCache::getInstance().load(files[i].skeleton, atlas.get()));
        }
        // When no atlas was needed or it could not be read, the loop above did not advance i.
        // Without this line the outer loop would stay on the same run for ever.
        i = end;
    }
    initialized_ = true;
}

// Finds the family by address and not by content, so skeletonFamilyOfType() must return a
// reference into the table that skeletonFamilies() shows. Types that share a family get the same
// index. A type out of range gives -1, which the getters turn into null.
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

// The holder keeps its reference, and the caller gets a plain pointer.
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

} // namespace gillwick

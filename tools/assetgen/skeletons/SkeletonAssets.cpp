/*
 * Gathers the rigs and their region art into one group per atlas, and compares the result with the
 * skeleton table. The fish rigs share a single set of regions, while the other groups collect
 * theirs kit by kit through addKit. The file paths given here are what the table check matches and
 * what Pose.cpp cuts its skeleton names from, so a changed path affects both.
 */
#include "tools/assetgen/skeletons/SkeletonAssets.h"

#include "tools/assetgen/skeletons/FishArt.h"
#include "tools/assetgen/skeletons/FishRig.h"
#include "tools/assetgen/skeletons/PlaySkeletons.h"
#include "tools/assetgen/skeletons/SkeletonTable.h"

#include <algorithm>
#include <set>

namespace assetgen {

namespace {

// finish() completes the rig's animations and bounds, so it must run before the rig is stored. The
// kit's regions join those already in the group, which is why each kit prefixes its region names.
void addKit(AtlasGroup& g, const std::string& file, RigKit kit)
{
    rig::Rig r = kit.finish();
    g.regions.insert(g.regions.end(), kit.regions().begin(), kit.regions().end());
    g.skeletons.push_back({file, std::move(r)});
}

} // namespace

std::vector<AtlasGroup> buildAtlasGroups()
{
    std::vector<AtlasGroup> groups;

    AtlasGroup fishGroup{"spines/fish/skeleton.atlas.txt", "skeleton", fish::regions(), {}};
    // The order of these entries is also the order in which skeletonPoses lists them.
    for (Family f : kFamilies) {
        fishGroup.skeletons.push_back(
            {"spines/fish/" + familyFolder(f) + "/skeleton.json", fish::playRig(f)});
    }
    fishGroup.skeletons.push_back({"spines/fish/random_idle/skeleton.json", fish::randomIdleRig()});
    for (Family f : kFamilies) {
        fishGroup.skeletons.push_back(
            {"spines/fish/" + familyFolder(f) + "_idle/skeleton.json", fish::idleRig(f)});
    }
    groups.push_back(std::move(fishGroup));

    AtlasGroup playGroup{"spines/play/skeleton.atlas.txt", "skeleton", {}, {}};
    addKit(playGroup, "spines/play/colorball_boost/skeleton.json", play::capsule());
    addKit(playGroup, "spines/play/coin_trap/skeleton.json", play::coinTrap());
    addKit(playGroup, "spines/play/finger/skeleton.json", play::finger());
    addKit(playGroup, "spines/play/shield/skeleton.json", play::shield());
    addKit(playGroup, "spines/play/round_light/skeleton.json", play::roundLight());
    addKit(playGroup, "spines/play/zirur/skeleton.json", play::zirurEyes());
    addKit(playGroup, "spines/play/GiftBox/skeleton.json", play::giftBox());
    playGroup.shortPages = true;
    groups.push_back(std::move(playGroup));

    AtlasGroup machineGroup{"spines/Vending Machine/skeleton.atlas.txt", "skeleton", {}, {}};
    addKit(machineGroup, "spines/Vending Machine/skeleton.json", play::vendingMachine());
    groups.push_back(std::move(machineGroup));
    return groups;
}

// Works from the table outwards: an entry without a matching skeleton is reported, but a skeleton
// the table does not list passes unnoticed. Problems are appended and the result is whether the
// list is empty, so the caller must pass an empty list for the result to describe this run alone.
bool checkAgainstTable(const std::vector<AtlasGroup>& groups, std::vector<std::string>& problems)
{
    for (const SkeletonSpec& entry : skeletonSpecs()) {
        const SkeletonFile* found = nullptr;
        const AtlasGroup* group = nullptr;
        for (const AtlasGroup& g : groups) {
            for (const SkeletonFile& s : g.skeletons) {
                if (s.file == entry.file) {
                    found = &s;
                    group = &g;
                }
            }
        }
        if (!found) {
            problems.push_back(entry.file + ": not generated");
            // Without a rig the remaining checks have nothing to look at, so the entry yields just
            // this one problem.
            continue;
        }
        if (group->atlas != entry.atlas) problems.push_back(entry.file + ": wrong atlas " + group->atlas);
        const rig::Rig& r = found->rig;
        for (const std::string& s : entry.skins) {
            if (!r.skin(s)) problems.push_back(entry.file + ": no skin " + s);
        }
        for (const std::string& a : entry.animations) {
            if (!r.animation(a)) problems.push_back(entry.file + ": no animation " + a);
        }
        for (const std::string& e : entry.events) {
            if (std::find(r.events.begin(), r.events.end(), e) == r.events.end()) {
                problems.push_back(entry.file + ": no event " + e);
            }
        }
        for (const auto& ae : entry.animationEvents) {
            const rig::Animation* a = r.animation(ae.first);
            // Declaring an event on the rig is not enough here: the named animation must exist and
            // hold a key that fires it.
            bool sends = a && std::any_of(a->events.begin(), a->events.end(),
                                          [&](const rig::EventKey& k) { return k.name == ae.second; });
            if (!sends) problems.push_back(entry.file + ": " + ae.first + " does not send " + ae.second);
        }
        // An attachment's path must name a region of its own group, since another atlas cannot
        // supply it. drawAt silently skips an attachment whose region is not found, so a wrong
        // path shows up here as a message rather than as a gap in the picture.
        std::set<std::string> regionNames;
        for (const RegionArt& reg : group->regions)
            regionNames.insert(reg.name);
        for (const rig::Skin& skin : r.skins) {
            for (const rig::Attachment& a : skin.attachments) {
                if (!regionNames.count(a.path)) problems.push_back(entry.file + ": no region " + a.path);
            }
        }
    }
    return problems.empty();
}

} // namespace assetgen

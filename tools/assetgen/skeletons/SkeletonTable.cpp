/*
 * Derives what each skeleton must contain from a few tables: group sizes and skin names make the
 * catalogue, a group leads to a family, and the shared palette data gives each variant its
 * animation prefix. buildSpecs joins these per family into file names, skins, animations and
 * events, and spells out the remaining skeletons by hand. The catalogue, the prefixes and the
 * specs are function-local statics, built on first use and constant afterwards, so calls may come
 * in any order and pointers into them stay valid.
 */
#include "tools/assetgen/skeletons/SkeletonTable.h"

#include "game/data/SharedTables.h"

#include <algorithm>

namespace assetgen {

namespace {

// Skins per group, in index order: group 0 takes index 0, group 1 takes 1 to 10, group 2 takes 11
// to 20. The sizes add up to 62, which must stay equal to kFishSkinCount, or groupOfSkin puts the
// surplus skins in group 0.
constexpr std::array<int, 14> kGroupSizes = {1, 10, 10, 8, 7, 6, 1, 1, 9, 1, 4, 2, 1, 1};

// A name's position is its skin index, so the runs must line up with kGroupSizes: special_02
// stands alone at 42 for group 6, retro_03 at 53 for group 9. A list shorter than kFishSkinCount
// still compiles but ends in null pointers, from which no FishSkin name can be made.
constexpr std::array<const char*, kFishSkinCount> kSkinNames = {
    "basic_01",    "snapback_01", "snapback_02", "snapback_03", "snapback_04", "snapback_05", "snapback_06",
    "snapback_07", "snapback_08", "snapback_09", "snapback_10", "job_01",      "job_02",      "job_03",
    "job_04",      "job_05",      "job_06",      "job_07",      "job_08",      "job_09",      "job_10",
    "retro_01",    "retro_02",    "retro_04",    "retro_05",    "retro_06",    "retro_07",    "retro_08",
    "retro_09",    "etc_01",      "etc_02",      "etc_03",      "etc_04",      "etc_05",      "etc_06",
    "etc_07",      "parody_01",   "parody_02",   "parody_03",   "parody_05",   "parody_07",   "parody_08",
    "special_02",  "retro_10",    "history_02",  "history_03",  "history_04",  "history_05",  "history_06",
    "history_07",  "history_08",  "history_09",  "history_10",  "retro_03",    "parody_04",   "parody_06",
    "parody_09",   "parody_10",   "special_01",  "special_03",  "history_01",  "Goldfish",
};

// Adds up group sizes until they cover index + 1 skins. For index 42 the sum is 42 after group 5,
// one short, and 43 after group 6, so the result is 6.
int groupOfSkin(int index)
{
    int sum = 0;
    for (int g = 0; g < static_cast<int>(kGroupSizes.size()); ++g) {
        sum += kGroupSizes[g];
        if (sum >= index + 1) return g;
    }
    return 0;
}

std::vector<std::string> fishPlayAnimations(Family family)
{
    std::vector<std::string> names;
    if (family == Family::Special || family == Family::GoldFish) {
        for (const std::string& s : fishAnimationSuffixes())
            names.push_back(s);
        return names;
    }
    std::vector<std::string> prefixes;
    // Skins and variants can share a palette entry, so a prefix is kept once, in the order first
    // met; otherwise the same animation would be listed twice.
    for (const FishSkin* skin : skinsOfFamily(family)) {
        for (int v = 0; v < kVariantCount; ++v) {
            std::string p = variantPrefix(skin->index, v);
            if (std::find(prefixes.begin(), prefixes.end(), p) == prefixes.end()) prefixes.push_back(p);
        }
    }
    // Names are grouped by prefix, eight for each, so five distinct prefixes would give 40
    // animations.
    for (const std::string& p : prefixes) {
        for (const std::string& s : fishAnimationSuffixes())
            names.push_back(p + s);
    }
    return names;
}

std::vector<std::string> fishSkinNames(Family family)
{
    std::vector<std::string> names;
    for (const FishSkin* skin : skinsOfFamily(family)) {
        names.push_back(skin->name);
        // A special skin adds its three variant skins after its own name, so the three skins of
        // the Special family give 12 names, beginning with special_02, the lowest index.
        if (isSpecialSkin(skin->index)) {
            for (const std::string& v : specialVariantSkins(skin->index))
                names.push_back(v);
        }
    }
    return names;
}

std::vector<SkeletonSpec> buildSpecs()
{
    std::vector<SkeletonSpec> specs;
    const std::string fishAtlas = "spines/fish/skeleton.atlas.txt";
    const std::string playAtlas = "spines/play/skeleton.atlas.txt";

    // The order of the pushes is the order callers see, so a new skeleton has to go in at its
    // proper place.
    for (Family f : {Family::Basic, Family::Etc, Family::History, Family::Job, Family::Parody, Family::Retro,
                     Family::Snap, Family::Special, Family::GoldFish}) {
        SkeletonSpec s{"spines/fish/" + familyFolder(f) + "/skeleton.json",
                       fishAtlas,
                       fishSkinNames(f),
                       fishPlayAnimations(f),
                       {"start", "landing"},
                       {}};
        std::string start = s.animations.front().substr(0, s.animations.front().size() - 5) + "start";
        for (const std::string& a : s.animations) {
            // The length is tested first because the subtraction is unsigned: for "eat", 3 - 5
            // would wrap to a huge position and compare would throw.
            if (a.size() >= 5 && a.compare(a.size() - 5, 5, "start") == 0) {
                s.animationEvents.push_back({a, "start"});
                s.animationEvents.push_back({a, "landing"});
            }
        }
        specs.push_back(std::move(s));
    }

    std::vector<std::string> capsuleAnimations;
    // Two animations for each of the 23 prefixes, 46 in all, whether or not a fish skin uses that
    // colour.
    for (const std::string& p : palettePrefixes()) {
        capsuleAnimations.push_back(p + "idle");
        capsuleAnimations.push_back(p + "die");
    }
    specs.push_back({"spines/play/colorball_boost/skeleton.json",
                     playAtlas,
                     {"boost", "coin", "slow", "point", "life", "empty"},
                     capsuleAnimations,
                     {},
                     {}});
    specs.push_back(
        {"spines/play/coin_trap/skeleton.json",
         playAtlas,
         {"default"},
         {"trap_idle", "trap_die_boost", "trap_die_nomal", "coin_idle", "coin_die", "coin_goldfish"},
         {},
         {}});
    specs.push_back({"spines/play/finger/skeleton.json", playAtlas, {"default"}, {"finger"}, {}, {}});
    specs.push_back({"spines/play/shield/skeleton.json", playAtlas, {"default"}, {"idle", "die2"}, {}, {}});
    specs.push_back({"spines/play/round_light/skeleton.json", playAtlas, {"default"}, {"animation"}, {}, {}});
    specs.push_back(
        {"spines/play/zirur/skeleton.json",
         playAtlas,
         {"default"},
         {"die", "idle0", "open", "scale_down", "scale_up", "sleep_start", "sleep_idle", "sleep_end"},
         {},
         {}});
    specs.push_back({"spines/play/GiftBox/skeleton.json",
                     playAtlas,
                     {"B", "R", "Y"},
                     {"idle", "open"},
                     {"sound_idle_01", "sound_idle_02", "sound_idle_03", "coin_rain", "party_popper"},
                     {{"idle", "sound_idle_01"},
                      {"idle", "sound_idle_02"},
                      {"idle", "sound_idle_03"},
                      {"open", "coin_rain"},
                      {"open", "party_popper"}}});
    specs.push_back({"spines/Vending Machine/skeleton.json",
                     "spines/Vending Machine/skeleton.atlas.txt",
                     {"B", "R", "Y"},
                     {"idle", "1", "2", "3", "4"},
                     {"ball_pop"},
                     {{"4", "ball_pop"}}});

    specs.push_back({"spines/fish/random_idle/skeleton.json", fishAtlas, {"basic_01"}, {"R_idle"}, {}, {}});
    // The idle skeletons repeat the family order and the skins of the play skeletons, but keep
    // only the animations ending in "idle" and send no events.
    for (Family f : {Family::Basic, Family::Etc, Family::History, Family::Job, Family::Parody, Family::Retro,
                     Family::Snap, Family::Special, Family::GoldFish}) {
        std::vector<std::string> idle;
        for (const std::string& a : fishPlayAnimations(f)) {
            if (a.size() >= 4 && a.compare(a.size() - 4, 4, "idle") == 0) idle.push_back(a);
        }
        specs.push_back({"spines/fish/" + familyFolder(f) + "_idle/skeleton.json",
                         fishAtlas,
                         fishSkinNames(f),
                         idle,
                         {},
                         {}});
    }
    return specs;
}

} // namespace

const std::vector<FishSkin>& fishSkins()
{
    static const std::vector<FishSkin> skins = [] {
        std::vector<FishSkin> out;
        for (int i = 0; i < kFishSkinCount; ++i)
            out.push_back({i, kSkinNames[i], groupOfSkin(i)});
        return out;
    }();
    return skins;
}

Family familyOfGroup(int group)
{
    // Several groups can feed one family: Retro collects 3, 7 and 9, while Parody, Special and
    // History have two each. A group outside 0 to 13 falls back to Basic.
    static constexpr std::array<Family, 14> kFamilyOfGroup = {
        Family::Basic,  Family::Snap,    Family::Job,     Family::Retro,   Family::Etc,
        Family::Parody, Family::Special, Family::Retro,   Family::History, Family::Retro,
        Family::Parody, Family::Special, Family::History, Family::GoldFish};
    return group >= 0 && group < 14 ? kFamilyOfGroup[group] : Family::Basic;
}

std::string familyFolder(Family family)
{
    switch (family) {
    case Family::Basic: return "basic";
    case Family::Etc: return "etc";
    case Family::History: return "history";
    case Family::Job: return "job";
    case Family::Parody: return "parody";
    case Family::Retro: return "retro";
    case Family::Snap: return "snap";
    case Family::Special: return "special";
    case Family::GoldFish: return "GoldFish";
    }
    return "basic";
}

// The pointers lead into the static catalogue, so they outlive the returned vector; the skins come
// in index order.
std::vector<const FishSkin*> skinsOfFamily(Family family)
{
    std::vector<const FishSkin*> out;
    for (const FishSkin& s : fishSkins()) {
        if (familyOfGroup(s.group) == family) out.push_back(&s);
    }
    return out;
}

const std::array<std::string, 23>& palettePrefixes()
{
    static const std::array<std::string, 23> prefixes = {
        "R_",          "B_",          "Y_",          "EG_",      "P_",       "YG_",
        "Deepsea01_",  "Deepsea02_",  "Deepsea03_",  "Ghost01_", "Ghost02_", "Ghost03_",
        "goldfish01_", "goldfish02_", "goldfish03_", "Black_",   "S-Gray_",  "Y-Gray_",
        "Brown_",      "D-Blue_",     "D-Green_",    "Y-Khaki_", "D-Khaki_"};
    return prefixes;
}

int paletteEntry(int skin, int variant)
{
    // Neither index is checked: skin must be a valid catalogue index and variant must lie in 0 to
    // 2. The entry found here in turn indexes palettePrefixes, so it must be below 23.
    return gillwick::kSkinLooks[skin].palette[variant];
}

std::string variantPrefix(int skin, int variant)
{
    return palettePrefixes()[paletteEntry(skin, variant)];
}

bool isSpecialSkin(int skin)
{
    int g = fishSkins()[skin].group;
    return g == 6 || g == 11 || g == 13;
}

std::array<std::string, kVariantCount> specialVariantSkins(int skin)
{
    const std::string& n = fishSkins()[skin].name;
    if (n == "special_01") return {n + "_Deepsea01", n + "_Deepsea02", n + "_Deepsea03"};
    if (n == "special_02") return {n + "_Ghost01", n + "_Ghost02", n + "_Ghost03"};
    if (n == "special_03") return {n + "_Red", n + "_Blue", n + "_Yellow"};
    if (n == "Goldfish") return {"Goldfish_01", "Goldfish_02", "Goldfish_03"};
    // An ordinary skin keeps its one skeleton skin for all three variants, since its colour is
    // chosen by the animation prefix.
    return {n, n, n};
}

const std::array<std::string, 8>& fishAnimationSuffixes()
{
    static const std::array<std::string, 8> suffixes = {"start", "crash", "die1",  "die2",
                                                        "eat",   "idle",  "jump1", "jump2"};
    return suffixes;
}

const std::vector<SkeletonSpec>& skeletonSpecs()
{
    static const std::vector<SkeletonSpec> specs = buildSpecs();
    return specs;
}

// Compares the whole path exactly, including case and spaces, and returns null for a file that is
// not listed.
const SkeletonSpec* findSkeletonSpec(const std::string& file)
{
    for (const SkeletonSpec& s : skeletonSpecs()) {
        if (s.file == file) return &s;
    }
    return nullptr;
}

} // namespace assetgen

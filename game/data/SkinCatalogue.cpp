/*
 * Holds the constant tables that describe the skins and turns a skin index, often with a variant
 * number, into the names and paths needed to show and play that skin. Indices arrive as plain ints
 * and are range-checked before they reach a table. A variant changes a skin's look in one of two
 * ways, and isSpecialSkin() decides which: another skeleton skin, or a palette prefix on the
 * animation name. The tables refer to each other by position, so reordering one means updating
 * those that index it. Nothing here changes at run time, so the calls need no order.
 */
#include "game/data/SkinCatalogue.h"

#include "game/data/SharedTables.h"

#include <cstdio>

namespace gillwick {

namespace {

// A row's position is its skin index, so rows must keep the group order and counts of
// kZovuvuTypeSizes; moving one would also change which skin a stored unlock bit means. Names are
// not in numeric order: retro_10 is skin 43 and retro_03 is skin 53. Reading a row: etc_02, skin
// 30, has music "clock", jump set 2 (slapstick), no boost voice, voice set 5 (pig) and draw tier
// 2.
constexpr std::array<SkinInfo, kSkinTableSize> kSkins = {{
    {"basic_01", kZovuvuBasic, "clock", 0, -1, -1, 0},
    {"snapback_01", kZovuvuSnap, "clock", 1, -1, -1, 3},
    {"snapback_02", kZovuvuSnap, "clock", 1, -1, -1, 3},
    {"snapback_03", kZovuvuSnap, "clock", 1, -1, -1, 2},
    {"snapback_04", kZovuvuSnap, "clock", 1, -1, -1, 2},
    {"snapback_05", kZovuvuSnap, "clock", 1, -1, -1, 3},
    {"snapback_06", kZovuvuSnap, "clock", 1, -1, -1, 3},
    {"snapback_07", kZovuvuSnap, "clock", 1, -1, -1, 2},
    {"snapback_08", kZovuvuSnap, "clock", 1, -1, -1, 2},
    {"snapback_09", kZovuvuSnap, "clock", 1, -1, -1, 2},
    {"snapback_10", kZovuvuSnap, "clock", 1, -1, -1, 3},
    {"job_01", kZovuvuJob, "clockwisemarch", 0, 0, 0, 1},
    {"job_02", kZovuvuJob, "clock", 0, -1, -1, 2},
    {"job_03", kZovuvuJob, "clock", 0, -1, -1, 2},
    {"job_04", kZovuvuJob, "clockwisemarch", 0, -1, 1, 1},
    {"job_05", kZovuvuJob, "clock", 0, 1, 2, 2},
    {"job_06", kZovuvuJob, "clockwisemarch", 0, 0, 8, 1},
    {"job_07", kZovuvuJob, "clock", 0, -1, -1, 2},
    {"job_08", kZovuvuJob, "clock", 0, -1, -1, 2},
    {"job_09", kZovuvuJob, "clock", 0, -1, -1, 2},
    {"job_10", kZovuvuJob, "clock", 0, 0, 8, 2},
    {"retro_01", kZovuvuRetro, "clock", 0, -1, -1, 2},
    {"retro_02", kZovuvuRetro, "clockwisemarch", 0, -1, 3, 1},
    {"retro_04", kZovuvuRetro, "clock", 0, 0, 0, 2},
    {"retro_05", kZovuvuRetro, "clockwisemarch", 0, 0, 8, 1},
    {"retro_06", kZovuvuRetro, "clock", 0, 2, 4, 1},
    {"retro_07", kZovuvuRetro, "clockwisemarch", 0, 1, 2, 1},
    {"retro_08", kZovuvuRetro, "clockwisemarch", 0, -1, -1, 1},
    {"retro_09", kZovuvuRetro, "80s", 0, -1, -1, 2},
    {"etc_01", kZovuvuEtc, "clock", 2, -1, -1, 2},
    {"etc_02", kZovuvuEtc, "clock", 2, -1, 5, 2},
    {"etc_03", kZovuvuEtc, "clock", 2, -1, -1, 2},
    {"etc_04", kZovuvuEtc, "clock", 2, -1, -1, 2},
    {"etc_05", kZovuvuEtc, "clock", 2, -1, -1, 3},
    {"etc_06", kZovuvuEtc, "clock", 0, -1, 6, 1},
    {"etc_07", kZovuvuEtc, "clock", 2, -1, -1, 2},
    {"parody_01", kZovuvuParody, "clock", 2, -1, -1, 2},
    {"parody_02", kZovuvuParody, "clock", 0, -1, -1, 2},
    {"parody_03", kZovuvuParody, "clock", 0, -1, -1, 2},
    {"parody_05", kZovuvuParody, "clock", 0, 1, 2, 1},
    {"parody_07", kZovuvuParody, "clock", 0, -1, -1, 1},
    {"parody_08", kZovuvuParody, "clock", 2, -1, -1, 1},
    {"special_02", kZovuvuSpecial, "clock", 3, -1, -1, 1},
    {"retro_10", kZovuvuRetroLate, "indian_01", 0, 6, 15, 1},
    {"history_02", kZovuvuHistory, "clockwisemarch", 0, -1, 12, 2},
    {"history_03", kZovuvuHistory, "BanjoWind", 0, 5, 11, 2},
    {"history_04", kZovuvuHistory, "80s", 0, 0, 0, 2},
    {"history_05", kZovuvuHistory, "korean", 0, -1, 13, 2},
    {"history_06", kZovuvuHistory, "MiddleAge", 0, -1, 12, 1},
    {"history_07", kZovuvuHistory, "nonla", 0, -1, -1, 2},
    {"history_08", kZovuvuHistory, "korean", 0, -1, 14, 1},
    {"history_09", kZovuvuHistory, "QuestionMark", 0, -1, -1, 2},
    {"history_10", kZovuvuHistory, "80s", 0, 1, 2, 2},
    {"retro_03", kZovuvuHiddenRetro, "clock", 0, -1, 7, 0},
    {"parody_04", kZovuvuHiddenParody, "clock", 0, -1, 7, 0},
    {"parody_06", kZovuvuHiddenParody, "clock", 0, -1, -1, 0},
    {"parody_09", kZovuvuHiddenParody, "clockwisemarch", 0, -1, -1, 0},
    {"parody_10", kZovuvuHiddenParody, "clock", 0, 3, 9, 0},
    {"special_01", kZovuvuHiddenSpecial, "clock", 4, -1, -1, 0},
    {"special_03", kZovuvuHiddenSpecial, "clockwisemarch", 0, -1, -1, 0},
    {"history_01", kZovuvuHiddenHistory, "korean", 0, 4, 10, 0},
    {"Goldfish", kZovuvuGoldFish, "goldenfish", 5, -1, -1, 0},
}};

// Indexed by the palette numbers in kSkinLooks, so the order is fixed: entry 0 is "R_" and entry 9
// is "Ghost01_".
constexpr std::array<const char*, kPaletteColorCount> kPalettePrefixes = {
    "R_",          "B_",          "Y_",          "EG_",      "P_",       "YG_",
    "Deepsea01_",  "Deepsea02_",  "Deepsea03_",  "Ghost01_", "Ghost02_", "Ghost03_",
    "goldfish01_", "goldfish02_", "goldfish03_", "Black_",   "S-Gray_",  "Y-Gray_",
    "Brown_",      "D-Blue_",     "D-Green_",    "Y-Khaki_", "D-Khaki_",
};

// The skeleton skins of one special skin, placed so that variant 0..2 is the array index.
struct SpecialSkins {
    const char* skin;
    std::array<const char*, kVariantCount> variants;
};
// Each `skin` must match a name in kSkins exactly. A special skin without a row here would get its
// plain name for every variant, because skeletonSkinName() falls back to it.
constexpr std::array<SpecialSkins, 4> kSpecialSkinVariants = {{
    {"special_01", {"special_01_Deepsea01", "special_01_Deepsea02", "special_01_Deepsea03"}},
    {"special_02", {"special_02_Ghost01", "special_02_Ghost02", "special_02_Ghost03"}},
    {"special_03", {"special_03_Red", "special_03_Blue", "special_03_Yellow"}},
    {"Goldfish", {"Goldfish_01", "Goldfish_02", "Goldfish_03"}},
}};

// Rows stand in FamilyIndex order; a new family needs its enumerator at the same position.
constexpr std::array<SkeletonFamily, 9> kFamilies = {{
    {"basic", "spines/fish/basic/skeleton.json", "spines/fish/basic_idle/skeleton.json"},
    {"etc", "spines/fish/etc/skeleton.json", "spines/fish/etc_idle/skeleton.json"},
    {"history", "spines/fish/history/skeleton.json", "spines/fish/history_idle/skeleton.json"},
    {"job", "spines/fish/job/skeleton.json", "spines/fish/job_idle/skeleton.json"},
    {"parody", "spines/fish/parody/skeleton.json", "spines/fish/parody_idle/skeleton.json"},
    {"retro", "spines/fish/retro/skeleton.json", "spines/fish/retro_idle/skeleton.json"},
    {"snap", "spines/fish/snap/skeleton.json", "spines/fish/snap_idle/skeleton.json"},
    {"special", "spines/fish/special/skeleton.json", "spines/fish/special_idle/skeleton.json"},
    {"GoldFish", "spines/fish/GoldFish/skeleton.json", "spines/fish/GoldFish_idle/skeleton.json"},
}};
enum FamilyIndex { kBasic, kEtc, kHistory, kJob, kParody, kRetro, kSnap, kSpecial, kGoldFish };

// One entry per ZovuvuType, in that enum's order. Groups can share a family: types 3, 7 and 9 all
// lead to the retro skeletons.
constexpr std::array<int, kZovuvuTypeCount> kFamilyOfType = {
    kBasic, kSnap,    kJob,   kRetro,  kEtc,     kParody,  kSpecial,
    kRetro, kHistory, kRetro, kParody, kSpecial, kHistory, kGoldFish,
};

// The digits in each name are the file numbers it lists. SoundSet holds a span, which refers to
// the array without copying it, so these must live as long as the sets do.
constexpr int kV123[] = {1, 2, 3};
constexpr int kV1234[] = {1, 2, 3, 4};
constexpr int kV1[] = {1};
constexpr int kV3[] = {3};
constexpr int kV4[] = {4};
constexpr int kV5[] = {5};
constexpr int kV45[] = {4, 5};
constexpr int kV12[] = {1, 2};
constexpr int kV2367[] = {2, 3, 6, 7};
constexpr int kV126[] = {1, 2, 6};

// The jumpSet column of kSkins is a position in this table, so append new sets at the end.
constexpr SoundSet kJumpSets[] = {
    {"default", kV123}, {"hiphop", kV1234}, {"slapstick", kV1234},
    {"ghost", kV123},   {"deepsea", kV123}, {"goldenfish", kV123},
};
constexpr SoundSet kBoostVoices[] = {
    {"man", kV1},         {"woman", kV5}, {"pirate", kV45}, {"albert", kV5},
    {"koreancrown", kV5}, {"ninja", kV3}, {"indian", kV4},
};
// Names repeat on purpose of the index: "man" is both set 0 (files 2, 3, 6, 7) and set 8 (files 4,
// 5), so a set must be identified by its number and not by its name.
constexpr SoundSet kVoiceSets[] = {
    {"man", kV2367},   {"war", kV123},        {"woman", kV1234},       {"horse", kV123},
    {"pirate", kV123}, {"pig", kV123},        {"sleep", kV12},         {"magic", kV123},
    {"man", kV45},     {"albert", kV1234},    {"koreancrown", kV1234}, {"ninja", kV123},
    {"pirate", kV126}, {"lumberjack", kV123}, {"seonbi", kV1234},      {"indian", kV1234},
};

// `variantNumber` is a number out of set.variants, not a position in it: the second variant of
// voice set 0 is 3, which gives "voice_man_03.ogg". It is not checked against the set.
std::string soundFile(const char* folderAndPrefix, const SoundSet& set, int variantNumber)
{
    char number[16];
    // Pads to two digits, as in the file names; the buffer has room for any 32-bit int.
    std::snprintf(number, sizeof number, "%02d", variantNumber);
    return std::string(folderAndPrefix) + set.name + "_" + number + ".ogg";
}

bool validVariant(int variant)
{
    return variant >= 0 && variant < kVariantCount;
}

} // namespace

ZovuvuType zovuvuTypeOfSkin(int skin)
{
    if (skin < 0) return kZovuvuBasic;
    int sum = 0;
    for (int type = 0; type < kZovuvuTypeCount; ++type) {
        // Running total of the group sizes, which is also the index of the first skin after this
        // group.
        sum += kZovuvuTypeSizes[type];
        // The first group whose total exceeds the skin owns it. For skin 43 the totals run 1, 11,
        // 21, 29, 36, 42, 43, 44, so the search stops at type 7.
        if (sum >= skin + 1) return static_cast<ZovuvuType>(type);
    }
    return kZovuvuBasic;
}

const SkeletonFamily& skeletonFamilyOfType(ZovuvuType type)
{
    // An enum parameter can carry any int through a cast, so the range is checked before indexing;
    // anything outside gets the basic family.
    int index = (type >= 0 && type < kZovuvuTypeCount) ? kFamilyOfType[type] : kBasic;
    return kFamilies[index];
}

std::span<const SkeletonFamily> skeletonFamilies()
{
    return kFamilies;
}

std::span<const SoundSet> jumpSets()
{
    return kJumpSets;
}
std::span<const SoundSet> boostVoices()
{
    return kBoostVoices;
}
std::span<const SoundSet> voiceSets()
{
    return kVoiceSets;
}

const SkinInfo* skinInfo(int skin)
{
    // The pointer leads into the constant table, so it stays valid for the whole run and callers
    // must not free it.
    return (skin >= 0 && skin < kSkinTableSize) ? &kSkins[skin] : nullptr;
}

const char* palettePrefix(int paletteEntry)
{
    // Gives an empty string instead of null, so callers can join the result to other text
    // unchecked.
    return (paletteEntry >= 0 && paletteEntry < kPaletteColorCount) ? kPalettePrefixes[paletteEntry] : "";
}

bool isSpecialSkin(int skin)
{
    const SkinInfo* info = skinInfo(skin);
    if (!info) return false;
    // Must agree with kSpecialSkinVariants: a group added here needs rows there too, or its
    // variants will all look up the same skeleton skin.
    return info->type == kZovuvuSpecial || info->type == kZovuvuHiddenSpecial ||
           info->type == kZovuvuGoldFish;
}

const char* paletteVariantPrefix(int skin, int variant)
{
    // Both checks come before the table access, since `skin` and `variant` index kSkinLooks
    // directly.
    if (!skinInfo(skin) || !validVariant(variant)) return "";
    return palettePrefix(kSkinLooks[skin].palette[variant]);
}

const char* variantPrefix(int skin, int variant)
{
    return isSpecialSkin(skin) ? "" : paletteVariantPrefix(skin, variant);
}

std::string skeletonSkinName(int skin, int variant)
{
    const SkinInfo* info = skinInfo(skin);
    if (!info) return {};
    // With a variant outside 0..2 a special skin skips the search and keeps its plain name.
    if (isSpecialSkin(skin) && validVariant(variant)) {
        for (const auto& special : kSpecialSkinVariants) {
            // Compares the characters, not the pointers. Skin 42 is "special_02", so variant 1
            // gives "special_02_Ghost02".
            if (std::string_view(special.skin) == info->name) return special.variants[variant];
        }
    }
    return info->name;
}

std::string animationName(int skin, int variant, const std::string& animation)
{
    // For an ordinary skin whose palette entry is 0, "idle" becomes "R_idle"; with an empty prefix
    // the name passes through unchanged.
    return variantPrefix(skin, variant) + animation;
}

std::string musicFileOfSkin(int skin)
{
    const SkinInfo* info = skinInfo(skin);
    // An index without a skin gets the music of skin 0, so the result is a complete path in either
    // case.
    return std::string("soundsAndroid/music/music_") + (info ? info->music : kSkins[0].music) + ".ogg";
}

std::string jumpSoundFile(const SoundSet& set, int variantNumber)
{
    return soundFile("soundsAndroid/jump/jump_", set, variantNumber);
}

std::string voiceSoundFile(const SoundSet& set, int variantNumber)
{
    return soundFile("soundsAndroid/voice/voice_", set, variantNumber);
}

} // namespace gillwick

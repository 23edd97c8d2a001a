// The fish skins: which group (and so which skeleton) draws each one, its colour variants, its music
// and voices, and its tier in the vending-machine draw. Constant data and pure lookups.
//
// A skin index is 0..74; 0..61 are real skins, 62..74 exist only as bits of the record and have no
// entry here. Every lookup taking a skin index accepts any int and answers a harmless default for
// indices without a skin.
#pragma once

#include <array>
#include <span>
#include <string>

namespace gillwick {

inline constexpr int kSkinTableSize = 62;
inline constexpr int kSkinIndexCount = 75; // bits of the three unlocked-skin words
inline constexpr int kGoldenFishSkin = 61;
inline constexpr int kFirstHiddenSkin = 53;
inline constexpr int kHiddenSkinCount = 8;
inline constexpr int kLastDrawableSkin = 52;
inline constexpr int kDrawPrice = 100; // coins a draw at the vending machine costs

// Skin groups; the skins are numbered group after group.
enum ZovuvuType : int {
    kZovuvuBasic = 0,
    kZovuvuSnap = 1,
    kZovuvuJob = 2,
    kZovuvuRetro = 3,
    kZovuvuEtc = 4,
    kZovuvuParody = 5,
    kZovuvuSpecial = 6,
    kZovuvuRetroLate = 7,
    kZovuvuHistory = 8,
    kZovuvuHiddenRetro = 9,
    kZovuvuHiddenParody = 10,
    kZovuvuHiddenSpecial = 11,
    kZovuvuHiddenHistory = 12,
    kZovuvuGoldFish = 13,
};
inline constexpr int kZovuvuTypeCount = 14;
inline constexpr std::array<int, kZovuvuTypeCount> kZovuvuTypeSizes = {1, 10, 10, 8, 7, 6, 1,
                                                                       1, 9,  1,  4, 2, 1, 1};

// The group of a skin by the group sizes; an index past the last group (or below 0) gives group 0.
ZovuvuType zovuvuTypeOfSkin(int skin);

// Skeleton families: the play skeleton and the idle skeleton of the collection screens.
struct SkeletonFamily {
    const char* name;
    const char* playSkeleton;
    const char* idleSkeleton;
};
inline constexpr const char* kFishAtlas = "spines/fish/skeleton.atlas.txt";
inline constexpr const char* kRandomIdleSkeleton = "spines/fish/random_idle/skeleton.json";
const SkeletonFamily& skeletonFamilyOfType(ZovuvuType type);
std::span<const SkeletonFamily> skeletonFamilies();

// One of the named file sets a sound is picked from: a name and the variant numbers it comes in.
struct SoundSet {
    const char* name;
    std::span<const int> variants;
};
// Jump sounds, boost voices and voice sets, by number; `none` is -1.
std::span<const SoundSet> jumpSets();
std::span<const SoundSet> boostVoices();
std::span<const SoundSet> voiceSets();

struct SkinInfo {
    const char* name; // skeleton skin and string-table key of the display name
    ZovuvuType type;
    const char* music;
    int jumpSet;    // index into jumpSets()
    int boostVoice; // index into boostVoices(), -1 for none
    int voiceSet;   // index into voiceSets(), -1 for none
    int drawTier;   // 1..3, 0 when the skin is never drawn
};

// The table entry, or null when the index has no skin.
const SkinInfo* skinInfo(int skin);

// Palette entry `v` of a skin names its animation prefix ("R_", "Ghost01_", ...).
inline constexpr int kVariantCount = 3;
const char* palettePrefix(int paletteEntry);
// The animation-name prefix of variant 0..2 of a skin; "" for a special skin (its animations keep
// their plain names) or an index without a skin.
const char* variantPrefix(int skin, int variant);
// The prefix of the skin's palette entry, even for special skins (the table's prefix column).
const char* paletteVariantPrefix(int skin, int variant);
// Groups 6, 11 and 13 change the skeleton skin per variant instead of prefixing animations.
bool isSpecialSkin(int skin);
// The skeleton skin to set for variant 0..2.
std::string skeletonSkinName(int skin, int variant);
// The animation to play for `animation` ("idle", "jump", ...) in variant 0..2.
std::string animationName(int skin, int variant, const std::string& animation);

// "soundsAndroid/music/music_<music>.ogg"
std::string musicFileOfSkin(int skin);
// The file of variant number `variantNumber` of a set: "soundsAndroid/jump/jump_<name>_<NN>.ogg" for
// jump sets, "soundsAndroid/voice/voice_<name>_<NN>.ogg" for boost voices and voice sets.
std::string jumpSoundFile(const SoundSet& set, int variantNumber);
std::string voiceSoundFile(const SoundSet& set, int variantNumber);

} // namespace gillwick

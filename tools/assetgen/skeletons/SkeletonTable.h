// What the game asks of its skeletons: the skin catalogue as the skeletons see it (skin names,
// groups, colour variants) and the list of skeleton files with the skins, animations and events
// each must have. The generator builds from it and the manifest test checks the files against it.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

inline constexpr int kFishSkinCount = 62;
inline constexpr int kVariantCount = 3;

// Fish skeleton families, each with a play and an idle skeleton.
enum class Family { Basic, Etc, History, Job, Parody, Retro, Snap, Special, GoldFish };

inline constexpr std::array<Family, 9> kFamilies = {Family::Basic, Family::Etc,     Family::History,
                                                    Family::Job,   Family::Parody,  Family::Retro,
                                                    Family::Snap,  Family::Special, Family::GoldFish};

struct FishSkin {
    int index = 0;
    std::string name;
    int group = 0; // ZovuvuType
};

const std::vector<FishSkin>& fishSkins();
Family familyOfGroup(int group);
std::string familyFolder(Family family); // "basic", ..., "GoldFish"
std::vector<const FishSkin*> skinsOfFamily(Family family);

// The animation-name prefix of each palette entry ("R_", "B_", ...).
const std::array<std::string, 23>& palettePrefixes();
int paletteEntry(int skin, int variant);
std::string variantPrefix(int skin, int variant);

// Groups 6, 11 and 13 change the skeleton skin per variant and keep plain animation names.
bool isSpecialSkin(int skin);
std::array<std::string, kVariantCount> specialVariantSkins(int skin);

// The fish animations' suffixes, in AnimationType order 1..8.
const std::array<std::string, 8>& fishAnimationSuffixes();

struct SkeletonSpec {
    std::string file;  // below the asset root
    std::string atlas; // below the asset root
    std::vector<std::string> skins;
    std::vector<std::string> animations;
    std::vector<std::string> events;
    std::vector<std::pair<std::string, std::string>> animationEvents; // (animation, event) it sends
};

// Every skeleton file of the game, in the skeleton cache's order.
const std::vector<SkeletonSpec>& skeletonSpecs();
const SkeletonSpec* findSkeletonSpec(const std::string& file);

} // namespace assetgen

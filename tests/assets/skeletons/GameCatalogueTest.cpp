// The skeletons against the game's own skin catalogue: every skeleton skin and animation name the
// game computes for a skin, in each colour variant, exists in the file the game loads for it.
#include "game/data/SkinCatalogue.h"

#include "support/GameBinary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using nlohmann::json;

// Collects the skin and animation names of a skeleton JSON file into two sets, then looks up in
// them what the catalogue functions compute. Each test walks the skins from 0 to kSkinTableSize -
// 1 or checks one fixed entry, and gets its sets through names(), which parses a file on first
// request and keeps the result. Only the presence of names is tested here, not what the animations
// contain.
struct Names {
    std::set<std::string> skins, animations;
};

class GameCatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        root_ = testing_support::gameAssets();
        ASSERT_TRUE(std::filesystem::is_directory(root_)) << "no generated assets at " << root_;
    }

    // Returns the names of one file, given by its path below the asset root. A file that cannot be
    // read or parsed yields two empty sets, which are cached too, so the fault appears as "lacks"
    // messages in the caller.
    const Names& names(const std::string& file)
    {
        auto it = cache_.find(file);
        if (it != cache_.end()) return it->second;
        Names n;
        std::ifstream in(root_ / file, std::ios::binary);
        // The last argument turns exceptions off, so bad or empty input gives a discarded value to
        // test for.
        json doc = json::parse(in, nullptr, false);
        if (!doc.is_discarded()) {
            for (const json& s : doc.value("skins", json::array()))
                n.skins.insert(s.value("name", ""));
            // Kept in a named variable because items() refers to the object it is called on, and a
            // temporary would be gone before the loop runs.
            const json animations = doc.value("animations", json::object());
            for (const auto& a : animations.items())
                n.animations.insert(a.key());
        }
        // References into a std::map survive later insertions, so a caller can hold the result of
        // one call while making another.
        return cache_[file] = n;
    }

    std::filesystem::path root_;
    // gtest builds a new fixture for each test, so the cache lasts for one test only.
    std::map<std::string, Names> cache_;
};

TEST_F(GameCatalogueTest, EverySkinVariantHasItsSkinAndAnimations)
{
    const char* suffixes[] = {"start", "crash", "die1", "die2", "eat", "idle", "jump1", "jump2"};
    for (int skin = 0; skin < gillwick::kSkinTableSize; ++skin) {
        // The type of the skin selects the family, and the family names two files: one for play
        // and one for idling.
        const gillwick::SkeletonFamily& family =
            gillwick::skeletonFamilyOfType(gillwick::zovuvuTypeOfSkin(skin));
        const Names& play = names(family.playSkeleton);
        const Names& idle = names(family.idleSkeleton);
        for (int v = 0; v < gillwick::kVariantCount; ++v) {
            SCOPED_TRACE("skin " + std::to_string(skin) + " variant " + std::to_string(v));
            std::string skinName = gillwick::skeletonSkinName(skin, v);
            EXPECT_TRUE(play.skins.count(skinName)) << family.playSkeleton << " lacks skin " << skinName;
            EXPECT_TRUE(idle.skins.count(skinName)) << family.idleSkeleton << " lacks skin " << skinName;
            for (const char* s : suffixes) {
                std::string anim = gillwick::animationName(skin, v, s);
                EXPECT_TRUE(play.animations.count(anim)) << family.playSkeleton << " lacks " << anim;
            }
        }
        // Outside the variant loop: the idle file must have the skin of every variant, but its
        // idle animation is asked for with variant 0 only.
        std::string idleAnim = gillwick::animationName(skin, 0, "idle");
        EXPECT_TRUE(idle.animations.count(idleAnim)) << family.idleSkeleton << " lacks " << idleAnim;
    }
}

TEST_F(GameCatalogueTest, TheCapsuleHasEveryPaletteColourOfEverySkin)
{
    const Names& capsule = names("spines/play/colorball_boost/skeleton.json");
    for (int skin = 0; skin < gillwick::kSkinTableSize; ++skin) {
        for (int v = 0; v < gillwick::kVariantCount; ++v) {
            // The prefix is joined directly to "idle" or "die", so it has to carry its own
            // separator.
            std::string prefix = gillwick::paletteVariantPrefix(skin, v);
            EXPECT_TRUE(capsule.animations.count(prefix + "idle")) << prefix << "idle";
            EXPECT_TRUE(capsule.animations.count(prefix + "die")) << prefix << "die";
        }
    }
}

TEST_F(GameCatalogueTest, TheRandomEntryHasItsSkinAndAnimation)
{
    const Names& random = names(gillwick::kRandomIdleSkeleton);
    EXPECT_TRUE(random.skins.count("basic_01"));
    EXPECT_TRUE(random.animations.count("R_idle"));
}

} // namespace

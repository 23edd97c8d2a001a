/*
 * Checks the lookups that turn a skin number into its group, draw tier, skeleton, animation and
 * sound names. Expected values stand in small case tables, and loops over the whole skin table
 * check that the lookups agree with each other and with the shared palette. Numbers outside the
 * table are tried as well, because the lookups answer them in different ways.
 */
#include "game/data/SkinCatalogue.h"

#include "game/data/SharedTables.h"

#include <gtest/gtest.h>

#include <set>

namespace gillwick {
namespace {

TEST(SkinCatalogue, GroupsFollowFromTheGroupSizes)
{
    // The cases sit mostly at the edges of the groups: 10 is still kZovuvuSnap and 11 is already
    // kZovuvuJob, so a wrong group size shows up as a shifted edge.
    const struct {
        int skin;
        ZovuvuType type;
    } cases[] = {{0, kZovuvuBasic},          {1, kZovuvuSnap},           {10, kZovuvuSnap},
                 {11, kZovuvuJob},           {28, kZovuvuRetro},         {29, kZovuvuEtc},
                 {41, kZovuvuParody},        {42, kZovuvuSpecial},       {43, kZovuvuRetroLate},
                 {52, kZovuvuHistory},       {53, kZovuvuHiddenRetro},   {57, kZovuvuHiddenParody},
                 {59, kZovuvuHiddenSpecial}, {60, kZovuvuHiddenHistory}, {61, kZovuvuGoldFish},
                 {62, kZovuvuBasic},         {-1, kZovuvuBasic},         {500, kZovuvuBasic}};
    for (const auto& c : cases)
        EXPECT_EQ(zovuvuTypeOfSkin(c.skin), c.type) << c.skin;
    for (int skin = 0; skin < kSkinTableSize; ++skin) {
        EXPECT_EQ(skinInfo(skin)->type, zovuvuTypeOfSkin(skin)) << "table and group rule agree for " << skin;
    }
    // Outside the table the group rule still answers kZovuvuBasic, but skinInfo gives null, so a
    // caller must check the pointer before using it.
    EXPECT_EQ(skinInfo(62), nullptr);
    EXPECT_EQ(skinInfo(-1), nullptr);
}

TEST(SkinCatalogue, DrawTiersHoldSixteenThirtyAndSix)
{
    // One counter for each tier from 0 to 3. Tier 0 marks skins that cannot be drawn. The three
    // sizes below add up to 16 + 30 + 6 = 52, the number of drawable skins, which start at 1.
    std::array<int, 4> tiers{};
    for (int skin = 0; skin < kSkinTableSize; ++skin) {
        const int tier = skinInfo(skin)->drawTier;
        ++tiers[static_cast<std::size_t>(tier)];
        const bool drawable = skin >= 1 && skin <= kLastDrawableSkin;
        EXPECT_EQ(tier != 0, drawable) << skin;
    }
    EXPECT_EQ(tiers[1], 16);
    EXPECT_EQ(tiers[2], 30);
    EXPECT_EQ(tiers[3], 6);
}

TEST(SkinCatalogue, SkeletonsAndVariants)
{
    // Variants count from 0, so variant 1 of skin 42 is Ghost02. In the special and goldfish
    // families the variant shows in the skeleton skin and the animation stays plain "idle"; in the
    // others it shows as an animation prefix such as "Y_".
    const struct {
        int skin;
        const char* playSkeleton;
        const char* skeletonSkin1;
        const char* idleInVariant2;
    } cases[] = {
        {0, "spines/fish/basic/skeleton.json", "basic_01", "Y_idle"},
        {43, "spines/fish/retro/skeleton.json", "retro_10", "S-Gray_idle"},
        {53, "spines/fish/retro/skeleton.json", "retro_03", "P_idle"},
        {48, "spines/fish/history/skeleton.json", "history_06", "D-Blue_idle"},
        {42, "spines/fish/special/skeleton.json", "special_02_Ghost02", "idle"},
        {58, "spines/fish/special/skeleton.json", "special_01_Deepsea02", "idle"},
        {59, "spines/fish/special/skeleton.json", "special_03_Blue", "idle"},
        {61, "spines/fish/GoldFish/skeleton.json", "Goldfish_02", "idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        EXPECT_STREQ(skeletonFamilyOfType(zovuvuTypeOfSkin(c.skin)).playSkeleton, c.playSkeleton);
        EXPECT_EQ(skeletonSkinName(c.skin, 1), c.skeletonSkin1);
        EXPECT_EQ(animationName(c.skin, 2, "idle"), c.idleInVariant2);
    }
    EXPECT_STREQ(paletteVariantPrefix(42, 0), "Ghost01_");
    EXPECT_STREQ(paletteVariantPrefix(61, 2), "goldfish03_");
    // Variant 3 is one past the last palette slot and skin 70 is outside the table; both give an
    // empty string, not null.
    EXPECT_STREQ(variantPrefix(5, 3), "");
    EXPECT_STREQ(variantPrefix(70, 0), "");
    EXPECT_EQ(skeletonSkinName(70, 0), "");
    EXPECT_STREQ(skeletonFamilyOfType(kZovuvuHiddenHistory).idleSkeleton,
                 "spines/fish/history_idle/skeleton.json");

    // Every skin's three variants name palette entries the shared tables know.
    std::set<std::string> names;
    for (int skin = 0; skin < kSkinTableSize; ++skin) {
        names.insert(skinInfo(skin)->name);
        for (int v = 0; v < kVariantCount; ++v) {
            // Checked first because two empty prefixes would also pass the comparison that
            // follows.
            EXPECT_STRNE(paletteVariantPrefix(skin, v), "") << skin;
            EXPECT_EQ(std::string(paletteVariantPrefix(skin, v)), palettePrefix(kSkinLooks[skin].palette[v]));
        }
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kSkinTableSize)) << "skin names are unique";
}

TEST(SkinCatalogue, SoundFilesOfASkin)
{
    EXPECT_EQ(musicFileOfSkin(43), "soundsAndroid/music/music_indian_01.ogg");
    EXPECT_EQ(musicFileOfSkin(61), "soundsAndroid/music/music_goldenfish.ogg");
    // A skin outside the table falls back to the clock music.
    EXPECT_EQ(musicFileOfSkin(99), "soundsAndroid/music/music_clock.ogg");

    const SkinInfo* ninja = skinInfo(45);
    // An assert, not an expect, because the value is used as an index on the next line.
    ASSERT_EQ(ninja->boostVoice, 5);
    const SoundSet& boost = boostVoices()[static_cast<std::size_t>(ninja->boostVoice)];
    EXPECT_EQ(voiceSoundFile(boost, boost.variants[0]), "soundsAndroid/voice/voice_ninja_03.ogg");
    const SoundSet& jump = jumpSets()[static_cast<std::size_t>(skinInfo(1)->jumpSet)];
    EXPECT_EQ(jumpSoundFile(jump, jump.variants.back()), "soundsAndroid/jump/jump_hiphop_04.ogg");

    EXPECT_EQ(jumpSets().size(), 6u);
    EXPECT_EQ(boostVoices().size(), 7u);
    EXPECT_EQ(voiceSets().size(), 16u);
    for (int skin = 0; skin < kSkinTableSize; ++skin) {
        const SkinInfo* s = skinInfo(skin);
        // The cast turns a negative jumpSet into a huge number, which fails here. The two checks
        // below compare as int, so they accept a negative boostVoice or voiceSet.
        EXPECT_LT(static_cast<std::size_t>(s->jumpSet), jumpSets().size());
        EXPECT_LT(s->boostVoice, static_cast<int>(boostVoices().size()));
        EXPECT_LT(s->voiceSet, static_cast<int>(voiceSets().size()));
    }
    EXPECT_STREQ(voiceSets()[12].name, "pirate");
    EXPECT_EQ(voiceSets()[12].variants.back(), 6);
}

} // namespace
} // namespace gillwick

// The constant tables that give the game its look and sound: the palette every skin takes its three
// colours from, the backdrop and clock-mark colours, the achievement icons' colours and offsets, the
// per-skin indices into them, and the file of every fixed sound effect. Constant data; nothing
// changes them. It lives beside the player data, below every folder that reads it.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <array>

namespace gillwick {

using engine::Color3B;

// These counts size the arrays below. One initialiser too many stops the build, but one too few
// compiles and leaves a default entry at the end, so change a count and its rows together.
inline constexpr int kPaletteColorCount = 23;
// SkinLook::backdrop runs from 0 to 15.
inline constexpr int kBackdropColorCount = 16;
// SkinLook::clockScheme runs from 0 to 24.
inline constexpr int kClockSchemeCount = 25;
// Sizes both the colour and the offset table, which are parallel: entry 9 of each belongs to the
// same achievement, with the frame tint {255, 255, 255} and the picture shift {20, 85}. Add or
// move entries in both at once.
inline constexpr int kAchievementCount = 31;
// skinColor takes skins 0 to 61 only. The unlock bits of a saved record use a wider numbering,
// since SaveFormat.cpp places some skins at 65 to 71, so an index taken from there needs a range
// check before it is used on these tables.
inline constexpr int kSkinCount = 62;

// Skins refer to these colours by position, so inserting or reordering rows recolours every skin
// that names a later index; append instead. For example skinColor(4, 1) reads palette entry 3 from
// skin 4's {0, 3, 2} and returns {3, 191, 165}.
inline constexpr std::array<Color3B, kPaletteColorCount> kPaletteColors = {{
    {255, 60, 33},
    {7, 100, 255},
    {255, 181, 2},
    {3, 191, 165},
    {255, 112, 138},
    {183, 236, 61},
    {142, 254, 215},
    {245, 131, 255},
    {10, 26, 54},
    {219, 219, 219},
    {0, 0, 0},
    {32, 107, 120},
    {255, 228, 71},
    {239, 165, 40},
    {208, 214, 216},
    {34, 34, 34},
    {217, 217, 217},
    {72, 72, 72},
    {83, 33, 11},
    {22, 38, 82},
    {44, 74, 4},
    {219, 195, 113},
    {170, 154, 129},
}};

// A backdrop colour with the opacities of the two scrolling backdrop sprites, as stored; users
// truncate them to whole numbers (25.5 gives 25).
struct BackdropColor {
    // Opacity is kept apart from the colour because the two backdrop sprites share one colour but
    // may differ in how strongly they show it.
    Color3B color;
    float topOpacity;
    // Equal to the top opacity except in entry 9, where the top has 25.5 and the bottom 76.5,
    // truncated by users to 25 and 76.
    float bottomOpacity;
};

// The position is the number that SkinLook::backdrop holds, so a row put in the middle shifts the
// backdrop of each skin that names a later one.
inline constexpr std::array<BackdropColor, kBackdropColorCount> kBackdropColors = {{
    {{11, 24, 47}, 25.5f, 25.5f},
    {{255, 255, 255}, 255.0f, 255.0f},
    {{81, 3, 3}, 153.0f, 153.0f},
    {{253, 186, 25}, 153.0f, 153.0f},
    {{148, 25, 253}, 153.0f, 153.0f},
    {{3, 191, 165}, 153.0f, 153.0f},
    {{255, 112, 138}, 153.0f, 153.0f},
    {{200, 200, 200}, 153.0f, 153.0f},
    {{7, 100, 255}, 86.7f, 86.7f},
    {{0, 0, 0}, 25.5f, 76.5f},
    {{76, 95, 45}, 86.7f, 86.7f},
    {{51, 158, 230}, 86.7f, 86.7f},
    {{197, 221, 44}, 153.0f, 153.0f},
    {{81, 49, 9}, 86.7f, 86.7f},
    {{171, 184, 28}, 86.7f, 86.7f},
    {{52, 48, 44}, 25.5f, 25.5f},
}};

// Colours 0 and 1 colour the tick marks; colours 2, 0 and 1 the three layers of the quadrant arcs.
using ClockScheme = std::array<Color3B, 3>;

// Picked by SkinLook::clockScheme. Skin 4 names scheme 8, so its tick marks use {255, 255, 255}
// and {7, 100, 255}, and its arc layers, taken in the order 2, 0, 1, are {7, 100, 255}, {255, 255,
// 255} and {7, 100, 255}. Each row needs a brace for the std::array and another for the plain
// array inside it, before those of the colours.
inline constexpr std::array<ClockScheme, kClockSchemeCount> kClockSchemes = {{
    {{{151, 58, 186}, {115, 37, 191}, {198, 96, 205}}},
    {{{73, 208, 228}, {38, 103, 127}, {141, 151, 255}}},
    {{{210, 12, 11}, {155, 10, 9}, {250, 64, 63}}},
    {{{62, 198, 123}, {27, 119, 68}, {115, 248, 175}}},
    {{{255, 170, 36}, {169, 95, 15}, {255, 209, 84}}},
    {{{255, 255, 255}, {11, 23, 45}, {255, 255, 255}}},
    {{{253, 186, 25}, {11, 23, 45}, {255, 231, 70}}},
    {{{255, 255, 255}, {200, 200, 200}, {255, 255, 255}}},
    {{{255, 255, 255}, {7, 100, 255}, {7, 100, 255}}},
    {{{13, 13, 13}, {34, 34, 34}, {253, 186, 2}}},
    {{{112, 255, 205}, {10, 26, 54}, {255, 255, 255}}},
    {{{155, 149, 102}, {35, 39, 31}, {241, 228, 176}}},
    {{{232, 211, 179}, {197, 179, 148}, {255, 242, 221}}},
    {{{254, 223, 10}, {254, 247, 45}, {255, 255, 255}}},
    {{{243, 158, 2}, {255, 205, 52}, {0, 0, 0}}},
    {{{1, 1, 1}, {143, 20, 1}, {255, 181, 2}}},
    {{{44, 25, 4}, {60, 34, 3}, {255, 181, 2}}},
    {{{1, 1, 1}, {26, 26, 26}, {168, 16, 16}}},
    {{{1, 1, 1}, {39, 39, 39}, {27, 227, 135}}},
    {{{54, 35, 11}, {83, 54, 18}, {44, 74, 4}}},
    {{{117, 117, 117}, {169, 169, 169}, {207, 23, 23}}},
    {{{35, 58, 4}, {44, 74, 4}, {171, 184, 72}}},
    {{{46, 50, 53}, {68, 71, 76}, {171, 171, 171}}},
    {{{54, 38, 26}, {71, 48, 30}, {1, 1, 1}}},
    {{{13, 73, 171}, {15, 83, 224}, {207, 23, 23}}},
}};

// Tints the frame of an achievement's poster box.
inline constexpr std::array<Color3B, kAchievementCount> kAchievementColors = {{
    {239, 165, 40},
    {255, 1, 2},
    {22, 126, 251},
    {12, 19, 37},
    {12, 19, 37},
    {12, 19, 37},
    {12, 19, 37},
    {184, 236, 62},
    {22, 126, 251},
    {255, 255, 255},
    {255, 255, 255},
    {255, 255, 255},
    {239, 165, 40},
    {255, 1, 2},
    {22, 126, 251},
    {255, 1, 2},
    {239, 165, 40},
    {22, 126, 251},
    {255, 168, 24},
    {0, 14, 36},
    {255, 180, 58},
    {12, 19, 37},
    {61, 41, 74},
    {255, 255, 255},
    {239, 165, 40},
    {255, 112, 138},
    {77, 0, 32},
    {14, 28, 62},
    {255, 255, 255},
    {255, 255, 255},
    {255, 255, 255},
}};

// Shifts the poster picture inside its box, in layout units.
inline constexpr std::array<engine::Vec2, kAchievementCount> kAchievementOffsets = {{
    {0, -20},
    {0, -20},
    {0, -20},
    {0, -20},
    {0, -20},
    {0, -20},
    {2, -2},
    {0, 0},
    {0, 0},
    {20, 85},
    {0, 32},
    {0, 0},
    {25, 0},
    {25, 0},
    {25, 0},
    {-10, 5},
    {-10, 5},
    {-10, 5},
    {0, -5},
    {0, 2},
    {0, -2},
    {0, 0},
    {3, 0},
    {0, 0},
    {0, 0},
    {5, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
}};

// Per skin: backdrop colour entry, the three palette entries (colours 0, 1, 2), clock scheme.
struct SkinLook {
    // Index into kBackdropColors; one entry brings both the colour and the two opacities.
    int backdrop;
    // Indices into kPaletteColors, not colours. Their order matters, because skinColor's `which`
    // selects the slot: {0, 3, 2} and {0, 2, 3} hold the same colours but swap colours 1 and 2.
    std::array<int, 3> palette;
    // Index into kClockSchemes, independent of the palette: skins with the same three colours can
    // have different clock marks.
    int clockScheme;
};

// The position is the skin number. Skin 42, {9, {9, 10, 11}, 7}, gets backdrop entry 9, the
// colours {219, 219, 219}, {0, 0, 0} and {32, 107, 120}, and clock scheme 7. Nothing checks the
// indices at run time, so each must stay inside its table; reading past the end is undefined
// behaviour.
inline constexpr std::array<SkinLook, kSkinCount> kSkinLooks = {{
    {0, {0, 1, 2}, 0},
    {0, {0, 1, 2}, 0},
    {0, {0, 3, 2}, 0},
    {0, {0, 3, 2}, 0},
    {11, {0, 3, 2}, 8},
    {9, {0, 3, 2}, 7},
    {0, {0, 3, 2}, 12},
    {0, {0, 2, 3}, 3},
    {10, {0, 3, 2}, 11},
    {12, {0, 3, 2}, 0},
    {12, {0, 3, 2}, 3},
    {0, {0, 1, 2}, 1},
    {0, {0, 1, 2}, 0},
    {0, {0, 1, 2}, 1},
    {10, {0, 3, 2}, 11},
    {7, {0, 3, 4}, 2},
    {0, {0, 1, 2}, 2},
    {0, {0, 3, 4}, 3},
    {0, {0, 1, 2}, 1},
    {3, {0, 3, 2}, 3},
    {3, {0, 3, 2}, 3},
    {0, {0, 1, 2}, 0},
    {0, {0, 3, 2}, 4},
    {0, {0, 3, 2}, 5},
    {0, {0, 5, 2}, 3},
    {9, {0, 3, 2}, 3},
    {0, {0, 3, 4}, 0},
    {0, {0, 3, 2}, 0},
    {0, {0, 2, 3}, 3},
    {5, {0, 3, 4}, 3},
    {6, {0, 3, 4}, 3},
    {3, {0, 3, 2}, 6},
    {4, {0, 3, 4}, 7},
    {7, {0, 2, 5}, 3},
    {0, {0, 4, 3}, 0},
    {4, {0, 4, 3}, 5},
    {0, {0, 3, 2}, 5},
    {8, {0, 3, 1}, 5},
    {8, {0, 3, 1}, 8},
    {7, {0, 3, 2}, 9},
    {0, {0, 1, 2}, 9},
    {7, {0, 3, 2}, 5},
    {9, {9, 10, 11}, 7},
    {3, {0, 15, 16}, 14},
    {13, {0, 2, 18}, 16},
    {9, {0, 17, 15}, 17},
    {9, {0, 19, 3}, 18},
    {10, {0, 20, 2}, 19},
    {7, {0, 16, 19}, 20},
    {14, {0, 21, 20}, 21},
    {7, {0, 16, 3}, 22},
    {15, {0, 22, 17}, 23},
    {5, {0, 2, 3}, 24},
    {4, {0, 3, 4}, 0},
    {0, {0, 1, 2}, 0},
    {0, {0, 3, 2}, 5},
    {0, {0, 3, 2}, 9},
    {5, {0, 3, 2}, 9},
    {9, {6, 7, 8}, 10},
    {0, {0, 1, 2}, 0},
    {7, {0, 2, 17}, 15},
    {9, {12, 13, 14}, 13},
}};

// The skin's colour `which` (0, 1 or 2).
constexpr Color3B skinColor(int skin, int which) { return kPaletteColors[kSkinLooks[skin].palette[which]]; }

// The fixed sound effects, played by number through the sound manager (10 is the button click).
enum SoundEffect : int {
    // Each value is the position of the effect's path in kSoundEffectFiles. The compiler does not
    // tie the two lists together, so a new effect needs its number here and its path at the same
    // place there.
    kSoundBackgroundWater = 0,
    kSoundGameStart = 1,
    kSoundZovuvu = 2,
    // The numbered variants are consecutive: landings 3 to 5, spike crashes 31 to 33, coins 34 to
    // 37. Keep each run unbroken, so that a first number plus an offset stays within its group.
    kSoundLanding1 = 3,
    kSoundLanding2 = 4,
    kSoundLanding3 = 5,
    kSoundCrash = 6,
    kSoundCapsule = 7,
    kSoundGone = 8,
    kSoundGameOver = 9,
    kSoundButton = 10,
    kSoundButtonNotWork = 11,
    kSoundDrawStart = 12,
    kSoundDrawZoomIn = 13,
    kSoundDrawBallOpen = 14,
    kSoundScroll = 15,
    kSoundFanfareNew = 16,
    kSoundFanfareNormal = 17,
    kSoundGiftIdle1 = 18,
    kSoundGiftIdle2 = 19,
    kSoundGiftIdle3 = 20,
    kSoundGiftTap = 21,
    kSoundGiftOpen = 22,
    kSoundCoinRainingShort = 23,
    kSoundCoinRainingNormal = 24,
    kSoundCoinRaining = 25,
    kSoundEatBoostFever = 26,
    kSoundEatBoostCoin = 27,
    kSoundEatBoostSlow = 28,
    kSoundEatBoostScore = 29,
    kSoundEatBoostShield = 30,
    kSoundSpikeCrash1 = 31,
    kSoundSpikeCrash2 = 32,
    kSoundSpikeCrash3 = 33,
    kSoundGetCoin1 = 34,
    kSoundGetCoin2 = 35,
    kSoundGetCoin3 = 36,
    kSoundGetCoin4 = 37,
    kSoundShieldCrash = 38,
    kSoundScoreReset = 39,
    kSoundDeathHatLeather = 40,
    kSoundDeathHatIron = 41,
    kSoundBestScore = 42,
    kSoundButtonAppear = 43,
    kSoundGoldenFishGetCoin = 44,
};
// One more than the last effect, 44 + 1. Raising it without adding a path leaves a null pointer at
// the end of the file table.
inline constexpr int kSoundEffectCount = 45;

// The file of each effect; only the golden fish's coin lies in "sounds/".
inline constexpr std::array<const char*, kSoundEffectCount> kSoundEffectFiles = {
    "soundsAndroid/Background_water.ogg",
    "soundsAndroid/gameStart.ogg",
    "soundsAndroid/zovuvu.ogg",
    "soundsAndroid/landing1.ogg",
    "soundsAndroid/landing2.ogg",
    "soundsAndroid/landing3.ogg",
    "soundsAndroid/crash.ogg",
    "soundsAndroid/capsule.ogg",
    "soundsAndroid/gone.ogg",
    "soundsAndroid/gameOver.ogg",
    "soundsAndroid/button.ogg",
    "soundsAndroid/button_notwork.ogg",
    "soundsAndroid/draw_start.ogg",
    "soundsAndroid/draw_zoomin.ogg",
    "soundsAndroid/draw_ballopen.ogg",
    "soundsAndroid/scroll.ogg",
    "soundsAndroid/Fanfare_new.ogg",
    "soundsAndroid/Fanfare_normal.ogg",
    "soundsAndroid/gift_idle_01.ogg",
    "soundsAndroid/gift_idle_02.ogg",
    "soundsAndroid/gift_idle_03.ogg",
    "soundsAndroid/gift_tap.ogg",
    "soundsAndroid/gift_open.ogg",
    "soundsAndroid/coin_raining_short.ogg",
    "soundsAndroid/coin_raining_normal.ogg",
    "soundsAndroid/coin_raining.ogg",
    "soundsAndroid/eat_boost_fever.ogg",
    "soundsAndroid/eat_boost_coin.ogg",
    "soundsAndroid/eat_boost_slow.ogg",
    "soundsAndroid/eat_boost_score.ogg",
    "soundsAndroid/eat_boost_shiled.ogg",
    "soundsAndroid/spike_crash_01.ogg",
    "soundsAndroid/spike_crash_02.ogg",
    "soundsAndroid/spike_crash_03.ogg",
    "soundsAndroid/get_coin_01.ogg",
    "soundsAndroid/get_coin_02.ogg",
    "soundsAndroid/get_coin_03.ogg",
    "soundsAndroid/get_coin_04.ogg",
    "soundsAndroid/shiled_crash.ogg",
    "soundsAndroid/score_reset.ogg",
    "soundsAndroid/death_hat_leather.ogg",
    "soundsAndroid/death_hat_iron.ogg",
    "soundsAndroid/best_score.ogg",
    "soundsAndroid/button_appear.ogg",
    "sounds/goldenfish_getcoin.ogg",
};

} // namespace gillwick

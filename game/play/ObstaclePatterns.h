// The trap patterns placed at each lap line and the rules that turn a lap number into a layout:
// the level, the base angle, the doubled slots and the coin slots. The play scene plans a lap with
// planLapPattern() and hands the plan to ObstacleLayer::placePattern().
#pragma once

#include <array>

namespace gillwick {

inline constexpr int kMaxPatternSlots = 9;

// Offsets in degrees, clockwise from the first trap of the pattern.
struct TrapPattern {
    int slotCount;
    std::array<float, kMaxPatternSlots> offsets;
};

inline constexpr std::array<TrapPattern, 14> kTrapPatterns = {{
    {6, {0, 50, 100, 170, 220, 270}},
    {7, {0, 40, 80, 120, 180, 220, 260}},
    {8, {0, 35, 70, 105, 155, 190, 225, 275}},
    {9, {0, 30, 60, 110, 140, 170, 220, 250, 280}},
    {7, {0, 45, 90, 135, 180, 225, 270}},
    {6, {0, 30, 65, 125, 160, 190}},
    {8, {0, 30, 60, 120, 150, 180, 240, 270}},
    {7, {0, 50, 95, 135, 170, 200, 225}},
    {8, {0, 25, 55, 90, 130, 175, 225, 275}},
    {8, {0, 35, 70, 105, 165, 195, 225, 255}},
    {9, {0, 30, 60, 90, 120, 150, 180, 210, 240}},
    {8, {0, 30, 60, 110, 140, 170, 220, 250}},
    {9, {0, 30, 60, 100, 130, 160, 200, 230, 260}},
    {9, {0, 25, 55, 90, 130, 175, 215, 250, 280}},
}};

inline constexpr int kLapsPerLevel = 15;
inline constexpr int kMaxLevel = 5;
// The first trap of a pattern stands 45° (plus 2° a level) past the lap line: 405° in mathematical degrees.
inline constexpr float kPatternBaseAngle = 405;
inline constexpr float kBaseAngleStepPerLevel = 2;
inline constexpr int kMaxDoubledSlots = 4;
inline constexpr int kDoublingChancePerLevel = 20; // percent
inline constexpr int kCoinLapChance = 15;          // percent
inline constexpr int kMaxRandomCoinSlots = 3;
// The two traps (or coins) of a doubled slot stand this far either side of the slot's angle.
inline constexpr float kDoubledSlotHalfGap = 2.5f;

// The difficulty level of a lap: lap ÷ 15, never above 5 (never below 0).
int obstacleLevelForLap(int lap);
// The mathematical angle in degrees of a pattern's first slot at a level.
inline constexpr float patternBaseAngle(int level)
{
    return kPatternBaseAngle - kBaseAngleStepPerLevel * static_cast<float>(level);
}
// The pattern placed at lap line `lap` (1 or more): the table cycles every 14 laps from lap 1.
const TrapPattern& trapPatternForLap(int lap);

// The three traps a run starts with, in mathematical degrees.
std::array<float, 3> firstTrapAngles(int lap);

struct PatternSlot {
    float angle; // mathematical degrees
    bool doubled;
    bool coin; // chosen as a coin slot by the random coin lap
};

struct LapPlan {
    int level = 0;
    int slotCount = 0;
    std::array<PatternSlot, kMaxPatternSlots> slots{};
};

// Plans the pattern of lap line `lap`, drawing from the game's generator in the order the ring
// always has: the coin lap (skipped under the coin booster, which turns every slot into a coin
// through ObstacleLayer::makeObstaclesToCoin instead), then one draw per slot for doubling.
LapPlan planLapPattern(int lap, bool coinBooster);

} // namespace gillwick

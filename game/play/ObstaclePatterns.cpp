/*
 * Turns a lap number into a layout: the level sets the base angle and the doubling odds, the
 * pattern table gives the slots, and the game's shared generator picks coins and doubles.
 */
#include "game/play/ObstaclePatterns.h"

#include "engine/base/Random48.h"

#include <algorithm>

namespace gillwick {

int obstacleLevelForLap(int lap)
{
    return std::clamp(lap / kLapsPerLevel, 0, kMaxLevel);
}

const TrapPattern& trapPatternForLap(int lap)
{
    const int count = static_cast<int>(kTrapPatterns.size());
    // Lap 1 gives row 0 and lap 15 row 0 again; lap 0 gives -1, lifted to 13.
    int k = (lap - 1) % count;
    if (k < 0) k += count;
    return kTrapPatterns[static_cast<std::size_t>(k)];
}

std::array<float, 3> firstTrapAngles(int lap)
{
    return {270.0f, 200.0f, static_cast<float>(25 - lap) + 100.0f};
}

LapPlan planLapPattern(int lap, bool coinBooster)
{
    engine::Random48& random = engine::Random48::getInstance();
    LapPlan plan;
    plan.level = obstacleLevelForLap(lap);
    const TrapPattern& pattern = trapPatternForLap(lap);
    plan.slotCount = pattern.slotCount;

    if (!coinBooster && random.nextBelow(100) < kCoinLapChance) {
        // Draws may land on the same slot, so this is the most coins, not the exact number.
        const int coinSlots = random.nextBelow(kMaxRandomCoinSlots) + 1;
        for (int i = 0; i < coinSlots; ++i)
            plan.slots[static_cast<std::size_t>(random.nextBelow(plan.slotCount))].coin = true;
    }

    const float base = patternBaseAngle(plan.level);
    const int maxDoubled = std::min(plan.level, kMaxDoubledSlots);
    int doubled = 0;
    for (int j = 0; j < plan.slotCount; ++j) {
        PatternSlot& slot = plan.slots[static_cast<std::size_t>(j)];
        slot.angle = base - pattern.offsets[static_cast<std::size_t>(j)];
        // Drawn even when no more doubling is allowed, so the number of draws here depends only on
        // the slot count.
        const long r = random.next();
        if (doubled < maxDoubled && r % 100 < plan.level * kDoublingChancePerLevel) {
            slot.doubled = true;
            ++doubled;
        }
    }
    return plan;
}

} // namespace gillwick

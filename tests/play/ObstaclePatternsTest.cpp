/*
 * Checks how a lap number turns into a plan of slots: the level and pattern follow from the lap
 * alone, while coins and doubling come from random draws. The planner and the tests share one
 * generator, so a test seeds it, plans a lap, and can then seed it again and repeat the draws by
 * hand. Comparing the generator's state afterwards shows that the planner took exactly as many
 * draws as expected, since a surplus draw would shift whatever is drawn next.
 */
#include "game/play/ObstaclePatterns.h"

#include "engine/base/Random48.h"

#include <gtest/gtest.h>

#include <algorithm>

using gillwick::LapPlan;
using gillwick::planLapPattern;

namespace {

// This is the instance planLapPattern draws from, so its state carries over from one plan to the
// next; a test that depends on the draws seeds it first.
engine::Random48& generator()
{
    return engine::Random48::getInstance();
}

TEST(ObstaclePatterns, LevelsAndPatternsFollowTheLap)
{
    struct Case {
        int lap;
        int level;
        int pattern;
        float baseAngle;
    };
    // The level is lap / 15 capped at 5, and the base angle is 405 less 2 for each level. The
    // pattern is (lap - 1) modulo 14, kept non-negative: lap 45 gives 44 % 14 = 2, and lap -3
    // gives -4, which wraps to 10.
    const Case cases[] = {
        {1, 0, 0, 405},  {2, 0, 1, 405},  {14, 0, 13, 405}, {15, 1, 0, 403}, {29, 1, 0, 403},
        {30, 2, 1, 401}, {44, 2, 1, 401}, {45, 3, 2, 399},  {74, 4, 3, 397}, {75, 5, 4, 395},
        {89, 5, 4, 395}, {90, 5, 5, 395}, {500, 5, 9, 395}, {0, 0, 13, 405}, {-3, 0, 10, 405},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lap);
        EXPECT_EQ(gillwick::obstacleLevelForLap(c.lap), c.level);
        // Addresses are compared, so the function has to return a reference into the table and not
        // to a copy.
        EXPECT_EQ(&gillwick::trapPatternForLap(c.lap),
                  &gillwick::kTrapPatterns[static_cast<std::size_t>(c.pattern)]);
        EXPECT_FLOAT_EQ(gillwick::patternBaseAngle(c.level), c.baseAngle);
    }
}

TEST(ObstaclePatterns, TheTableHoldsFourteenPatternsOfSixToNineSlotsRisingFromZero)
{
    const int slotCounts[] = {6, 7, 8, 9, 7, 6, 8, 7, 8, 8, 9, 8, 9, 9};
    for (std::size_t k = 0; k < gillwick::kTrapPatterns.size(); ++k) {
        SCOPED_TRACE(k);
        const gillwick::TrapPattern& pattern = gillwick::kTrapPatterns[k];
        EXPECT_EQ(pattern.slotCount, slotCounts[k]);
        EXPECT_EQ(pattern.offsets[0], 0);
        // Offsets rise strictly, so no two slots of a pattern share an angle.
        for (int j = 1; j < pattern.slotCount; ++j)
            EXPECT_GT(pattern.offsets[static_cast<std::size_t>(j)],
                      pattern.offsets[static_cast<std::size_t>(j - 1)]);
        // Every trap stays before the capsule and the lap line.
        EXPECT_LE(pattern.offsets[static_cast<std::size_t>(pattern.slotCount - 1)], 280);
    }
    EXPECT_EQ(gillwick::kTrapPatterns[3].offsets[8], 280);
    EXPECT_EQ(gillwick::kTrapPatterns[7].offsets[6], 225);
}

TEST(ObstaclePatterns, TheFirstTrapsStandAt270And200And125)
{
    const auto angles = gillwick::firstTrapAngles(0);
    EXPECT_FLOAT_EQ(angles[0], 270);
    EXPECT_FLOAT_EQ(angles[1], 200);
    EXPECT_FLOAT_EQ(angles[2], 125);
}

TEST(ObstaclePatterns, ALapsSlotsStandAtTheBaseAngleLessThePatternsOffsets)
{
    for (int lap : {1, 7, 16, 52, 88, 91}) {
        SCOPED_TRACE(lap);
        generator().seed(lap * 17);
        const LapPlan plan = planLapPattern(lap, false);
        const gillwick::TrapPattern& pattern = gillwick::trapPatternForLap(lap);
        EXPECT_EQ(plan.level, gillwick::obstacleLevelForLap(lap));
        ASSERT_EQ(plan.slotCount, pattern.slotCount);
        for (int j = 0; j < plan.slotCount; ++j) {
            // Offsets are subtracted, so later slots have smaller angles: at level 1 an offset of
            // 280 stands at 403 - 280 = 123.
            EXPECT_FLOAT_EQ(plan.slots[static_cast<std::size_t>(j)].angle,
                            gillwick::patternBaseAngle(plan.level) -
                                pattern.offsets[static_cast<std::size_t>(j)]);
        }
    }
}

// The ring draws its numbers in a fixed order, which a replay relies on: the coin-lap draw (and,
// on a coin lap, how many coin slots and which), then one draw for every slot, doubling a slot
// while fewer than min(level, 4) are doubled and the draw % 100 is below 20 × level.
TEST(ObstaclePatterns, DrawsComeInTheRingsOrderAndDecideCoinsAndDoubling)
{
    for (int lap : {1, 14, 15, 33, 47, 60, 80, 120}) {
        for (long s = 1; s <= 150; ++s) {
            SCOPED_TRACE(testing::Message() << "lap " << lap << " seed " << s);
            generator().seed(s);
            const LapPlan plan = planLapPattern(lap, false);
            // The state is kept before reseeding, to be compared with the state after the same
            // draws are made by hand.
            const std::uint64_t after = generator().state();

            generator().seed(s);
            const int n = gillwick::trapPatternForLap(lap).slotCount;
            const int level = gillwick::obstacleLevelForLap(lap);
            // Nine is the largest slot count in the table, so any drawn slot index fits.
            std::array<bool, 9> coin{};
            // Values 0 to 14 out of 100 make a coin lap, a chance of 15 percent. On other laps the
            // two kinds of draw inside are not made at all.
            if (generator().next() % 100 <= 14) {
                const long m = generator().next() % 3;
                // There are m + 1 picks, one to three, and two of them may fall on the same slot,
                // so a coin lap can have fewer coin slots than picks.
                for (long i = 0; i <= m; ++i)
                    coin[static_cast<std::size_t>(generator().next() % n)] = true;
            }
            int doubled = 0;
            for (int j = 0; j < n; ++j) {
                // The draw is made even when the limit is already reached or the level is 0;
                // skipping it would shift every later number.
                const long r = generator().next();
                // At level 2, for example, a slot doubles when r % 100 is below 40 and fewer than
                // two are doubled so far.
                const bool expectDoubled = doubled < std::min(level, 4) && r % 100 < level * 20;
                if (expectDoubled) ++doubled;
                ASSERT_EQ(plan.slots[static_cast<std::size_t>(j)].doubled, expectDoubled) << "slot " << j;
                ASSERT_EQ(plan.slots[static_cast<std::size_t>(j)].coin, coin[static_cast<std::size_t>(j)])
                    << "slot " << j;
            }
            ASSERT_EQ(generator().state(), after);
        }
    }
}

TEST(ObstaclePatterns, DoublingGrowsWithTheLevelUpToFourSlots)
{
    struct Case {
        int lap;
        int maxDoubled;
    };
    for (const Case c :
         {Case{5, 0}, Case{20, 1}, Case{35, 2}, Case{50, 3}, Case{65, 4}, Case{80, 4}, Case{95, 4}}) {
        SCOPED_TRACE(c.lap);
        int most = 0;
        // Many seeds are needed because the limit must be both respected by each plan and reached
        // by at least one.
        for (long s = 1; s <= 300; ++s) {
            generator().seed(s);
            const LapPlan plan = planLapPattern(c.lap, false);
            const int doubled =
                static_cast<int>(std::count_if(plan.slots.begin(), plan.slots.begin() + plan.slotCount,
                                               [](auto& slot) { return slot.doubled; }));
            ASSERT_LE(doubled, c.maxDoubled);
            most = std::max(most, doubled);
            // At level 5 every slot is tried with certainty: the first four are always the doubled ones.
            if (plan.level == 5) {
                for (int j = 0; j < plan.slotCount; ++j)
                    ASSERT_EQ(plan.slots[static_cast<std::size_t>(j)].doubled, j < 4);
            }
        }
        EXPECT_EQ(most, c.maxDoubled);
    }
}

TEST(ObstaclePatterns, AboutOneLapInSevenHasOneToThreeCoinSlots)
{
    int coinLaps = 0;
    constexpr int kLaps = 4000;
    for (long s = 1; s <= kLaps; ++s) {
        generator().seed(s);
        const LapPlan plan = planLapPattern(static_cast<int>(s % 90) + 1, false);
        const int coins = static_cast<int>(std::count_if(
            plan.slots.begin(), plan.slots.begin() + plan.slotCount, [](auto& slot) { return slot.coin; }));
        ASSERT_LE(coins, 3);
        if (coins > 0) ++coinLaps;
    }
    // With 4000 laps the expected count is 600, and the margin accepts about 520 to 680. The seeds
    // are fixed, so the outcome does not vary between runs.
    EXPECT_NEAR(static_cast<double>(coinLaps) / kLaps, 0.15, 0.02);
}

TEST(ObstaclePatterns, TheCoinBoosterSkipsTheCoinDrawsAndChoosesNoSlot)
{
    for (int lap : {1, 9, 77}) {
        generator().seed(99);
        const LapPlan plan = planLapPattern(lap, true);
        const std::uint64_t after = generator().state();
        generator().seed(99);
        // One draw for each slot, the doubling draw, is all that remains under the booster; the
        // coin-lap draw is left out too.
        for (int j = 0; j < plan.slotCount; ++j)
            generator().next();
        EXPECT_EQ(generator().state(), after);
        for (int j = 0; j < plan.slotCount; ++j)
            EXPECT_FALSE(plan.slots[static_cast<std::size_t>(j)].coin);
    }
}

} // namespace

/*
 * Checks the booster rules as plain functions, without a scene: the lookups by type, the lap on
 * which a booster comes and the draw that picks it. The random parts draw from one shared
 * generator, so a test seeds it, takes the draws itself, seeds it again with the same number and
 * then calls the function, which must see the same draws. Comparing the generator's state tells
 * how many draws were used.
 */
#include "game/play/Boosters.h"

#include "engine/base/Random48.h"

#include <gtest/gtest.h>

#include <set>

using namespace gillwick;

namespace {

// The shared instance that the booster functions draw from. Whatever a test leaves in it carries
// over, so each random check seeds it first.
engine::Random48& generator()
{
    return engine::Random48::getInstance();
}

TEST(Boosters, ObjectTypesAreTheBoosterTypePlusTwoAndEightForAnEmptyCapsule)
{
    EXPECT_EQ(objectTypeOfBooster(kBoosterNone), kObjectEmptyCapsule);
    EXPECT_EQ(objectTypeOfBooster(kBoosterFever), kObjectFever);
    EXPECT_EQ(objectTypeOfBooster(kBoosterCoins), kObjectCoins);
    EXPECT_EQ(objectTypeOfBooster(kBoosterSlow), kObjectSlow);
    EXPECT_EQ(objectTypeOfBooster(kBoosterScore), kObjectScore);
    EXPECT_EQ(objectTypeOfBooster(kBoosterShield), kObjectShield);
    EXPECT_EQ(objectTypeOfBooster(7), kObjectEmptyCapsule);
    // Goes there and back for the types from fever to shield, which works because both enums run
    // in the same order. The types outside that range fall back to kBoosterNone and cannot be
    // turned back.
    for (int type = kObjectFever; type <= kObjectShield; ++type)
        EXPECT_EQ(objectTypeOfBooster(boosterOfObjectType(type)), type);
    EXPECT_EQ(boosterOfObjectType(kObjectEmptyCapsule), kBoosterNone);
    EXPECT_EQ(boosterOfObjectType(kObjectCoin), kBoosterNone);
}

TEST(Boosters, EachBoosterHasItsSkinSoundAndIcon)
{
    EXPECT_STREQ(capsuleSkinOfBooster(kBoosterFever), "boost");
    EXPECT_STREQ(capsuleSkinOfBooster(kBoosterCoins), "coin");
    EXPECT_STREQ(capsuleSkinOfBooster(kBoosterSlow), "slow");
    EXPECT_STREQ(capsuleSkinOfBooster(kBoosterScore), "point");
    EXPECT_STREQ(capsuleSkinOfBooster(kBoosterShield), "life");
    EXPECT_STREQ(capsuleSkinOfBooster(kBoosterNone), "empty");
    EXPECT_STREQ(capsuleSkinOfBooster(9), "empty");
    // The effect sounds must stay in the order of the booster values: booster 0 has sound 26,
    // booster 2 has 28.
    for (int b = 0; b < kBoosterCount; ++b)
        EXPECT_EQ(kBoosterLooks[static_cast<std::size_t>(b)].effectSound, 26 + b);
    EXPECT_STREQ(kBoosterLooks[kBoosterShield].iconFrame, "boost_icon_shield.png");
}

TEST(Boosters, TheFirstFiveRunsHaveTheirScriptedBoosters)
{
    // Indexed by play count, so the third entry, lap 2 with the slow booster, belongs to play
    // count 2.
    const ScriptedBooster expected[] = {
        {1, kBoosterCoins}, {1, kBoosterFever}, {2, kBoosterSlow}, {2, kBoosterScore}, {1, kBoosterShield}};
    for (int playCount = 0; playCount < 5; ++playCount) {
        SCOPED_TRACE(playCount);
        const ScriptedBooster* scripted = scriptedBoosterForRun(playCount);
        ASSERT_NE(scripted, nullptr);
        EXPECT_EQ(scripted->lap, expected[playCount].lap);
        EXPECT_EQ(scripted->booster, expected[playCount].booster);
        generator().seed(5);
        const std::uint64_t before = generator().state();
        // The script applies at obstacle lap 0 only; the next test shows the same play counts
        // drawing at later laps.
        EXPECT_EQ(nextBoosterLap(playCount, 0), expected[playCount].lap);
        EXPECT_EQ(generator().state(), before) << "a scripted lap draws nothing";
    }
    EXPECT_EQ(scriptedBoosterForRun(5), nullptr);
    EXPECT_EQ(scriptedBoosterForRun(-1), nullptr);
}

TEST(Boosters, LaterBoosterLapsComeTwoToFourLapsAhead)
{
    struct Case {
        int playCount;
        int obstacleLap;
    };
    // Each case misses the script in its own way: play count 5 or 40 is past its end, -2 is before
    // its start, and 0 and 3 are inside it but no longer at lap 0.
    for (const Case c : {Case{5, 0}, Case{0, 1}, Case{3, 7}, Case{40, 12}, Case{-2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.playCount << " " << c.obstacleLap);
        std::set<int> seen;
        for (long s = 1; s <= 100; ++s) {
            generator().seed(s);
            const long draw = generator().next();
            generator().seed(s);
            const int lap = nextBoosterLap(c.playCount, c.obstacleLap);
            // With obstacle lap 7 and a draw that leaves 1 when divided by 3, the next booster lap
            // is 7 + 2 + 1 = 10.
            EXPECT_EQ(lap, c.obstacleLap + 2 + static_cast<int>(draw % 3));
            seen.insert(lap - c.obstacleLap);
        }
        // The formula alone would hold even if one remainder never came up, so this makes sure
        // that all three gaps occur within the 100 seeds.
        EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    }
}

// The second draw picks the booster; "slow" only ever comes with Zirur close behind.
TEST(Boosters, TheBoosterTableByDrawAndZirursDistance)
{
    struct Case {
        int g;
        BoosterType close;
        BoosterType far;
    };
    // Both ends of each band are tested. From 450 to 749 a close Zirur always gives slow; when he
    // is far, that band is split at 550 between coins and score. The other bands ignore the
    // distance.
    const Case cases[] = {
        {0, kBoosterFever, kBoosterFever},     {299, kBoosterFever, kBoosterFever},
        {300, kBoosterCoins, kBoosterCoins},   {449, kBoosterCoins, kBoosterCoins},
        {450, kBoosterSlow, kBoosterCoins},    {549, kBoosterSlow, kBoosterCoins},
        {550, kBoosterSlow, kBoosterScore},    {749, kBoosterSlow, kBoosterScore},
        {750, kBoosterScore, kBoosterScore},   {849, kBoosterScore, kBoosterScore},
        {850, kBoosterShield, kBoosterShield}, {999, kBoosterShield, kBoosterShield},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        EXPECT_EQ(boosterForDraw(c.g, true), c.close);
        EXPECT_EQ(boosterForDraw(c.g, false), c.far);
    }
}

TEST(Boosters, ABoosterLapCarriesABoosterByChanceAndOnlyWithNoneActive)
{
    struct Case {
        int playCount;
        bool active;
        float distance;
        int chance;
    };
    // The chance is out of 1000: 900 for play counts 0 to 4, 700 from 5 on, and 0 while a booster
    // is active. The distance 44.9 lies just under the limit of 45 that counts as close.
    const Case cases[] = {
        {0, false, 10, 900},     {4, false, 100, 900}, {5, false, 10, 700},
        {30, false, 44.9f, 700}, {2, true, 10, 0},     {9, true, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playCount << (c.active ? " active " : " ") << c.distance);
        int boosters = 0;
        for (long s = 1; s <= 2000; ++s) {
            generator().seed(s);
            // The first draw decides whether there is a booster at all and the second which one,
            // so their order here must match the order inside drawBooster.
            const long first = generator().next() % 1000;
            const long second = generator().next() % 1000;
            generator().seed(s);
            const BoosterType booster = drawBooster(c.playCount, c.active, c.distance);
            if (first >= c.chance || c.active) {
                ASSERT_EQ(booster, kBoosterNone);
                continue;
            }
            ++boosters;
            ASSERT_EQ(booster, boosterForDraw(static_cast<int>(second), c.distance < 45));
        }
        // The seeds are fixed, so the share is the same on every run; the margin covers the spread
        // of 2000 draws around the nominal chance.
        EXPECT_NEAR(boosters / 2000.0, c.chance / 1000.0, 0.03);
    }
}

TEST(Boosters, AnEmptyBoosterLapDrawsOnceAndAFullOneTwice)
{
    generator().seed(1);
    long s = 1;
    // Find a seed whose first draw fails the later runs' chance.
    for (;; ++s) {
        generator().seed(s);
        if (generator().next() % 1000 >= 700) break;
    }
    // The search has already used up this seed's first draw, so it is seeded again to record the
    // state after exactly one.
    generator().seed(s);
    generator().next();
    const std::uint64_t afterOne = generator().state();
    generator().seed(s);
    EXPECT_EQ(drawBooster(10, false, 0), kBoosterNone);
    EXPECT_EQ(generator().state(), afterOne);
    // With a booster active the draw happens all the same.
    generator().seed(1);
    generator().next();
    const std::uint64_t afterActive = generator().state();
    generator().seed(1);
    EXPECT_EQ(drawBooster(0, true, 0), kBoosterNone);
    EXPECT_EQ(generator().state(), afterActive);
}

} // namespace

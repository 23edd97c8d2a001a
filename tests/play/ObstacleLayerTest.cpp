/*
 * Builds rings of pooled traps and coins on the play scene and checks where they stand, how they
 * look and what they answer when the fish comes near. Slots are placed directly or from a lap
 * plan, and the pool is then read back by index. The cursor holds the index of the latest placed
 * obstacle: it starts at -1, moves on with each placement and returns to -1 on reinitObstacles, so
 * a new lap begins with clearing. Placement angles are plain cos and sin angles in degrees, while
 * track degrees are 90 minus that angle, with 360 added when the result is negative.
 */
#include "game/play/ObstacleLayer.h"

#include "PlayTestSupport.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/data/SharedTables.h"
#include "game/play/TrackGeometry.h"

#include <cmath>
#include <set>

using gillwick::Obstacle;
using gillwick::ObstacleLayer;

namespace {

// The ring derives both standing radii from this value: traps stand at 890 - 53 = 837 and coins at
// 890 - 83 = 807. Changing it means changing those numbers in the tests below.
constexpr float kOuterRadius = 890;

class ObstacleLayerTest : public playtest::PlayFixture {
protected:
    // The bare pointer stays good because the scene holds the layer, so it must not be used after
    // removeFromParent. Skin 0 gives traps without a glow; tests that look at a ring's glow pass
    // skin 42.
    ObstacleLayer* makeRing(int skin = 0)
    {
        auto layer = ObstacleLayer::create();
        layer->initObstaclesWithRadius(kOuterRadius, skin);
        scene->addChild(layer);
        return layer.get();
    }
    static std::string animationOf(const Obstacle* obstacle)
    {
        const auto* animation = obstacle->getSkeleton()->getCurrentAnimation();
        // With no current animation the result is "(none)", so a comparison fails with a readable
        // name instead of reading through null.
        return animation ? animation->name : "(none)";
    }
    // The placed obstacles in pool order.
    static std::vector<Obstacle*> placed(const ObstacleLayer* ring)
    {
        std::vector<Obstacle*> result;
        // The cursor is the last index filled, so the bound is inclusive and a fresh ring at -1
        // gives an empty list. After a wrap the cursor is small again and later entries would be
        // missed, so this suits rings with at most 20 placements since the last clearing.
        for (int i = 0; i <= ring->getCursor(); ++i) {
            if (ring->getObstacle(i)->isPlaced()) result.push_back(ring->getObstacle(i));
        }
        return result;
    }
};

TEST_F(ObstacleLayerTest, ThePoolHoldsTwentyHiddenTrapsRoundTheCircleFacingItsCentre)
{
    ObstacleLayer* ring = makeRing();
    EXPECT_FLOAT_EQ(ring->getTrapRadius(), 837);
    EXPECT_FLOAT_EQ(ring->getCoinRadius(), 807);
    ASSERT_EQ(ring->getPoolSize(), gillwick::kObstaclePoolSize);
    EXPECT_EQ(ring->getCursor(), -1);
    EXPECT_EQ(ring->getLastHit(), -1);
    EXPECT_EQ(ring->getCoinsToPlace(), 0);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const Obstacle* obstacle = ring->getObstacle(i);
        EXPECT_FALSE(obstacle->isVisible());
        EXPECT_FALSE(obstacle->isPlaced());
        EXPECT_EQ(obstacle->getKind(), gillwick::kObstacleTrap);
        // Twenty obstacles share the circle evenly, 360 / 20 = 18 degrees apart, starting on the x
        // axis.
        const float angle = 18.0f * static_cast<float>(i) * gillwick::kRadiansPerDegree;
        EXPECT_NEAR(obstacle->getPositionX(), std::cos(angle) * 837, 1e-3);
        EXPECT_NEAR(obstacle->getPositionY(), std::sin(angle) * 837, 1e-3);
        // Obstacle 0 is at 90 track degrees and obstacle 5 at 0; obstacle 6 gives 90 - 108 = -18,
        // which becomes 342.
        float expectedDegrees = 90.0f - 18.0f * static_cast<float>(i);
        if (expectedDegrees < 0) expectedDegrees += 360;
        EXPECT_FLOAT_EQ(obstacle->getTrackDegrees(), expectedDegrees);
        // Facing the centre: the rotation of the angle pointing back at the origin.
        EXPECT_NEAR(obstacle->getRotation(), 90.0f - (18.0f * static_cast<float>(i) - 180.0f), 1e-3);
        ASSERT_NE(obstacle->getSkeleton(), nullptr);
        EXPECT_EQ(animationOf(obstacle), "trap_idle");
    }
    // The indices just outside 0 to 19 on either side answer null rather than reading past the
    // pool.
    EXPECT_EQ(ring->getObstacle(20), nullptr);
    EXPECT_EQ(ring->getObstacle(-1), nullptr);
}

TEST_F(ObstacleLayerTest, TheFirstThreeTrapsStandAtTrackDegrees180And250And325)
{
    ObstacleLayer* ring = makeRing();
    for (float angle : gillwick::firstTrapAngles(0))
        ring->setObstacleAt(angle, 2, false, false);
    const std::vector<Obstacle*> traps = placed(ring);
    ASSERT_EQ(traps.size(), 3u);
    // The placement angles are 270, 200 and 125; the second, for example, becomes 90 - 200 + 360 =
    // 250.
    const float expected[] = {180, 250, 325};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(traps[i]->getTrackDegrees(), expected[i]);
        EXPECT_TRUE(traps[i]->isVisible());
        EXPECT_EQ(traps[i]->getKind(), gillwick::kObstacleTrap);
        EXPECT_NEAR(traps[i]->getPosition().length(), 837, 1e-3);
        // Colour base 2 wraps to the skin's colour 0.
        EXPECT_EQ(traps[i]->getColorIndex(), 0);
        EXPECT_EQ(traps[i]->getSkeleton()->getColor(), gillwick::skinColor(0, 0));
    }
}

TEST_F(ObstacleLayerTest, ASlotWearsTheColourAfterTheBackgroundsAndDoubledSlotsStandEitherSide)
{
    struct Case {
        int colorBase;
        int colorIndex;
    };
    // The colour index is one step on from the base, modulo three: base 1 gives 2 and base 2
    // returns to 0.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.colorBase);
        ObstacleLayer* ring = makeRing(5);
        ring->setObstacleAt(300, c.colorBase, true, false);
        const std::vector<Obstacle*> traps = placed(ring);
        ASSERT_EQ(traps.size(), 2u);
        // A doubled slot becomes two obstacles 2.5 degrees either side of its angle, the smaller
        // angle first: 300 gives 297.5 and 302.5, which are 152.5 and 147.5 track degrees.
        EXPECT_FLOAT_EQ(traps[0]->getTrackDegrees(), 90 - 297.5f + 360);
        EXPECT_FLOAT_EQ(traps[1]->getTrackDegrees(), 90 - 302.5f + 360);
        for (const Obstacle* trap : traps) {
            EXPECT_EQ(trap->getColorIndex(), c.colorIndex);
            EXPECT_EQ(trap->getSkeleton()->getColor(), gillwick::skinColor(5, c.colorIndex));
        }
        ring->removeFromParent();
    }
}

TEST_F(ObstacleLayerTest, TheCursorWrapsFromTheLastObstacleToTheFirstAndClearingStartsAgain)
{
    ObstacleLayer* ring = makeRing();
    // One call to _setObstacleAt uses one pool entry, without the doubling that setObstacleAt can
    // do, so twenty calls fill indices 0 to 19.
    for (int i = 0; i < 20; ++i)
        ring->_setObstacleAt(10.0f * static_cast<float>(i), 0, false);
    EXPECT_EQ(ring->getCursor(), 19);
    // The twenty-first placement takes obstacle 0 again although it is still placed, so a lap that
    // needed more than 20 obstacles would overwrite its own first ones.
    ring->_setObstacleAt(123, 0, false);
    EXPECT_EQ(ring->getCursor(), 0);
    EXPECT_FLOAT_EQ(ring->getObstacle(0)->getTrackDegrees(), 90 - 123 + 360);

    ring->reinitObstacles();
    EXPECT_EQ(ring->getCursor(), -1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(ring->getObstacle(i)->isVisible());
        EXPECT_FALSE(ring->getObstacle(i)->isPlaced());
    }
    // Clearing also resets the order of reuse: the next placement goes to index 0, not to index 1
    // where the wrapped cursor would have led.
    ring->_setObstacleAt(50, 0, false);
    EXPECT_EQ(ring->getCursor(), 0);
}

// Under the coin booster every slot of the lap is a coin, a doubled slot giving two, and the count
// of coins to place is used up exactly by the lap.
TEST_F(ObstacleLayerTest, UnderTheCoinBoosterEverySlotOfTheLapIsACoin)
{
    for (int lap : {1, 4, 31, 76, 95}) {
        SCOPED_TRACE(lap);
        // The plan draws random numbers, so a fixed seed for each lap keeps the doubled slots the
        // same from run to run.
        seed(lap);
        ObstacleLayer* ring = makeRing();
        const gillwick::LapPlan plan = gillwick::planLapPattern(lap, true);
        // The count has to be set before placePattern, which spends it while placing. It counts
        // slots and not coins, so a doubled slot costs one although it gives two coins.
        ring->makeObstaclesToCoin(plan.slotCount);
        ring->placePattern(plan, 0);
        int doubled = 0;
        for (int j = 0; j < plan.slotCount; ++j)
            doubled += plan.slots[static_cast<std::size_t>(j)].doubled ? 1 : 0;
        const std::vector<Obstacle*> coins = placed(ring);
        // A lap of nine slots with four of them doubled gives 9 + 4 = 13 coins, still within the
        // pool of 20.
        EXPECT_EQ(static_cast<int>(coins.size()), plan.slotCount + doubled);
        for (const Obstacle* coin : coins) {
            EXPECT_EQ(coin->getKind(), gillwick::kObstacleCoin);
            EXPECT_NEAR(coin->getPosition().length(), 807, 1e-3);
            EXPECT_EQ(animationOf(coin), "coin_idle");
            EXPECT_FLOAT_EQ(coin->getSkeleton()->getScale(), 0.9f);
            EXPECT_EQ(coin->getSkeleton()->getColor(), engine::Color3B::white());
        }
        EXPECT_EQ(ring->getCoinsToPlace(), 0);
        ring->removeFromParent();
    }
}

TEST_F(ObstacleLayerTest, ChosenCoinSlotsBecomeCoinsAndTheOthersStayTraps)
{
    ObstacleLayer* ring = makeRing();
    gillwick::LapPlan plan;
    plan.slotCount = 3;
    // The slot fields are angle, doubled and coin. The three slots give one trap, then two coins
    // from the doubled slot, then one coin, which makes the four obstacles checked below in slot
    // order.
    plan.slots[0] = {405, false, false};
    plan.slots[1] = {355, true, true};
    plan.slots[2] = {305, false, true};
    ring->placePattern(plan, 1);
    const std::vector<Obstacle*> all = placed(ring);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->getKind(), gillwick::kObstacleTrap);
    EXPECT_EQ(all[1]->getKind(), gillwick::kObstacleCoin);
    EXPECT_EQ(all[2]->getKind(), gillwick::kObstacleCoin);
    EXPECT_EQ(all[3]->getKind(), gillwick::kObstacleCoin);
    // The next lap's traps are traps again: the chosen coins leave no count behind.
    ring->reinitObstacles();
    ring->setObstacleAt(300, 1, false, false);
    EXPECT_EQ(placed(ring).front()->getKind(), gillwick::kObstacleTrap);
}

TEST_F(ObstacleLayerTest, ARecycledCoinIsAFreshTrapAgain)
{
    ObstacleLayer* ring = makeRing(42); // a skin with glowing traps
    ring->_setObstacleAt(300, 0, true);
    Obstacle* coin = ring->getObstacle(0);
    // On this skin the glow exists even while the obstacle is a coin; it is hidden rather than
    // removed, so the same object can show it again as a trap.
    ASSERT_NE(coin->getGlow(), nullptr);
    EXPECT_FALSE(coin->getGlow()->isVisible());
    coin->setDisappear();
    // The disappearance takes time, and stepping lets it end at opacity 0, the leftover state that
    // the next placement has to undo.
    step(3);
    EXPECT_EQ(coin->getSkeleton()->getOpacity(), 0);

    ring->reinitObstacles();
    // Clearing makes pool entry 0 next in line, so the pointer held in coin is the very obstacle
    // placed here. Kind, collided mark, animation, scale, opacity and glow all have to be set
    // back.
    ring->_setObstacleAt(300, 0, false);
    EXPECT_EQ(coin->getKind(), gillwick::kObstacleTrap);
    EXPECT_FALSE(coin->isCollided());
    EXPECT_EQ(animationOf(coin), "trap_idle");
    EXPECT_FLOAT_EQ(coin->getSkeleton()->getScale(), 1);
    EXPECT_EQ(coin->getSkeleton()->getOpacity(), 255);
    EXPECT_TRUE(coin->getGlow()->isVisible());
}

// These obstacles are made without a ring, because initMainLayer by itself settles the glow mode
// and builds the glow.
TEST_F(ObstacleLayerTest, GlowingTrapsFollowTheSkinsFirstPaletteEntry)
{
    struct Case {
        int skin;
        int glowMode;
        engine::Color3B glowOfColour1;
    };
    const Case cases[] = {
        {58, 1, {249, 200, 254}},
        {42, 2, {67, 79, 80}},
        {61, 3, {255, 210, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        auto obstacle = Obstacle::create();
        obstacle->initMainLayer(1, c.skin);
        EXPECT_EQ(obstacle->getGlowMode(), c.glowMode);
        ASSERT_NE(obstacle->getGlow(), nullptr);
        EXPECT_EQ(obstacle->getGlow()->getColor(), c.glowOfColour1);
        EXPECT_EQ(obstacle->getGlow()->getPosition(), engine::Vec2(0, 2));
    }
    // Mode 0 means there is no glow object at all, so code that works with any skin has to test
    // getGlow for null.
    for (int skin : {0, 33, 60}) {
        SCOPED_TRACE(skin);
        auto obstacle = Obstacle::create();
        obstacle->initMainLayer(1, skin);
        EXPECT_EQ(obstacle->getGlowMode(), 0);
        EXPECT_EQ(obstacle->getGlow(), nullptr);
    }
}

TEST_F(ObstacleLayerTest, ASkinWithoutAnEntryWearsTheFirstSkinsColours)
{
    // A negative skin, 62 right after the highest skin used above, and far larger numbers all take
    // skin 0's colours instead of indexing outside the table.
    for (int skin : {-1, 62, 74, 1000}) {
        auto obstacle = Obstacle::create();
        obstacle->initMainLayer(7, skin);
        EXPECT_EQ(obstacle->getColorIndex(), 2);
        EXPECT_EQ(obstacle->getSkeleton()->getColor(), gillwick::skinColor(0, 2));
    }
}

// What the fish meets at a distance from a placed trap or coin, blinking or not, under fever or not.
TEST_F(ObstacleLayerTest, TheCollisionTestAnswersByKindDistanceAndTheFishsState)
{
    // The result is 0 for no effect, 1 for a trap and 7 for a coin. Fever changes the trap's
    // animation but not its result.
    struct Case {
        const char* name;
        bool coin;
        float distance;
        bool blinking;
        bool fever;
        int result;
        const char* animation;
    };
    // Reach is strictly less than 80, so 79.9 touches and 80.0 does not. Blinking lets the fish
    // through traps, while coins are taken all the same.
    const Case cases[] = {
        {"trap touched", false, 79.9f, false, false, 1, "trap_die_nomal"},
        {"trap smashed", false, 40, false, true, 1, "trap_die_boost"},
        {"trap just out of reach", false, 80.0f, false, false, 0, "trap_idle"},
        {"trap passed while blinking", false, 10, true, false, 0, "trap_idle"},
        {"coin taken", true, 0, false, false, 7, "coin_die"},
        {"coin taken while blinking", true, 50, true, false, 7, "coin_die"},
        {"coin taken under fever", true, 50, false, true, 7, "coin_die"},
        {"coin out of reach", true, 81, false, false, 0, "coin_idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Contact marks an obstacle until it is placed afresh, so each case gets a ring of its
        // own.
        ObstacleLayer* ring = makeRing(42);
        ring->_setObstacleAt(200, 0, c.coin);
        Obstacle* obstacle = ring->getObstacle(0);
        // Step outwards along the radius so the distance is exact.
        const engine::Vec2 at = obstacle->getPosition() + obstacle->getPosition().normalized() * c.distance;
        EXPECT_EQ(ring->checkCollisions(at, c.blinking, c.fever), c.result);
        EXPECT_EQ(animationOf(obstacle), c.animation);
        // A trap passed while blinking returns 0 and is still recorded: at distance 10 the result
        // is 0 but the last hit is index 0. The result alone therefore does not tell whether there
        // was contact.
        EXPECT_EQ(ring->getLastHit(), c.distance < 80 ? 0 : -1);
        // A coin's glow is already hidden by its placement, and a trap's goes out when it is hit;
        // a trap that was missed or blinked through keeps it.
        EXPECT_EQ(obstacle->getGlow()->isVisible(), c.result != 1 && !c.coin);
        // Touched once, the obstacle answers nothing more this lap, even a trap the fish blinked through.
        EXPECT_EQ(ring->checkCollisions(at, false, false), 0);
        EXPECT_EQ(obstacle->isCollided(), c.distance < 80);
        ring->removeFromParent();
    }
}

TEST_F(ObstacleLayerTest, TheFirstPlacedObstacleWithinReachDecidesAndHiddenOnesNeverCount)
{
    ObstacleLayer* ring = makeRing();
    ring->_setObstacleAt(100, 0, false);
    ring->_setObstacleAt(100.5f, 0, true); // overlapping a trap
    // The coin stands 30 nearer the centre and half a degree further on, about 31 from the trap,
    // so both are within the reach of 80 here and pool order has to decide.
    const engine::Vec2 at = ring->getObstacle(0)->getPosition();
    EXPECT_EQ(ring->checkCollisions(at, false, false), 1);
    EXPECT_EQ(ring->getLastHit(), 0);
    // The trap is marked as collided by now, so the search passes over it and finds the coin at
    // index 1.
    EXPECT_EQ(ring->checkCollisions(at, false, false), 7);
    EXPECT_EQ(ring->getLastHit(), 1);

    // Pool obstacles never placed (or cleared with the lap) are not there.
    ring->reinitObstacles();
    // Cleared obstacles still have a position, so each is probed at distance zero, where a test of
    // distance alone would report a hit.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ring->checkCollisions(ring->getObstacle(i)->getPosition(), false, false), 0);
}

TEST_F(ObstacleLayerTest, ZirurClearsWhatHeHasPassedOnHisLastLap)
{
    ObstacleLayer* ring = makeRing(42);
    ring->_setObstacleAt(60, 0, false);  // track degrees 30
    ring->_setObstacleAt(0, 0, true);    // 90
    ring->_setObstacleAt(-90, 0, false); // 180
    // Obstacles whose track degrees are at most the given value are cleared, the limit included:
    // 30 and 90 go, 180 stays.
    ring->setObstacleDisappear(90);
    step(2);

    const Obstacle* trap = ring->getObstacle(0);
    const Obstacle* coin = ring->getObstacle(1);
    const Obstacle* ahead = ring->getObstacle(2);
    EXPECT_EQ(trap->getKind(), gillwick::kObstacleCleared);
    // A cleared trap is recoloured and loses its glow, whereas a cleared coin fades to opacity 0.
    EXPECT_EQ(trap->getSkeleton()->getColor(), (engine::Color3B{3, 191, 255}));
    EXPECT_FALSE(trap->getGlow()->isVisible());
    EXPECT_EQ(coin->getKind(), gillwick::kObstacleCleared);
    EXPECT_EQ(coin->getSkeleton()->getOpacity(), 0);
    EXPECT_EQ(ahead->getKind(), gillwick::kObstacleTrap);
    EXPECT_TRUE(ahead->getGlow()->isVisible());

    // Cleared obstacles are harmless, and clearing again restarts nothing.
    EXPECT_EQ(ring->checkCollisions(trap->getPosition(), false, false), 0);
    ring->setObstacleDisappear(90);
    EXPECT_EQ(coin->getSkeleton()->getNumberOfRunningActions(), 0u);
    // The larger limit takes in the trap at 180, and its kind changes within the call, before any
    // step.
    ring->setObstacleDisappear(200);
    EXPECT_EQ(ahead->getKind(), gillwick::kObstacleCleared);
}

} // namespace

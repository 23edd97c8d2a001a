// Warm frames of the run's objects allocate nothing: a lap line placing a new pattern and
// readying the capsule, and every frame's collision tests and score display, with every heap
// allocation of this process counted through a replaced operator new.
#include "support/AllocationCounter.h"

#include "PlayTestSupport.h"
#include "game/play/BallLayer.h"
#include "game/play/ObstacleLayer.h"
#include "game/play/ScoreLayer.h"
#include "game/play/TrackGeometry.h"

#include <cmath>

namespace {

class PlayAllocationTest : public playtest::PlayFixture {};

TEST_F(PlayAllocationTest, LapLinesCollisionsAndTheScoreAllocateNothingOnceWarm)
{
    auto world = engine::Layer::create();
    scene->addChild(world);
    auto ring = gillwick::ObstacleLayer::create();
    ring->initObstaclesWithRadius(890, 42);
    world->addChild(ring, 10);
    auto capsule = gillwick::BallLayer::create();
    capsule->initMainLayer(42, 0);
    capsule->setPosition(engine::Vec2(-0.1736482f, 0.9848077f) * 819);
    world->addChild(capsule, 10);
    auto display = gillwick::ScoreLayer::create();
    display->setInGameUIPosition();
    scene->addChild(display, 100);
    seed(7);

    // The fish runs 12° a frame (a lap in 30 frames), jumping over every third trap it meets.
    float angle = -0.39269909f;
    int lap = 0;
    int score = 0;
    int hits = 0;
    auto frame = [&](int f) {
        const float before = angle;
        angle -= 12 * gillwick::kRadiansPerDegree;
        if (angle <= -2 * 3.14159265f) angle += 2 * 3.14159265f;
        const engine::Vec2 fish = engine::Vec2::forAngle(angle) * 792.5f;
        const int met = ring->checkCollisions(fish, f % 3 == 0, f % 5 == 0);
        hits += met != 0 ? 1 : 0;
        hits += capsule->checkCollision(fish) != 0 ? 1 : 0;
        score += 1337 * (f % 4);
        display->updateScore(score);
        if (before > -4.71238898f && angle <= -4.71238898f) {
            ++lap;
            ring->reinitObstacles();
            const bool coinBooster = lap % 4 == 0;
            const gillwick::LapPlan plan = gillwick::planLapPattern(lap * 7, coinBooster);
            if (coinBooster) ring->makeObstaclesToCoin(plan.slotCount);
            ring->placePattern(plan, lap % 3);
            capsule->setAsBooster(lap % 6 - 1);
            capsule->prepareForLap(lap % 3);
        }
        step();
    };
    for (int f = 0; f < 300; ++f)
        frame(f);
    const long long before = testing_support::heapAllocations();
    for (int f = 300; f < 900; ++f)
        frame(f);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_GT(lap, 25);
    EXPECT_GT(hits, 50);
    EXPECT_GT(score, 1000000); // seven digits shown
}

} // namespace

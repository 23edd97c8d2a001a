// Warm frames of a run's actors allocate nothing: the fish running, jumping, landing and eating with
// its puffs and trail, Zirur turning, painting the disc lap after lap and following the distance.
// Every heap allocation of this process is counted through a replaced operator new.
#include "play/ActorTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/QuietAudio.h"

#include "game/play/BGLayer.h"
#include "game/play/FishLayer.h"
#include "game/play/ZovuvuTrailLayer.h"

#include <cmath>

namespace {

class ActorsAllocationTest : public actortest::ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        engine::AudioEngine::setBackend(&quiet);
    }
    testing_support::QuietAudio quiet;
};

TEST_F(ActorsAllocationTest, WarmFramesOfTheFishTrailAndZirurAllocateNothing)
{
    auto world = engine::Layer::create();
    scene->addChild(world);
    auto bg = gillwick::BGLayer::create();
    bg->initMainLayerWithColor(58); // with glows
    world->addChild(bg, 0);
    auto trail = gillwick::ZovuvuTrailLayer::create(0.175f, 1, 80, {255, 255, 255}, "GW_zovuvuTrail.png");
    ASSERT_TRUE(trail);
    world->addChild(trail, 39);
    auto fish = gillwick::FishLayer::create();
    ASSERT_TRUE(fish->initZovuvuWithSkinType(gillwick::kZovuvuBasic, 1));
    world->addChild(fish, 50);

    bg->setAnimation(gillwick::kZirurOpening);
    fish->setAnimation(gillwick::kAnimationStart);
    float angle = -0.39269909f;
    int laps = 0;
    // Something of everything a run does, over and over: 40 frames make a round.
    auto frame = [&](int i) {
        const float dt = 1.f / 60;
        angle -= 3 * dt; // fast, so Zirur laps often
        const engine::Vec2 p{std::cos(angle) * 792.5f, std::sin(angle) * 792.5f};
        fish->setPosition(p);
        trail->setPosition(p);
        fish->setTrackDegrees(90 - angle * 57.29578f);
        bg->setNextBg(dt * 2.9f, false);
        bg->setZirurByDistance(static_cast<float>(i % 60), laps, false);
        switch (i % 40) {
        case 0: fish->setAnimation(gillwick::kAnimationJump1); break;
        case 15: fish->setAnimation(gillwick::kAnimationJump2); break;
        case 25:
            fish->setType((i / 40) % 3);
            fish->setAnimation(gillwick::kAnimationEat);
            fish->showParticle();
            break;
        case 35: fish->setAnimation(gillwick::kAnimationCrash); break;
        default: break;
        }
        if (i % 200 == 100) bg->setAnimation(gillwick::kZirurFallingAsleep);
        if (i % 200 == 170) bg->setAnimation(gillwick::kZirurWaking);
        laps = bg->getLaps();
        step();
    };
    for (int i = 0; i < 600; ++i)
        frame(i); // warm: every animation, colour and lap seen
    const long long before = testing_support::heapAllocations();
    for (int i = 600; i < 1200; ++i)
        frame(i);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_GT(bg->getLaps(), 3);
    EXPECT_GE(quiet.volumeCalls, 1200); // Zirur's loop was re-levelled every frame
}

} // namespace

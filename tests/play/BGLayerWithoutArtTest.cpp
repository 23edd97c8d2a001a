// Zirur with none of his art (no sheets, no eye skeleton): nothing would ever finish playing, so the
// states that wait for his eyes move on at once, and a run still reaches its end.
#include "support/EngineFixture.h"

#include "game/play/BGLayer.h"
#include "game/play/SleepyZirur.h"

namespace {

using gillwick::BGLayer;

class BGLayerWithoutArtTest : public testing_support::EngineFixture {};

TEST_F(BGLayerWithoutArtTest, WithoutEyesZirurStillOpensRestsAndDiesOnce)
{
    engine::Scene* scene = runScene();
    auto bg = BGLayer::create();
    bg->initMainLayerWithColor(0);
    scene->addChild(bg);
    ASSERT_FALSE(bg->getEye(0));
    int finishes = 0;
    bg->setFinishedCallback([&] { ++finishes; });

    bg->setAnimation(gillwick::kZirurOpening);
    EXPECT_EQ(bg->getState(), gillwick::kZirurIdle);
    bg->setZirurByDistance(10, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurGlaring);
    bg->setZirurByDistance(40, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurIdle); // calming has nothing to wait for
    bg->setNextBg(10, true);
    EXPECT_EQ(bg->getLaps(), 1);
    bg->setAnimation(gillwick::kZirurDying);
    EXPECT_EQ(finishes, 1);
    step(60);
    bg->setAnimation(gillwick::kZirurDying);
    EXPECT_EQ(finishes, 1);
}

TEST_F(BGLayerWithoutArtTest, WithoutEyesTheSleepyZirurFallsAsleepAtOnce)
{
    engine::Scene* scene = runScene();
    auto bg = gillwick::SleepyZirur::create();
    bg->initMainLayerWithColor(34);
    scene->addChild(bg);
    bg->setAnimation(gillwick::kZirurOpening);
    EXPECT_EQ(bg->getState(), gillwick::kZirurFallingAsleep);
    EXPECT_TRUE(bg->isIdleState());
}

} // namespace

// The drawing nodes on the GLES2 backend, offscreen: a radial progress, a clip, particles and a
// motion streak, against hand-computed pixels.
#include "render/RenderTestSupport.h"

#include "engine/core/Director.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Color4B;
using namespace rendertest;

class NodesRenderTest : public OffscreenRenderTest {
protected:
    // The texture is white, so the timer's colour reaches the pixels unchanged. The scene keeps
    // the timer alive for callers that ignore the result.
    engine::RefPtr<engine::ProgressTimer> timerAt(engine::Scene* scene, float percent)
    {
        auto texture = blockTexture(32, 32, 1, 1, {kWhite});
        auto sprite = engine::Sprite::createWithTexture(texture.get());
        auto timer = engine::ProgressTimer::create(sprite.get());
        timer->setPosition(32, 32); // a 32 x 32 box from (16, 16) to (48, 48)
        timer->setColor({255, 0, 0});
        timer->setPercentage(percent);
        scene->addChild(timer.get());
        return timer;
    }
};

TEST_F(NodesRenderTest, RadialProgressAtAQuarterFillsTheTopRightQuarter)
{
    auto scene = engine::Scene::create();
    timerAt(scene.get(), 25);
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    // The sweep starts straight up from the centre (32, 32) and y grows upwards, so a quarter turn
    // covers x 32 to 48 and y 32 to 48.
    expected.fill(32, 32, 16, 16, kRed);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(NodesRenderTest, RadialProgressSweepsClockwiseAndReversedCounterClockwise)
{
    auto scene = engine::Scene::create();
    timerAt(scene.get(), 75);
    auto reversed = timerAt(scene.get(), 25);
    reversed->setPosition(32, 32);
    // A quarter turn the other way from the top fills the top-left, just the part that the red 75
    // percent leaves open. The two never overlap.
    reversed->setReverseDirection(true);
    reversed->setColor({0, 0, 255});
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(32, 16, 16, 32, kRed);  // right half
    expected.fill(16, 16, 16, 16, kRed);  // bottom-left quarter
    expected.fill(16, 32, 16, 16, kBlue); // the reversed quarter, drawn last, top-left
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(NodesRenderTest, ClippingShowsOnlyTheRegion)
{
    auto scene = engine::Scene::create();
    auto clip = engine::ClippingRectangleNode::create(engine::Rect(-10, -5, 20, 10));
    clip->setPosition(32, 32);
    scene->addChild(clip.get());
    auto layer = engine::LayerColor::create(kGreen, 64, 64);
    // Moves the layer to span (0, 0) to (64, 64) in the scene, far past the region, so that only
    // the clip can limit what shows.
    layer->setPosition(-32, -32);
    clip->addChild(layer.get());
    auto after = engine::LayerColor::create(kBlue, 8, 8); // outside the clip again
    scene->addChild(after.get());
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    // The region's corner lands at 32 - 10, 32 - 5 = (22, 27); its size stays 20 x 10.
    expected.fill(22, 27, 20, 10, kGreen);
    expected.fill(0, 0, 8, 8, kBlue);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(NodesRenderTest, ParticlesDrawAsTexturedSquaresInTheirColourAndBlend)
{
    engine::ParticleDefinition d;
    d.maxParticles = 1;
    d.lifespan = 100;
    d.startSize = 8;
    // The square keeps its size of 8 for the whole life, so the expected pixels do not depend on
    // the particle's age.
    d.finishSize = engine::ParticleDefinition::kSizeKeepsStart;
    d.startColor = d.finishColor = {1, 0, 0, 1};
    auto texture = blockTexture(2, 2, 1, 1, {kWhite});
    auto scene = engine::Scene::create();
    auto opaque = engine::ParticleSystem::createWithDefinition(d, texture.get());
    // The default rate would be pool over lifespan, 1 / 100 of a particle a second. An infinite
    // rate fills the pool of one in the first frame.
    opaque->setEmissionRate(INFINITY);
    opaque->setPosition(20, 20);
    scene->addChild(opaque.get());

    // The definition is reused for the second system; the first was created before this change and
    // must stay opaque red.
    d.startColor = d.finishColor = {0, 0, 1, 0.5f};
    auto blended = engine::ParticleSystem::createWithDefinition(d, texture.get());
    blended->setEmissionRate(INFINITY);
    blended->setPosition(24, 24);
    scene->addChild(blended.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(16, 16, 8, 8, kRed);
    expected.fill(20, 20, 8, 8, blendOver(kBlack, {0, 0, 255, 128}), kBlended);
    // The squares cover 16 to 24 and 20 to 28, so they share 4 x 4 pixels from (20, 20). This fill
    // follows the larger one to replace its colour there, where blue lies over red instead of
    // black. Alpha 0.5 counts as 128.
    expected.fill(20, 20, 4, 4, blendOver(kRed, {0, 0, 255, 128}), kBlended);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(NodesRenderTest, ParticleTexturesStandUprightInEveryFile)
{
    engine::ParticleDefinition d;
    d.maxParticles = 1;
    d.lifespan = 100;
    d.startSize = 8;
    d.finishSize = engine::ParticleDefinition::kSizeKeepsStart;
    d.startColor = d.finishColor = {1, 1, 1, 1};
    // Two colours, one above the other, make an upside-down image visible.
    auto texture = blockTexture(4, 4, 1, 2, {kRed, kBlue}); // red on top
    auto scene = engine::Scene::create();
    auto upright = engine::ParticleSystem::createWithDefinition(d, texture.get());
    upright->setEmissionRate(INFINITY);
    upright->setPosition(20, 20);
    scene->addChild(upright.get());
    d.yCoordFlipped = true;
    auto flipped = engine::ParticleSystem::createWithDefinition(d, texture.get());
    flipped->setEmissionRate(INFINITY);
    flipped->setPosition(40, 20);
    scene->addChild(flipped.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    // The particle is centred on (20, 20) with size 8: red takes the upper half, y 20 to 24, and
    // blue the lower, y 16 to 20.
    expected.fill(16, 20, 8, 4, kRed);
    expected.fill(16, 16, 8, 4, kBlue);
    expected.fill(36, 20, 8, 4, kRed); // a file with y pointing down mirrors motion, not images
    expected.fill(36, 16, 8, 4, kBlue);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(NodesRenderTest, AMotionStreakLeavesARibbonThatFadesTowardsItsTail)
{
    auto scene = engine::Scene::create();
    auto streak =
        engine::MotionStreak::create(1.0f, 1, 8, {0, 255, 0}, static_cast<engine::Texture2D*>(nullptr));
    streak->setPosition(8, 32);
    scene->addChild(streak.get());
    // This first frame lays the tail point at x = 8. Without it the move would leave only one
    // point and no ribbon.
    renderScene(scene.get());
    streak->setPosition(56, 32);
    // Run directly, to choose the time step. The tail drops to half its fade while the head point
    // is born at full.
    engine::Director::getInstance()->mainLoop(0.5f); // the tail has half its fade left
    Image frame = readBack();
    // A horizontal band 8 high from x 8 to 56, opaque at the head, half-faded at the tail.
    // Alpha runs linearly from 128 at x = 8 to 255 at x = 56 (sampled at pixel centres).
    auto green = [](int x) { return 128 + (x + 0.5f - 8) / 48 * 127; };
    for (int x : {10, 20, 32, 44, 54}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(frame.at(x, 32).g, green(x), 2);
        EXPECT_EQ(frame.at(x, 32).r, 0);
    }
    // A stroke of 8 around y = 32 covers rows 28 to 35, so 27 and 36 are the first dark ones.
    EXPECT_EQ(frame.at(32, 27).g, 0); // below the band
    EXPECT_EQ(frame.at(32, 36).g, 0); // above it
    EXPECT_GT(frame.at(32, 28).g, 0);
    EXPECT_GT(frame.at(32, 35).g, 0);
    // Past the head at x = 56, so nothing is drawn here.
    EXPECT_EQ(frame.at(60, 32).g, 0);
}

} // namespace

// The fish's trail: a motion streak whose newest point is drawn at 125 of 255 and fades from there.
#include "support/EngineFixture.h"

#include "game/play/ZovuvuTrailLayer.h"

namespace {

using gillwick::ZovuvuTrailLayer;

class ZovuvuTrailLayerTest : public testing_support::EngineFixture {};

TEST_F(ZovuvuTrailLayerTest, ANewPointIsHalfSeeThroughAndFadesFromThere)
{
    engine::Scene* scene = runScene();
    auto trail = ZovuvuTrailLayer::create(0.5f, 1, 80, {255, 255, 255}, "no-such-trail.png");
    ASSERT_TRUE(trail);
    scene->addChild(trail);
    step(1, 0.25f);
    trail->setPosition(100, 0);
    step(1, 0.25f);
    ASSERT_EQ(trail->getPointCount(), 2);
    const auto& vertices = director()->getRenderer().vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].color.a, 63); // the older point, half faded: 0.5 x 125, rounded
    EXPECT_EQ(vertices[2].color.a, 125);
    EXPECT_EQ(trail->getStroke(), 80);
    EXPECT_FLOAT_EQ(trail->getFadeTime(), 0.5f);
}

TEST_F(ZovuvuTrailLayerTest, NoFadeTimeNoTrail)
{
    EXPECT_FALSE(ZovuvuTrailLayer::create(0, 1, 80, {255, 255, 255}, "GW_zovuvuTrail.png"));
    EXPECT_FALSE(ZovuvuTrailLayer::create(NAN, 1, 80, {255, 255, 255}, "GW_zovuvuTrail.png"));
}

} // namespace

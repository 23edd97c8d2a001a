// The motion streak: when points are added, how they fade and go, the ribbon it draws, and the
// per-point opacity hook.
#include "nodes/NodeTestSupport.h"

#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MotionStreak.h"

namespace {

using engine::MotionStreak;
using engine::Vec2;
using namespace nodetest;

// Drives a motion streak through whole director frames and checks both its stored points and the
// vertices the renderer receives. The fixture hangs the streak under a parent shifted by 100 in x,
// so a point's own position and its drawn position differ. Each test moves the streak and then
// runs a frame, since points are taken and aged by the frame loop. The subclass replaces the
// opacity curve, and one test puts it in place of the fixture's streak.
class HalfBright : public MotionStreak {
protected:
    float pointOpacity(float fade) const override { return fade * 125; }
};

class MotionStreakTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        parent = engine::Node::create();
        parent->setPosition(100, 0);
        scene->addChild(parent.get());
        // Fade 1 s, minimum segment 5, stroke 10. The cast picks the overload that takes a
        // texture, as another takes a file name.
        streak = MotionStreak::create(1.0f, 5, 10, {255, 255, 255}, static_cast<engine::Texture2D*>(nullptr));
        parent->addChild(streak.get());
    }
    engine::RefPtr<engine::Node> parent;
    engine::RefPtr<MotionStreak> streak;
};

TEST_F(MotionStreakTest, AddsAPointOnceTheNodeHasMovedTheMinimumSegment)
{
    frame();
    ASSERT_EQ(streak->getPointCount(), 1);
    streak->setPosition(3, 0);
    frame();
    EXPECT_EQ(streak->getPointCount(), 1);
    // Distance counts from the last point laid, at 0, not from the last frame: 3 is under the
    // minimum of 5, while 6 passes it although this step is only 3 long.
    streak->setPosition(6, 0);
    frame();
    ASSERT_EQ(streak->getPointCount(), 2);
    EXPECT_EQ(streak->getPoint(1), Vec2(6, 0));
}

TEST_F(MotionStreakTest, PointsFadeLinearlyAndGoWhenTheFadeEnds)
{
    frame(0.25f);
    streak->setPosition(10, 0);
    frame(0.25f);
    ASSERT_EQ(streak->getPointCount(), 2);
    EXPECT_NEAR(streak->getPointFade(0), 0.75f, 1e-5);
    EXPECT_FLOAT_EQ(streak->getPointFade(1), 1);
    frame(0.5f);
    EXPECT_NEAR(streak->getPointFade(0), 0.25f, 1e-5);
    // Point 0 has 0.25 left and loses 0.3, so it goes; the other goes from 0.5 to 0.2 and moves
    // down to index 0.
    frame(0.3f);
    ASSERT_EQ(streak->getPointCount(), 1);
    EXPECT_EQ(streak->getPoint(0), Vec2(10, 0));
}

TEST_F(MotionStreakTest, DrawsARibbonOfTheStrokeWidthInTheParentsSpace)
{
    streak->setRotation(90); // the streak's own transform does not apply
    streak->setScale(3);
    streak->setColor({255, 128, 0});
    frame(0.5f);
    streak->setPosition(20, 0);
    const auto& r = frame(0.5f);
    ASSERT_EQ(r.vertices().size(), 4u);
    const auto& v = r.vertices();
    // The parent adds 100 in x, and the stroke of 10 lies 5 to each side of the line of travel.
    EXPECT_EQ(v[0].position, Vec2(100, 5));
    EXPECT_EQ(v[1].position, Vec2(100, -5));
    EXPECT_EQ(v[2].position, Vec2(120, 5));
    EXPECT_EQ(v[3].position, Vec2(120, -5));
    EXPECT_EQ(v[0].texCoord, Vec2(0, 0));
    EXPECT_EQ(v[3].texCoord, Vec2(1, 1));
    EXPECT_EQ(v[0].color, engine::Color4B(255, 128, 0, 128)); // half faded
    EXPECT_EQ(v[2].color, engine::Color4B(255, 128, 0, 255));
    EXPECT_EQ(r.indices().size(), 6u);
}

TEST_F(MotionStreakTest, OpacityHookShapesEveryPoint)
{
    auto trail = engine::RefPtr<HalfBright>::adopt(new HalfBright());
    ASSERT_TRUE(
        trail->initWithFade(1.0f, 1, 10, {255, 255, 255}, engine::Borrowed<engine::Texture2D>(nullptr)));
    // With the fixture's streak gone, the vertices read below belong to the trail alone.
    streak->removeFromParent();
    parent->addChild(trail.get());
    frame(0.5f);
    trail->setPosition(0, 20);
    const auto& r = frame(0.5f);
    ASSERT_EQ(r.vertices().size(), 4u);
    EXPECT_EQ(r.vertices()[0].color.a, 63); // 0.5 * 125, rounded
    EXPECT_EQ(r.vertices()[2].color.a, 125);
}

TEST_F(MotionStreakTest, AFullRibbonDropsItsOldestPoint)
{
    int capacity = streak->getCapacity();
    for (int i = 0; i <= capacity + 5; ++i) {
        streak->setPosition(static_cast<float>(i * 10), 0);
        // Frames this short age the points very little, so they leave because the ribbon is full,
        // not because they faded.
        frame(0.001f);
    }
    EXPECT_EQ(streak->getPointCount(), capacity);
    EXPECT_EQ(streak->getPoint(capacity - 1), Vec2(static_cast<float>((capacity + 5) * 10), 0));
}

TEST_F(MotionStreakTest, TheTextureComesFromTheCacheByNameAndMayBeMissing)
{
    auto png = engine::encodePng(2, 2, std::vector<std::uint8_t>(16, 255));
    writeAsset("GW_trail.png", std::string(png.begin(), png.end()));
    auto textured = MotionStreak::create(0.2f, 1, 80, {255, 255, 255}, "GW_trail.png");
    ASSERT_TRUE(textured);
    ASSERT_TRUE(textured->getTexture());
    EXPECT_EQ(textured->getTexture()->getPixelsWide(), 2);
    auto plain = MotionStreak::create(0.2f, 1, 80, {255, 255, 255}, "missing.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getTexture(), nullptr);
    engine::TextureCache::getInstance().removeAllTextures();
}

TEST_F(MotionStreakTest, ResetDropsEveryPointAndAZeroFadeIsRefused)
{
    frame();
    streak->setPosition(50, 0);
    frame();
    streak->reset();
    // Counted before another frame can lay a new point.
    EXPECT_EQ(streak->getPointCount(), 0);
    EXPECT_FALSE(MotionStreak::create(0, 1, 10, {255, 255, 255}, static_cast<engine::Texture2D*>(nullptr)));
}

} // namespace

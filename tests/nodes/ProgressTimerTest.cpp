// The radial progress timer's sweep: its outline, triangles, texture coordinates and colour.
#include "nodes/NodeTestSupport.h"

#include "engine/scene/ProgressTimer.h"

#include <cmath>

namespace {

using engine::ProgressTimer;
using engine::Vec2;
using namespace nodetest;

// Holds a timer over a 100 x 100 sprite that spans 0 to 100 on both axes, so outline points, drawn
// positions and percentages can be compared without conversion. Tests check either outline, the
// geometry computed on demand, or what a drawn frame left in the renderer.
class ProgressTimerTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        texture =
            engine::Texture2D::createWithPixels(100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 255));
        sprite = engine::Sprite::createWithTexture(texture.get());
        timer = ProgressTimer::create(sprite.get());
        timer->setPosition(50, 50); // anchor in the middle: node space is world space
        scene->addChild(timer.get());
    }
    std::vector<Vec2> outline() const
    {
        // A full sweep is the longest list in these tests with seven points: the centre, the top,
        // four corners and the top again. A count of 0 yields an empty vector.
        Vec2 points[ProgressTimer::kMaxOutlinePoints];
        int n = timer->outline(points);
        return {points, points + n};
    }
    // Area of what the last frame drew.
    double drawnArea()
    {
        const auto& r = director->getRenderer();
        double area = 0;
        // Adding 2 to i, where subtracting it from the unsigned size would wrap around, keeps the
        // loop from starting when nothing was drawn.
        for (std::size_t i = 0; i + 2 < r.indices().size() + 0; i += 3) {
            Vec2 a = r.vertices()[r.indices()[i]].position;
            Vec2 b = r.vertices()[r.indices()[i + 1]].position;
            Vec2 c = r.vertices()[r.indices()[i + 2]].position;
            // Half the cross product, made positive so winding does not matter. Overlapping
            // triangles count twice and would show up as too large an area.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
    engine::RefPtr<engine::Texture2D> texture;
    engine::RefPtr<engine::Sprite> sprite;
    engine::RefPtr<ProgressTimer> timer;
};

void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected)
{
    // Stops this helper before it indexes past the shorter list; the calling test itself carries
    // on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3);
    }
}

TEST_F(ProgressTimerTest, SweepsClockwiseFromTwelveOClock)
{
    const Vec2 mid{50, 50}, top{50, 100}, tr{100, 100}, br{100, 0}, bl{0, 0}, tl{0, 100};
    // 10 percent is 36 degrees, or 0.2 pi, and the ray from the centre meets the top edge at 50 +
    // 50 x tan 36 = 86.33. At 100 the top is repeated to close the shape, and at 0 not even the
    // centre is returned.
    struct Case {
        float percent;
        std::vector<Vec2> points;
    } cases[] = {
        {0, {}},
        {10, {mid, top, {50 + 50 * std::tan(0.2f * 3.14159265f), 100}}},
        {25, {mid, top, tr, {100, 50}}},
        {50, {mid, top, tr, br, {50, 0}}},
        {75, {mid, top, tr, br, bl, {0, 50}}},
        {100, {mid, top, tr, br, bl, tl, top}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        timer->setPercentage(c.percent);
        expectPoints(outline(), c.points);
    }
}

TEST_F(ProgressTimerTest, ReversedSweepsCounterClockwise)
{
    timer->setReverseDirection(true);
    timer->setPercentage(25);
    expectPoints(outline(), {{50, 50}, {50, 100}, {0, 100}, {0, 50}});
}

TEST_F(ProgressTimerTest, MidpointMovesTheCentreOfTheSweep)
{
    timer->setMidpoint({0.25f, 0.5f});
    timer->setPercentage(50);
    // The percentage measures angle, not area: half a turn from x = 25 covers 75 x 100, three
    // quarters of the sprite.
    expectPoints(outline(), {{25, 50}, {25, 100}, {100, 100}, {100, 0}, {25, 0}});
}

TEST_F(ProgressTimerTest, DrawsThePercentageOfTheAreaAtQuarterTurns)
{
    // Only at quarter turns does the share of the angle equal the share of the area. 10 percent
    // would draw about 908 of the 10000 units, not 1000.
    for (float percent : {25.f, 50.f, 75.f, 100.f}) {
        SCOPED_TRACE(percent);
        timer->setPercentage(percent);
        frame();
        EXPECT_NEAR(drawnArea(), 100 * 100 * percent / 100, 1e-2);
    }
    timer->setPercentage(0);
    frame();
    EXPECT_TRUE(director->getRenderer().batches().empty());
}

TEST_F(ProgressTimerTest, PercentageIsClamped)
{
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    // NaN compares false with both limits, so an ordinary clamp can let it through; here it has to
    // become 0.
    timer->setPercentage(NAN);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, VerticesCarryTheSpritesTextureCoordinatesAndTheTimersColour)
{
    timer->setPercentage(25);
    timer->setColor({255, 0, 0});
    timer->setOpacity(128);
    timer->setScale(2); // around its middle: the drawn quarter grows to 100 x 100
    const auto& r = frame();
    ASSERT_EQ(r.batches().size(), 1u);
    EXPECT_EQ(r.batches()[0].texture, texture.get());
    const auto& v = r.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vec2(50, 50));
    EXPECT_EQ(v[2].position, Vec2(150, 150));
    EXPECT_EQ(v[0].texCoord, Vec2(0.5f, 0.5f));
    // Texture v runs downwards, so the top edge has v = 0. Scaling the node moves positions but
    // leaves these coordinates alone.
    EXPECT_EQ(v[1].texCoord, Vec2(0.5f, 0));
    EXPECT_EQ(v[2].texCoord, Vec2(1, 0));
    EXPECT_EQ(v[3].texCoord, Vec2(1, 0.5f));
    for (const auto& vertex : v)
        EXPECT_EQ(vertex.color, engine::Color4B(255, 0, 0, 128));
    // Centre, top, corner and right edge make four points, drawn as two triangles that share the
    // centre.
    EXPECT_EQ(r.indices().size(), 6u);
}

TEST_F(ProgressTimerTest, WithoutASpriteThereIsNoTimer)
{
    EXPECT_FALSE(ProgressTimer::create(nullptr));
    EXPECT_EQ(timer->getContentSize(), engine::Size(100, 100));
}

} // namespace

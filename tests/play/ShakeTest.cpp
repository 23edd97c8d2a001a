// The shake: random offsets within its strengths around the parent's origin while it runs, the
// target back where it was when it ends, and copies that shake alike.
#include "support/EngineFixture.h"

#include "game/play/Shake.h"

#include "engine/base/Random48.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace {

using gillwick::Shake;

class ShakeTest : public testing_support::EngineFixture {};

// The label starts at (7, -3), outside both ranges, so the bounds show that offsets are taken
// around the origin and not around the starting position. The 100 steps must stay within the two
// seconds: a label already put back at x = 7 would fail the check against 4.
TEST_F(ShakeTest, OffsetsStayWithinTheStrengthsAndCoverBothSides)
{
    engine::Scene* scene = runScene();
    auto label = engine::Node::create();
    label->setPosition(7, -3);
    scene->addChild(label);
    label->runAction(Shake::actionWithDuration(2, 4, 1.5f));
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        const engine::Vec2 p = label->getPosition();
        ASSERT_GE(p.x, -4);
        ASSERT_LT(p.x, 4);
        ASSERT_GE(p.y, -1.5f);
        ASSERT_LT(p.y, 1.5f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A uniform draw from -4 to 4 falls below -2 one time in four, so 100 draws all missing that
    // side is practically impossible.
    EXPECT_LT(minX, -2);
    EXPECT_GT(maxX, 2);
    EXPECT_LT(minY, -0.7f);
    EXPECT_GT(maxY, 0.7f);
    step(30); // past its two seconds
    EXPECT_EQ(label->getPosition(), engine::Vec2(7, -3));
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(ShakeTest, StoppingEarlyPutsTheTargetBack)
{
    engine::Scene* scene = runScene();
    auto label = engine::Node::create();
    scene->addChild(label);
    label->setPosition(0, 0);
    label->runAction(Shake::actionWithDuration(5, 10));
    step(3);
    // Shows that the shake did move the label; otherwise the final check would pass for an action
    // that does nothing.
    EXPECT_NE(label->getPosition(), engine::Vec2(0, 0));
    label->stopAllActions();
    EXPECT_EQ(label->getPosition(), engine::Vec2(0, 0));
}

TEST_F(ShakeTest, OffsetsAreTheGamesDraws)
{
    engine::Scene* scene = runScene();
    auto label = engine::Node::create();
    scene->addChild(label);
    // Seeding comes before the action runs, so the mirror starts from the same state as the first
    // draw.
    engine::Random48::getInstance().seed(1234);
    engine::Random48 mirror;
    mirror.seed(1234);
    label->runAction(Shake::actionWithDuration(1, 2, 3));
    step();
    // Each update draws x, then y; the position is the last pair drawn.
    double x = 0, y = 0;
    int pairs = 0;
    // One step may update the action more than once, so pairs are replayed until both generators
    // agree. The limit of 10 ends the loop if the states never meet.
    while (mirror.state() != engine::Random48::getInstance().state() && pairs < 10) {
        // Maps a 31-bit draw to -2 up to but not including 2: a draw of 0 gives -2, and 1073741824
        // gives 0.
        x = static_cast<double>(mirror.next()) / 2147483648.0 * 4 - 2;
        y = static_cast<double>(mirror.next()) / 2147483648.0 * 6 - 3;
        ++pairs;
    }
    ASSERT_EQ(mirror.state(), engine::Random48::getInstance().state());
    // With no draws the states would agree at once and the comparison would be with (0, 0).
    ASSERT_GE(pairs, 1);
    EXPECT_FLOAT_EQ(label->getPosition().x, static_cast<float>(x));
    EXPECT_FLOAT_EQ(label->getPosition().y, static_cast<float>(y));
}

TEST_F(ShakeTest, OneStrengthShakesBothAxesAndCopiesKeepLengthAndStrengths)
{
    auto shake = Shake::actionWithDuration(0.4f, 6);
    EXPECT_EQ(shake->getStrengthX(), 6);
    EXPECT_EQ(shake->getStrengthY(), 6);
    auto wide = Shake::actionWithDuration(0.4f, 6, 2);
    // A reversed shake is simply another shake with the same length and strengths. Unequal
    // strengths, 6 and 2, reveal a copy that swaps them or uses one for both.
    for (const engine::RefPtr<Shake>& copy : {engine::cloneAs(*wide), wide->reverse()}) {
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), wide.get());
        EXPECT_FLOAT_EQ(copy->getDuration(), 0.4f);
        EXPECT_EQ(copy->getStrengthX(), 6);
        EXPECT_EQ(copy->getStrengthY(), 2);
    }
}

} // namespace

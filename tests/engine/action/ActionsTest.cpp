/*
 * Runs actions on a node in a live scene, steps the engine by fixed frame times and compares the
 * node's position, scale, rotation, opacity or call counts with values worked out by hand. Plain
 * interval actions come first, then the composites that pass time on to their children, then
 * easing, which bends the time a child sees and may push it past its end. The curve functions are
 * also checked on their own, without a scene. Frames matter throughout: an action moves only when
 * a step is run.
 */
#include "support/EngineFixture.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

using namespace engine;

class ActionsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // The base set-up must run first, since runScene and the stepping work on what it
        // prepares.
        EngineFixture::SetUp();
        node = Node::create();
        runScene()->addChild(node.get());
    }
    // Frames of 0.1 s keep the arithmetic readable.
    void advance(float seconds) { step(static_cast<int>(std::lround(seconds / 0.1f)), 0.1f); }
    // A second reference beside the scene's, so a test can still read the node after it has left
    // the scene.
    RefPtr<Node> node;
};

TEST_F(ActionsTest, IntervalActionsReachTheirEndsOnTime)
{
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> make;
        std::function<float(Node&)> read;
        float atHalf, atEnd;
    };
    // Turning from 0 to 350 takes the short way, ten degrees back, and the node ends at -10
    // instead of 350. Scaling by 0.5 starts from 1 and passes 0.75; the tint goes from 255 down to
    // 55 and passes 155.
    const Case cases[] = {
        {"move to", [] { return RefPtr<Action>(MoveTo::create(1, {100, 0})); }, [](Node& n) { return n.getPositionX(); }, 50, 100},
        {"move by", [] { return RefPtr<Action>(MoveBy::create(1, {0, -40})); }, [](Node& n) { return n.getPositionY(); }, -20, -40},
        {"scale to", [] { return RefPtr<Action>(ScaleTo::create(1, 3)); }, [](Node& n) { return n.getScaleX(); }, 2, 3},
        {"scale by", [] { return RefPtr<Action>(ScaleBy::create(1, 0.5f)); }, [](Node& n) { return n.getScaleY(); }, 0.75f, 0.5f},
        {"rotate by", [] { return RefPtr<Action>(RotateBy::create(1, 720)); }, [](Node& n) { return n.getRotation(); }, 360, 720},
        {"rotate to the short way", [] { return RefPtr<Action>(RotateTo::create(1, 350)); }, [](Node& n) { return n.getRotation(); }, -5, -10},
        {"fade out", [] { return RefPtr<Action>(FadeOut::create(1)); }, [](Node& n) { return float(n.getOpacity()); }, 127, 0},
        {"tint to", [] { return RefPtr<Action>(TintTo::create(1, 55, 0, 0)); }, [](Node& n) { return float(n.getColor().r); }, 155, 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same node serves every row, so actions and properties are reset to the starting
        // values that the expected numbers assume.
        node->stopAllActions();
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor({255, 255, 255});
        node->runAction(c.make().get());
        advance(0.5f);
        // The wide tolerance lets opacity be a whole number: half of 255 is 127.5 and is read as
        // 127. At the end the result must be exact but for rounding.
        EXPECT_NEAR(c.read(*node), c.atHalf, 1.0);
        advance(0.5f);
        EXPECT_NEAR(c.read(*node), c.atEnd, 1e-3);
        // A finished action leaves the node in the same step that brings it to its end.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, ZeroLengthActionsCompleteInTheStepTheyStart)
{
    int calls = 0;
    node->runAction(Sequence::create({DelayTime::create(0).get(), MoveTo::create(0, {7, 7}).get(),
                                      CallFunc::create([&] { ++calls; }).get(), Hide::create().get()})
                        .get());
    // One step is enough for the whole chain, including the hide behind the call. The further
    // steps below show that the call is not made again.
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 7);
    EXPECT_FALSE(node->isVisible());
    step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, SequenceCarriesLeftOverTimeIntoTheNextAction)
{
    std::vector<std::string> log;
    node->runAction(Sequence::create({MoveBy::create(0.25f, {10, 0}).get(),
                                      CallFunc::create([&] { log.push_back("first"); }).get(),
                                      MoveBy::create(0.25f, {0, 10}).get(),
                                      CallFunc::create([&] { log.push_back("second"); }).get()})
                        .get());
    // The first move uses 0.25 of the 0.3 seconds. The 0.05 left is a fifth of the second move,
    // hence y = 2, and the call between them has already been made.
    step(1, 0.3f); // 0.05 s into the second move
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 2, 1e-4);
    EXPECT_THAT(log, testing::ElementsAre("first"));
    step(1, 0.3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
    EXPECT_THAT(log, testing::ElementsAre("first", "second"));
}

TEST_F(ActionsTest, SpawnRepeatAndRepeatForever)
{
    node->runAction(Spawn::create({MoveBy::create(1, {10, 0}).get(), FadeTo::create(0.5f, 0).get()}).get());
    advance(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);

    int calls = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.2f).get(),
                                                     CallFunc::create([&] { ++calls; }).get()})
                                       .get(),
                                   3)
                        .get());
    // Three rounds of 0.2 seconds are over after 0.6, so the remaining time must not start a
    // fourth.
    advance(1);
    EXPECT_EQ(calls, 3);

    node->setRotation(0);
    // This action does not end by itself, which is why it gets a tag to be found and stopped by.
    // One second is 2.5 rounds of 0.4, so 2.5 * 90 = 225 degrees.
    auto spin = RepeatForever::create(RotateBy::create(0.4f, 90).get());
    spin->setTag(5);
    node->runAction(spin.get());
    advance(1.0f); // two and a half turns of 90
    EXPECT_NEAR(node->getRotation(), 225, 1e-2);
    EXPECT_NE(node->getActionByTag(5), nullptr);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
}

TEST_F(ActionsTest, BlinkRestoresVisibility)
{
    node->runAction(Blink::create(1, 5).get());
    int hiddenFrames = 0;
    for (int i = 0; i < 10; ++i) {
        step(1, 0.1f);
        if (!node->isVisible()) ++hiddenFrames;
    }
    // How many frames are hidden is left open; what counts is that it blinks at all and that the
    // node is visible once the action is over.
    EXPECT_GT(hiddenFrames, 0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, CallFuncNPassesTheTargetAsSender)
{
    Node* sender = nullptr;
    node->runAction(CallFuncN::create([&](Node* n) { sender = n; }).get());
    step();
    EXPECT_EQ(sender, node.get());
}

TEST_F(ActionsTest, AnActionRemovingItsOwnTargetIsSafe)
{
    Node* raw = node.get();
    // Gives up the fixture's reference, so nothing in the test keeps the node alive when it is
    // removed in the middle of its own sequence. The raw pointer is used to start the actions and
    // must not be touched after the steps.
    node.reset();
    raw->runAction(Sequence::create({DelayTime::create(0.1f).get(), RemoveSelf::create().get(),
                                     MoveBy::create(1, {5, 5}).get()})
                       .get());
    step(3, 0.1f);
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
}

TEST(Easing, CurvesMatchTheirStandardShapes)
{
    struct Case {
        const char* name;
        float (*curve)(float);
        float t, expected;
    };
    // At 0.2 the bounce is still in its first arc, 7.5625 * t * t = 0.3025. The elastic value at
    // 0.15 with period 0.3 is the peak of the sine, 1 + 2^-1.5 = 1.35355. Rate 2 gives the square
    // root, so 0.25 becomes 0.5.
    const Case cases[] = {
        {"sine in", easing::sineIn, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {"sine out", easing::sineOut, 0.5f, std::sin(0.25f * 3.14159265f)},
        {"bounce out at 1", easing::bounceOut, 1, 1},
        {"bounce out early", easing::bounceOut, 0.2f, 7.5625f * 0.04f},
        {"elastic out start", [](float t) { return easing::elasticOut(t, 0.3f); }, 0, 0},
        {"elastic out end", [](float t) { return easing::elasticOut(t, 0.3f); }, 1, 1},
        {"elastic overshoots", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.15f, 1.35355f},
        {"ease out rate 2", [](float t) { return easing::easeOut(t, 2); }, 0.25f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(c.t), c.expected, 2e-3);
    }
}

TEST_F(ActionsTest, EasedActionsEndExactlyAtTheirTarget)
{
    node->runAction(EaseElasticOut::create(MoveTo::create(1, {100, 0}).get(), 0.4f).get());
    float highest = 0;
    for (int i = 0; i < 10; ++i) {
        step(1, 0.1f);
        highest = std::max(highest, node->getPositionX());
    }
    // Shows that the curve really went past the target; without this the exact end below could
    // also be met by an ease that clips at 1.
    EXPECT_GT(highest, 100);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    // These four run at the same time but each drives a different property, so each end value can
    // be read on its own.
    node->runAction(EaseSineOut::create(ScaleTo::create(0.5f, 2).get()).get());
    node->runAction(EaseBounceOut::create(FadeTo::create(0.5f, 10).get()).get());
    node->runAction(EaseOut::create(RotateTo::create(0.5f, 45).get(), 3).get());
    node->runAction(EaseSineIn::create(MoveBy::create(0.5f, {0, 10}).get()).get());
    advance(0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

TEST_F(ActionsTest, AnOvershootingEaseFinishesItsChildrenOnlyAtTheEnd)
{
    // Each composite ends in a call that must come at the end, and a move that the curve's
    // overshoot carries past its end and back.
    struct Case {
        const char* name;
        std::function<RefPtr<ActionInterval>(int&)> make;
        float (*read)(Node&);
        float end;
        // The repeat makes one call rightly before the end, when its first round is over; only the
        // second call has to wait.
        int callsBeforeEnd;
    };
    const Case cases[] = {
        {"sequence",
         [](int& calls) {
             return RefPtr<ActionInterval>(
                 Sequence::create({MoveBy::create(0.5f, {100, 0}).get(), MoveBy::create(0.5f, {0, 100}).get(),
                                   CallFunc::create([&] { ++calls; }).get()}));
         },
         [](Node& n) { return n.getPositionY(); }, 100, 0},
        {"repeat",
         [](int& calls) {
             auto round = Sequence::create(
                 {MoveBy::create(0.5f, {50, 0}).get(), CallFunc::create([&] { ++calls; }).get()});
             return RefPtr<ActionInterval>(Repeat::create(round.get(), 2));
         },
         [](Node& n) { return n.getPositionX(); }, 100, 1},
        {"spawn",
         [](int& calls) {
             return RefPtr<ActionInterval>(Spawn::create(
                 {MoveBy::create(1, {0, 100}).get(),
                  Sequence::create({DelayTime::create(1).get(), CallFunc::create([&] { ++calls; }).get()})
                      .get()}));
         },
         [](Node& n) { return n.getPositionY(); }, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition({0, 0});
        // The actions capture this counter by reference, and it lives for one row. That holds
        // because the action is over by the 60th frame, as the last check of the row confirms.
        int calls = 0;
        node->runAction(EaseElasticOut::create(c.make(calls).get(), 0.3f).get());
        float highest = 0;
        for (int frame = 0; frame < 59; ++frame) {
            step(1, 1.f / 60);
            highest = std::max(highest, c.read(*node));
            // The curve passes 1 early and swings around it, so a composite that treated progress
            // of 1 as finished would make its last call many frames too soon.
            ASSERT_LE(calls, c.callsBeforeEnd) << "frame " << frame;
        }
        // The peak is about 1.35, so the spawn's move of 100 reaches about 135, well above the
        // margin of 10.
        EXPECT_GT(highest, c.end + 10) << "the overshoot reaches the last move";
        step(1, 1.f / 60);
        EXPECT_EQ(calls, c.callsBeforeEnd + 1);
        EXPECT_FLOAT_EQ(c.read(*node), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, ClonesAreIndependent)
{
    auto move = MoveBy::create(1, {10, 0});
    auto other = Node::create();
    director()->getRunningScene()->addChild(other.get());
    node->runAction(move.get());
    // The clone is taken after the original has been started, so it must not bring along the
    // original's target or elapsed time. Each then covers the full 10 on its own node.
    other->runAction(cloneAs(*move).get());
    advance(1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3);
}

} // namespace

// The scrolling strip under scripted fingers: the drag threshold, the resistance past either end
// and the snap back, flings from the step history, the window of items shown around the selection,
// cancelled and second fingers. A strip of 63 plain nodes with the skin screen's geometry.
#include "ui/collection/SelectionTestSupport.h"

#include "game/ui/collection/ScrollLayerBase.h"
#include "game/ui/collection/ScrollMoveTo.h"

#include "engine/action/Actions.h"

#include <cmath>

namespace {

using selectiontest::Finger;
using engine::Vec2;

class TestStrip : public gillwick::ScrollLayerBase {
public:
    static constexpr int kCount = 63;
    static constexpr float kSpacing = 157;

    static engine::RefPtr<TestStrip> create() { return engine::createWithInit<TestStrip>(); }
    bool init() override
    {
        if (!ScrollLayerBase::init()) return false;
        halfSize = {visibleSize.width / 2, visibleSize.height / 2};
        itemCount = kCount;
        itemSpacing = kSpacing;
        itemXOffset = 80;
        itemY = halfSize.height;
        for (int i = 0; i < kCount; ++i) {
            auto item = engine::Node::create();
            item->setPosition(static_cast<float>(i) * kSpacing + itemXOffset, itemY);
            content->addChild(item, i, i);
        }
        rightBound = halfSize.width - kSpacing / 2;
        leftBound = kSpacing * (kCount - 1) - rightBound;
        flingFactor = kSpacing * kCount;
        content->setPositionX(rightBound);
        setSelectionCallback([this](bool initial) {
            ++selections;
            EXPECT_FALSE(initial);
        });
        return true;
    }
    void setStripX(float x) { content->setPositionX(x); }
    float stripX() const { return content->getPositionX(); }
    std::vector<int> visibleItems() const
    {
        std::vector<int> shown;
        for (engine::Node* child : content->getChildren())
            if (child->isVisible()) shown.push_back(child->getTag());
        return shown;
    }
    int selections = 0;
};

class ScrollLayerBaseTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runScene();
        strip = TestStrip::create();
        scene->addChild(strip, 10);
        strip->setEnableLayer(true);
    }
    // Finger down at `from`, then one move by each dx in turn.
    void drag(Finger& finger, Vec2 from, std::initializer_list<float> steps)
    {
        finger.down(from);
        Vec2 at = from;
        for (float dx : steps) {
            at.x += dx;
            finger.moveTo(at);
        }
    }
    // A range of item indices, both ends included.
    static std::vector<int> items(int first, int last)
    {
        std::vector<int> out;
        for (int i = first; i <= last; ++i)
            out.push_back(i);
        return out;
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<TestStrip> strip;
};

TEST_F(ScrollLayerBaseTest, MovesUnderTheThresholdNeitherMoveTheStripNorCountAsADrag)
{
    const float start = strip->stripX();
    Finger finger(1);
    drag(finger, {300, 500}, {4, -3, 7.9f}); // 8.9 from where it went down
    EXPECT_FLOAT_EQ(strip->stripX(), start);
    EXPECT_FALSE(strip->isDragged());
    finger.up();
    step(30);
    EXPECT_FLOAT_EQ(strip->stripX(), start) << "a release without a drag does not fling";
    EXPECT_FALSE(strip->isMoving());
}

TEST_F(ScrollLayerBaseTest, SmallMovesAddUpUntilTheyReachTheThreshold)
{
    strip->setStripX(-1000);
    Finger finger(1);
    drag(finger, {300, 500}, {-4, -4});
    EXPECT_FLOAT_EQ(strip->stripX(), -1000);
    finger.moveTo({288, 500}); // 12 from where the finger went down
    EXPECT_FLOAT_EQ(strip->stripX(), -1012);
    EXPECT_TRUE(strip->isDragged());
}

TEST_F(ScrollLayerBaseTest, PastTheFirstItemTheStripFollowsAtAFifthAndSnapsBackInAThirdOfASecond)
{
    const float right = strip->getRightBound();
    Finger finger(1);
    // At the bound itself the strip still follows in full; past it, at a fifth.
    drag(finger, {100, 500}, {50, 50, 50});
    EXPECT_FLOAT_EQ(strip->stripX(), right + 50 + 10 + 10);
    EXPECT_EQ(strip->getSelectedIndex(), 0);
    finger.up();
    step(9); // half way, at an even pace
    EXPECT_NEAR(strip->stripX(), right + 35, 1.5f);
    step(9);
    EXPECT_FLOAT_EQ(strip->stripX(), right);
    step(5);
    EXPECT_FLOAT_EQ(strip->stripX(), right);
    EXPECT_EQ(strip->getSelectedIndex(), 0);
}

TEST_F(ScrollLayerBaseTest, PastTheLastItemTheStripResistsAndSnapsBack)
{
    const float left = -strip->getLeftBound();
    strip->setStripX(left);
    Finger finger(1);
    // At the left bound the strip resists already, whichever way it is pulled.
    drag(finger, {400, 500}, {-50, -50});
    EXPECT_FLOAT_EQ(strip->stripX(), left - 20);
    EXPECT_EQ(strip->getSelectedIndex(), TestStrip::kCount - 1);
    finger.up();
    step(19);
    EXPECT_FLOAT_EQ(strip->stripX(), left);
    EXPECT_EQ(strip->getSelectedIndex(), TestStrip::kCount - 1);
}

struct FlingCase {
    const char* name;
    float startX;
    std::vector<float> steps;
    // The strip's x once the fling is over; NAN: the bound named below.
    float expected;
    enum class Bound { None, Right, Left } bound;
};

class ScrollFlingTest : public ScrollLayerBaseTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(ScrollFlingTest, TheFlingGoesAsFarAsTheLastTwoStepsSay)
{
    const FlingCase& c = GetParam();
    strip->setStripX(c.startX);
    Finger finger(1);
    finger.down({320, 500});
    Vec2 at{320, 500};
    for (float dx : c.steps) {
        at.x += dx;
        finger.moveTo(at);
    }
    finger.up();
    step(25);
    float expected = c.expected;
    if (c.bound == FlingCase::Bound::Right) expected = strip->getRightBound();
    if (c.bound == FlingCase::Bound::Left) expected = -strip->getLeftBound();
    EXPECT_NEAR(strip->stripX(), expected, 0.01f);
    EXPECT_FALSE(strip->isMoving());
}

// The fling distance: fling factor (157 x 63) x 0.1 x |previous - last| x 0.03.
constexpr float kPerChange = 157.f * 63 * 0.1f * 0.03f;

INSTANTIATE_TEST_SUITE_P(
    Flings, ScrollFlingTest,
    ::testing::Values(FlingCase{"Left", -3000, {-30, -70}, -3100 - 40 * kPerChange, FlingCase::Bound::None},
                      FlingCase{"Right", -6000, {15, 60}, -5925 + 45 * kPerChange, FlingCase::Bound::None},
                      // An even pace changes nothing: the step grew by nothing, so the strip stays.
                      FlingCase{"EvenPace", -3000, {-40, -40, -40}, -3120, FlingCase::Bound::None},
                      FlingCase{"LastStepTooShort", -3000, {-60, -20}, -3080, FlingCase::Bound::None},
                      // Lands between 0 and the right bound: the first item.
                      FlingCase{"JustPastZero", -60, {25, 26}, NAN, FlingCase::Bound::Right},
                      FlingCase{"BeyondTheLastItem", -9000, {-10, -200}, NAN, FlingCase::Bound::Left}),
    [](const ::testing::TestParamInfo<FlingCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollLayerBaseTest, OnlyTheItemsAroundTheSelectionAreShownMoreOnTheSideTheStripHeadsTo)
{
    strip->setStripX(strip->stripXForItem(31));
    strip->selectionUpdater();
    EXPECT_EQ(strip->getSelectedIndex(), 31);
    EXPECT_EQ(strip->visibleItems(), items(28, 34));

    // The finger going left brings the higher items: more of them show.
    strip->setStripX(strip->stripXForItem(31) + 30);
    Finger left(1);
    drag(left, {300, 500}, {-15, -15});
    EXPECT_EQ(strip->getSelectedIndex(), 31);
    EXPECT_EQ(strip->visibleItems(), items(28, 37));
    left.cancel();

    strip->setStripX(strip->stripXForItem(31) - 30);
    Finger right(2);
    drag(right, {300, 500}, {15, 15});
    EXPECT_EQ(strip->getSelectedIndex(), 31);
    EXPECT_EQ(strip->visibleItems(), items(25, 34));
}

TEST_F(ScrollLayerBaseTest, TheSelectedItemIsTheOneNearestTheCentreAndStaysInTheStrip)
{
    struct Case {
        float offset; // from the strip x that centres item 10
        int selected;
    } cases[] = {{0, 10}, {78, 10}, {-78, 10}, {79, 9}, {-79, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        strip->setStripX(strip->stripXForItem(10) + c.offset);
        strip->selectionUpdater();
        EXPECT_EQ(strip->getSelectedIndex(), c.selected);
    }
    for (float x : {1e9f, -1e9f, NAN}) {
        SCOPED_TRACE(x);
        strip->setStripX(x);
        strip->selectionUpdater();
        EXPECT_GE(strip->getSelectedIndex(), 0);
        EXPECT_LT(strip->getSelectedIndex(), TestStrip::kCount);
    }
}

TEST_F(ScrollLayerBaseTest, EveryMoveOfTheStripTellsTheSelectionCallback)
{
    strip->setStripX(-2000);
    Finger finger(1);
    drag(finger, {300, 500}, {-30, -30});
    EXPECT_EQ(strip->selections, 2);
    finger.up(); // an even pace: a fling of no length, and one update at the release
    EXPECT_EQ(strip->selections, 3);
    strip->directMoveScrollToIndex(4);
    const int before = strip->selections;
    step(25);
    EXPECT_GT(strip->selections, before) << "every step of a move updates the selection";
    EXPECT_EQ(strip->getSelectedIndex(), 5);
}

TEST_F(ScrollLayerBaseTest, ACancelledTouchLeavesTheStripAndTheNextTouchStartsAfresh)
{
    strip->setStripX(-2000);
    Finger first(1);
    drag(first, {300, 500}, {-40, -80});
    first.cancel();
    step(25);
    EXPECT_FLOAT_EQ(strip->stripX(), -2120);
    EXPECT_FALSE(strip->isDragged());
    EXPECT_EQ(strip->getTrackedTouchId(), -1);

    Finger next(2);
    drag(next, {300, 500}, {5});
    EXPECT_EQ(strip->getTrackedTouchId(), 2);
    EXPECT_FALSE(strip->isDragged()) << "a new drag starts below the threshold";
    next.moveTo({280, 500});
    EXPECT_FLOAT_EQ(strip->stripX(), -2140);
}

TEST_F(ScrollLayerBaseTest, ASecondFingerIsSwallowedAndMovesNothing)
{
    auto below = engine::Layer::create();
    scene->addChild(below, 0);
    int heardBelow = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++heardBelow;
        return true;
    };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below.get());
    step(); // a drawn frame puts the layers in their order

    strip->setStripX(-2000);
    Finger first(1), second(2);
    first.down({300, 500});
    second.down({100, 500});
    second.moveTo({400, 500});
    EXPECT_FLOAT_EQ(strip->stripX(), -2000);
    EXPECT_EQ(heardBelow, 0);
    first.moveTo({250, 500});
    EXPECT_FLOAT_EQ(strip->stripX(), -2050);
    second.up();
    EXPECT_EQ(strip->getTrackedTouchId(), 1);
    first.up();
    EXPECT_EQ(strip->getTrackedTouchId(), -1);
}

TEST_F(ScrollLayerBaseTest, DisablingForgetsTheTouchSoTheLayerListensAgainWhenEnabled)
{
    strip->setStripX(-2000);
    Finger first(1);
    drag(first, {300, 500}, {-50});
    strip->setEnableLayer(false);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(strip->isListening());
    first.up(); // heard by no one now

    strip->setEnableLayer(true);
    EXPECT_TRUE(strip->isVisible());
    Finger next(2);
    drag(next, {300, 500}, {-50});
    EXPECT_EQ(strip->getTrackedTouchId(), 2);
    EXPECT_FLOAT_EQ(strip->stripX(), -2100);
}

TEST_F(ScrollLayerBaseTest, ATouchStopsTheMoveUnderWay)
{
    strip->directMoveScrollToIndex(20);
    step(3);
    const float stopped = strip->stripX();
    Finger finger(1);
    finger.down({300, 500});
    step(20);
    EXPECT_FALSE(strip->isMoving());
    EXPECT_FLOAT_EQ(strip->stripX(), stopped);
}

TEST_F(ScrollLayerBaseTest, ArrowStepsMoveOneItemAndCountFromWhereAMoveIsHeading)
{
    strip->moveScrollByItems(1);
    step(25);
    EXPECT_EQ(strip->getSelectedIndex(), 1);
    EXPECT_FLOAT_EQ(strip->stripX(), strip->stripXForItem(1));
    strip->moveScrollByItems(1);
    strip->moveScrollByItems(1); // before the first has got anywhere
    step(25);
    EXPECT_EQ(strip->getSelectedIndex(), 3);
    strip->moveScrollByItems(-10);
    step(25);
    EXPECT_EQ(strip->getSelectedIndex(), 0);
    EXPECT_FLOAT_EQ(strip->stripX(), strip->getRightBound());
}

TEST_F(ScrollLayerBaseTest, TheMoveAddsOtherMovesAndCallsBackAfterEveryStep)
{
    auto node = engine::Node::create();
    scene->addChild(node);
    int steps = 0;
    auto move = gillwick::ScrollMoveTo::create(0.5f, {100, 0});
    move->setStepCallback([&] { ++steps; });
    node->runAction(move);
    node->runAction(engine::MoveBy::create(0.5f, {0, 40}));
    step(40);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3f);
    EXPECT_EQ(steps, 30); // 0.5 s of 1/60 s frames, the last included

    // Run again to a new target, from where the node is now.
    move->setTargetPosition({-50, 40});
    node->runAction(move);
    step(40);
    EXPECT_NEAR(node->getPositionX(), -50, 1e-3f);
    EXPECT_EQ(steps, 60);
}

} // namespace

// Rectangle clipping: the scissor it hands the renderer, nested clips, and switching it off.
#include "nodes/NodeTestSupport.h"

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"

namespace {

using engine::ClippingRectangleNode;
using engine::Rect;
using namespace nodetest;

class ClippingTest : public SceneTest {
protected:
    // Gives a clip something to draw, since the tests read the scissor from the recorded batches.
    // Adding it also fixes the draw order among the parent's children.
    engine::RefPtr<engine::LayerColor> square(engine::Node* parent)
    {
        auto layer = engine::LayerColor::create({255, 0, 0, 255}, 10, 10);
        parent->addChild(layer.get());
        return layer;
    }
};

TEST_F(ClippingTest, ChildrenAreClippedToTheRegionInTheNodesSpace)
{
    auto clip = ClippingRectangleNode::create(Rect(-10, -5, 20, 10));
    clip->setPosition(100, 200);
    clip->setScale(2);
    scene->addChild(clip.get());
    square(clip.get());
    square(scene.get()); // drawn after the clip: not clipped
    const auto& r = frame();
    ASSERT_EQ(r.batches().size(), 2u);
    ASSERT_EQ(r.scissors().size(), 1u);
    // The region goes through the node's scale and position: (-10, -5) * 2 + (100, 200) = (80,
    // 190), and 20 x 10 becomes 40 x 20.
    EXPECT_EQ(r.scissors()[0], Rect(80, 190, 40, 20));
    // A batch names its scissor by index into scissors(); -1 stands for no clipping.
    EXPECT_EQ(r.batches()[0].scissor, 0);
    EXPECT_EQ(r.batches()[1].scissor, -1);
}

TEST_F(ClippingTest, NestedClipsIntersect)
{
    auto outer = ClippingRectangleNode::create(Rect(0, 0, 50, 50));
    scene->addChild(outer.get());
    auto inner = ClippingRectangleNode::create(Rect(0, 0, 50, 50));
    inner->setPosition(30, 20);
    outer->addChild(inner.get());
    square(inner.get());
    const auto& r = frame();
    ASSERT_EQ(r.batches().size(), 1u);
    // The inner region spans (30, 20) to (80, 70) in the world. Its overlap with the outer one,
    // which ends at (50, 50), is 20 x 30.
    EXPECT_EQ(r.scissors()[static_cast<std::size_t>(r.batches()[0].scissor)], Rect(30, 20, 20, 30));
}

TEST_F(ClippingTest, RotatedRegionsClipToTheirBoundingBox)
{
    auto clip = ClippingRectangleNode::create(Rect(0, 0, 20, 10));
    clip->setRotation(90); // clockwise: +x turns to -y
    scene->addChild(clip.get());
    square(clip.get());
    const auto& r = frame();
    ASSERT_EQ(r.scissors().size(), 1u);
    // The turn takes (x, y) to (y, -x), so x 0 to 20 becomes y -20 to 0, and y 0 to 10 becomes x 0
    // to 10.
    Rect s = r.scissors()[0];
    EXPECT_NEAR(s.origin.x, 0, 1e-4);
    EXPECT_NEAR(s.origin.y, -20, 1e-4);
    EXPECT_NEAR(s.size.width, 10, 1e-4);
    EXPECT_NEAR(s.size.height, 20, 1e-4);
}

TEST_F(ClippingTest, DisabledOrHiddenClipsAddNoScissor)
{
    auto clip = ClippingRectangleNode::create(Rect(0, 0, 5, 5));
    scene->addChild(clip.get());
    square(clip.get());
    clip->setClippingEnabled(false);
    const auto& r = frame();
    EXPECT_TRUE(r.scissors().empty());
    ASSERT_EQ(r.batches().size(), 1u);
    EXPECT_EQ(r.batches()[0].scissor, -1);

    clip->setClippingEnabled(true);
    clip->setVisible(false);
    // The result can be ignored because r already refers to the director's renderer and shows the
    // new frame. Hiding the clip hides its children too, hence no batches.
    frame();
    EXPECT_TRUE(r.scissors().empty());
    EXPECT_TRUE(r.batches().empty());
}

TEST_F(ClippingTest, ANewClipWithoutARegionShowsNothingInside)
{
    auto clip = ClippingRectangleNode::create();
    scene->addChild(clip.get());
    square(clip.get());
    const auto& r = frame();
    // Clipping starts switched on with an empty region, so a scissor of size zero is recorded
    // rather than none at all.
    ASSERT_EQ(r.scissors().size(), 1u);
    EXPECT_EQ(r.scissors()[0].size, engine::Size(0, 0));
}

} // namespace

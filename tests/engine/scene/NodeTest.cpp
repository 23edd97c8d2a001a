/*
 * Checks how scene nodes keep their children, map coordinates, pass on opacity and colour, and
 * start, hold or drop their work as they enter and leave the running tree. Tests that need a live
 * tree call runScene first, build nodes under that scene, then move time on with step, so actions
 * and schedules advance by frames rather than by the clock. Probe records the order of life-cycle
 * calls, while Hooked lets a test change the tree from inside enter, exit, draw or update. Many of
 * the later tests leave the tree as the only holder of a node, so they also depend on the engine
 * keeping a node alive while its own callback runs.
 */
#include "support/EngineFixture.h"

#include "engine/action/Actions.h"
#include "engine/core/EventListener.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <vector>

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

class NodeTest : public testing_support::EngineFixture {};

// A node that notes its life-cycle calls.
struct Probe : Node {
    // While this is null nothing is noted. The vector belongs to the test and has to outlive the
    // node's last exit.
    std::vector<std::string>* log = nullptr;
    std::string label;
    void onEnter() override
    {
        // Noted before the base call, because the base call is what brings the children in; the
        // other way round, a child's entry would come before its parent's.
        if (log) log->push_back(label + ".enter");
        Node::onEnter();
    }
    void onExit() override
    {
        if (log) log->push_back(label + ".exit");
        Node::onExit();
    }
};

// The order of the result matters to callers: getChildren hands the children back sorted, so the
// tags read from lowest z to highest.
std::vector<int> tagsOf(Node& parent)
{
    std::vector<int> tags;
    for (Node* child : parent.getChildren())
        tags.push_back(child->getTag());
    return tags;
}

// Children with equal z keep the order they were added in: tags 1 and 3 both have z 5, so 1 stays
// ahead of 3 after 2 (z -1) and 4 (z 0).
TEST_F(NodeTest, OrdersChildrenByZThenArrival)
{
    auto parent = Node::create();
    // The temporary RefPtr is gone at the end of this statement, so from here on the parent's
    // reference alone keeps the child.
    parent->addChild(Node::create().get(), 5, 1);
    parent->addChild(Node::create().get(), -1, 2);
    parent->addChild(Node::create().get(), 5, 3);
    parent->addChild(Node::create().get(), 0, 4);
    EXPECT_THAT(tagsOf(*parent), testing::ElementsAre(2, 4, 1, 3));

    // Raising tag 2 from -1 to 10 moves it from first to last, and the others keep their relative
    // order.
    parent->getChildByTag(2)->setLocalZOrder(10);
    EXPECT_THAT(tagsOf(*parent), testing::ElementsAre(4, 1, 3, 2));
    EXPECT_EQ(parent->getChildByTag(3)->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, FindsChildrenByName)
{
    auto parent = Node::create();
    // The explicit std::string picks the overload that takes a name; an int in this place would be
    // a tag.
    parent->addChild(Node::create().get(), 0, std::string("fish"));
    ASSERT_NE(parent->getChildByName("fish"), nullptr);
    EXPECT_EQ(parent->getChildByName("zirur"), nullptr);
}

// One row of the mapping table. Both directions are checked from it: local must map to
// expectedWorld, and the result must map back to local.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    bool flipX;
    Vec2 local, expectedWorld;
};

// A local point is taken relative to the anchor (anchor times content size), scaled, rotated and
// then moved by the position. For "anchored" the anchor lies at 0.5 * 40 = 20, so (0, 0) lands on
// (100 - 20, 50 - 20) = (80, 30). In "scaled" the local point is the anchor itself, so it stays on
// the position whatever the scale. Positive rotation is clockwise with y pointing up, which takes
// (10, 0) to (0, -10). Flipping mirrors inside the content box, so x = 0 becomes 40 even with the
// anchor at 0.
TEST_F(NodeTest, MapsNodeSpaceToWorldSpace)
{
    const TransformCase cases[] = {
        {"plain", {100, 50}, {0, 0}, 1, 1, 0, false, {10, 10}, {110, 60}},
        {"anchored", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, false, {0, 0}, {80, 30}},
        {"scaled", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, false, {20, 20}, {0, 0}},
        {"clockwise quarter", {0, 0}, {0, 0}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"flipped", {0, 0}, {0, 0}, 1, 1, 0, true, {0, 5}, {40, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        // Anchors are fractions of this size and the flip mirrors across it, so the expected
        // values in the table hold only for 40 by 40.
        node->setContentSize({40, 40});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setFlippedX(c.flipX);
        Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4);
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4);
        Vec2 back = node->convertToNodeSpace(world);
        // The way back gets a looser tolerance than the way out, since the float rounding of both
        // conversions adds up.
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

// The child's anchor sits at (5, 5) in the parent, which places and doubles it: 100 + 2 * 5 = 110.
// The bounding box stays in the parent's space, so the parent's scale does not show in it: the
// origin is (5 - 0.5 * 10, 5 - 0.5 * 20) = (0, -5) and the size is still 10 by 20.
TEST_F(NodeTest, ChainsParentTransformsAndBoundsInParentSpace)
{
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    parent->addChild(child.get());
    Vec2 world = child->convertToWorldSpaceAR({0, 0});
    EXPECT_FLOAT_EQ(world.x, 110);
    EXPECT_FLOAT_EQ(world.y, 110);
    engine::Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 0);
    EXPECT_FLOAT_EQ(box.origin.y, -5);
    EXPECT_FLOAT_EQ(box.size.width, 10);
    EXPECT_FLOAT_EQ(box.size.height, 20);
}

// Displayed values are the node's own values multiplied by the parent's, on a scale of 0 to 255:
// 128 * 128 / 255 is about 64. The child's own opacity stays at 128, so cascading never overwrites
// what was set on it.
TEST_F(NodeTest, CascadesOpacityAndColourOnlyWhenEnabled)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child.get());
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Switching the cascade on has to refresh children already attached, as the parent's opacity
    // was set before this and is not set again.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
    EXPECT_EQ(child->getOpacity(), 128);
}

TEST_F(NodeTest, EntersAndExitsWithTheRunningTree)
{
    std::vector<std::string> log;
    engine::Scene* scene = runScene();
    auto a = engine::createWithInit<Probe>();
    a->log = &log;
    a->label = "a";
    auto b = engine::createWithInit<Probe>();
    b->log = &log;
    b->label = "b";
    // Joining a parent that is not running must not enter the child; both enter together once the
    // parent reaches the scene.
    a->addChild(b.get());
    EXPECT_FALSE(a->isRunning());
    scene->addChild(a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    EXPECT_THAT(log, testing::ElementsAre("a.enter", "b.enter", "a.exit", "b.exit"));
}

TEST_F(NodeTest, RemovalStopsActionsSchedulesAndListeners)
{
    engine::Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node.get());
    // Shared by the schedule and the listener, so a count that stays at 1 after removal shows that
    // neither ran again.
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(engine::MoveBy::create(1, {100, 0}).get());
    auto listener = engine::EventListenerCustom::create("ping", [&](engine::EventCustom*) { ++ticks; });
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener.get(), node.get());
    step();
    EXPECT_EQ(ticks, 1);

    node->removeFromParent();
    step(10);
    director()->getEventDispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_FALSE(listener->isRegistered());
    // The move covers 100 / 60, about 1.67 units, in a frame. One frame ran before the removal, so
    // the position must be below two frames' worth; ten more frames would have carried it far past
    // that.
    EXPECT_LT(node->getPositionX(), 100.f / 60 * 2);
}

TEST_F(NodeTest, ChildrenMayBeRemovedAndAddedFromCallbacks)
{
    engine::Scene* scene = runScene();
    auto holder = Node::create();
    scene->addChild(holder.get());
    for (int i = 0; i < 5; ++i)
        holder->addChild(Node::create().get(), 0, i);
    // Each child removes the next one and adds a new node when its action ends.
    for (int i = 0; i < 5; ++i) {
        Node* child = holder->getChildByTag(i);
        // The capture is a raw pointer, so the action holds no reference to the holder; the test's
        // own RefPtr keeps it alive. For i = 4 the callback asks to remove tag 5, which does not
        // exist, and that must do no harm.
        child->runAction(engine::CallFunc::create([holder = holder.get(), i] {
                             holder->removeChildByTag(i + 1);
                             holder->addChild(Node::create().get(), 0, 100 + i);
                         }).get());
    }
    step(2);
    // Actions run in the order they were started: 0 removes 1 (whose action never runs), 2 removes 3.
    std::vector<int> tags = tagsOf(*holder);
    std::sort(tags.begin(), tags.end());
    EXPECT_THAT(tags, testing::ElementsAre(0, 2, 4, 100, 102, 104));

    // A node removing itself from inside its own schedule.
    auto self = Node::create();
    scene->addChild(self.get());
    Node* raw = self.get();
    // Drops the test's reference, so the scene's is the last one and the node's removal happens
    // inside the very callback it owns.
    self.reset();
    raw->schedule([raw](float) { raw->removeFromParent(); }, "leave");
    step(2);
    // The one child left is holder.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Held time is not made up later: after 30 paused and 30 live frames the count is 30, and the move
// has done half of its 60 units.
TEST_F(NodeTest, PausedNodesHoldTheirActionsAndSchedules)
{
    engine::Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node.get());
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(engine::MoveBy::create(1, {60, 0}).get());
    node->pause();
    step(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    node->resume();
    step(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

// A node that runs a hook after the base class has entered or exited.
struct Hooked : Node {
    // Hooks left empty are skipped. Each gets the node itself, so one function can serve several
    // nodes.
    std::function<void(Hooked*)> afterEnter, afterExit, afterDraw, onUpdate;
    void update(float) override
    {
        if (onUpdate) onUpdate(this);
    }
    void onEnter() override
    {
        Node::onEnter();
        if (afterEnter) afterEnter(this);
    }
    void onExit() override
    {
        Node::onExit();
        if (afterExit) afterExit(this);
    }
    // Stands in for the base draw, so a Hooked node runs its hook here and nothing else.
    void draw(engine::Renderer&, const engine::AffineTransform&) override
    {
        if (afterDraw) afterDraw(this);
    }
};

// The exit hook changes the tree while removeChild is still at work on the same parent and child.
// There is no expectation on the outcome: a case passes when the removal and the following frame
// get through without touching a destroyed node.
TEST_F(NodeTest, AChildMayRemoveItselfOrItsParentWhileItExits)
{
    struct Case {
        const char* name;
        std::function<void(Hooked* child, Node* parent)> onExit;
    };
    const Case cases[] = {
        {"removes itself", [](Hooked* child, Node*) { child->removeFromParent(); }},
        {"closes its parent", [](Hooked*, Node* parent) { parent->removeFromParent(); }},
        {"empties its parent", [](Hooked*, Node* parent) { parent->removeAllChildren(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = runScene();
        Node* parent = nullptr;
        Hooked* child = nullptr;
        {
            // Only the tree holds them, as in the game.
            auto p = Node::create();
            auto h = engine::createWithInit<Hooked>();
            p->addChild(h);
            // A second child, so that the parent still has something to remove when the hook
            // empties or closes it.
            p->addChild(Node::create());
            scene->addChild(p);
            parent = p.get();
            child = h.get();
        }
        child->afterExit = [&c, parent](Hooked* self) { c.onExit(self, parent); };
        parent->removeChild(child);
        step();
        // Clears the running scene, so the next case starts from a fresh one.
        director()->reset();
    }
}

// Changes to the child list during the walk must not make it miss anyone. If tag 1 leaves while
// entering, tag 2 slides into its place, and a plain index loop would go straight on to tag 3. If
// tag 3 is brought forward, the order becomes 3, 0, 1, 2, and such a loop would meet 1 again and
// never reach 3.
TEST_F(NodeTest, EveryChildEntersAndExitsWhenSiblingsComeAndGo)
{
    struct Case {
        const char* name;
        std::function<void(Hooked* self, Node* parent)> onEnter;
    };
    const Case cases[] = {
        {"leaves at once", [](Hooked* self, Node*) { self->removeFromParent(); }},
        {"removes the first child", [](Hooked*, Node* parent) { parent->removeChildByTag(0); }},
        {"removes the next child",
         [](Hooked* self, Node* parent) { parent->removeChildByTag(self->getTag() + 1); }},
        {"brings a sibling forward",
         [](Hooked*, Node* parent) {
             // Setting the z order is not enough for this case: the list itself has to be
             // rearranged during the walk, which the getChildren call brings about.
             parent->getChildByTag(3)->setLocalZOrder(-5);
             parent->getChildren(); // sorts them
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = runScene();
        auto parent = Node::create();
        for (int i = 0; i < 4; ++i) {
            auto child = engine::createWithInit<Hooked>();
            parent->addChild(child, 0, i);
        }
        static_cast<Hooked*>(parent->getChildByTag(1))->afterEnter = [&c, p = parent.get()](Hooked* self) {
            self->afterEnter = nullptr;
            c.onEnter(self, p);
        };
        // The parent enters the running tree here with all four children attached, so the hook on
        // tag 1 fires in the middle of the walk.
        scene->addChild(parent);
        for (Node* child : parent->getChildren())
            EXPECT_TRUE(child->isRunning()) << child->getTag();
        // And on the way out: a child's exit removes a sibling.
        static_cast<Hooked*>(parent->getChildren().front())->afterExit = [p = parent.get()](Hooked*) {
            p->removeChild(p->getChildren().back());
        };
        parent->removeFromParentAndCleanup(false);
        for (Node* child : parent->getChildren())
            EXPECT_FALSE(child->isRunning()) << child->getTag();
        director()->reset();
    }
}

// The holder leaves during its own draw while the sibling at z 2, sorted behind it, is still to
// come. The second frame then draws the tree without it, and only the sibling is counted.
TEST_F(NodeTest, ANodeMayRemoveItselfWhileItIsDrawn)
{
    engine::Scene* scene = runScene();
    {
        auto holder = engine::createWithInit<Hooked>();
        holder->addChild(Node::create(), 1);
        holder->afterDraw = [](Hooked* self) { self->removeFromParent(); };
        scene->addChild(holder);
        scene->addChild(Node::create(), 2);
    }
    step(2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Pausing covers work added later, not just what was there at the time. After resuming, 30 ticks
// and the single scheduleOnce call make 31. The ping sent during the pause is dropped rather than
// kept for later, so heard ends at 1.
TEST_F(NodeTest, APausedNodeHoldsWhatIsStartedOnItAfterwards)
{
    engine::Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->pause();
    EXPECT_TRUE(node->isPaused());

    int ticks = 0, heard = 0;
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    node->schedule([&](float) { ++ticks; }, "tick");
    node->scheduleOnce([&](float) { ++ticks; }, 0, "once");
    auto listener = engine::EventListenerCustom::create("ping", [&](engine::EventCustom*) { ++heard; });
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
    step(30);
    director()->getEventDispatcher().dispatchCustomEvent("ping");
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(heard, 0);

    node->resume();
    EXPECT_FALSE(node->isPaused());
    step(30);
    director()->getEventDispatcher().dispatchCustomEvent("ping");
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(ticks, 31);
    EXPECT_EQ(heard, 1);
}

// Entering the tree again must not undo an explicit pause; only resume does.
TEST_F(NodeTest, PauseLastsThroughLeavingAndJoiningTheTree)
{
    engine::Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    node->pause();
    // Without cleanup the action stays with the node, so it can go on once the node is back.
    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    node->resume();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

// Work may be started on a node outside the tree, but it waits until the node runs. The node is
// never added here, so resume has nothing it may set going.
TEST_F(NodeTest, ResumingANodeOutsideTheRunningTreeStartsNothing)
{
    runScene();
    auto node = Node::create();
    int ticks = 0;
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    node->schedule([&](float) { ++ticks; }, "tick");
    node->pause();
    node->resume();
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(node->isRunning());
}

TEST_F(NodeTest, ANodeMayRemoveItselfFromItsOwnCallbacks)
{
    // Each way in which a node's own callback runs; the callback takes the node out of the tree
    // (which held the only reference) and then goes on using it, as a closing screen does.
    auto leave = [](Node* self) {
        self->removeFromParent();
        // A write after the removal: it is valid only while the engine holds its own reference to
        // the node until the callback returns.
        self->setTag(7);
    };
    // arm attaches the callback to a node already in the scene. fire sends the event that frames
    // alone do not produce, and is empty where step itself runs the callback.
    struct Case {
        const char* name;
        std::function<void(Hooked*)> arm;
        std::function<void()> fire;
    };
    auto& dispatcher = director()->getEventDispatcher();
    const Case cases[] = {
        {"schedule", [&](Hooked* n) { n->schedule([n, &leave](float) { leave(n); }, "leave"); }, [] {}},
        {"scheduleOnce", [&](Hooked* n) { n->scheduleOnce([n, &leave](float) { leave(n); }, 0, "leave"); },
         [] {}},
        {"update",
         [&](Hooked* n) {
             n->onUpdate = leave;
             n->scheduleUpdate();
         },
         [] {}},
        {"action", [&](Hooked* n) { n->runAction(engine::CallFuncN::create(leave)); }, [] {}},
        {"touch listener",
         [&](Hooked* n) {
             auto listener = engine::EventListenerTouchOneByOne::create();
             listener->onTouchBegan = [n, &leave](engine::Touch*, engine::Event*) {
                 leave(n);
                 return true;
             };
             dispatcher.addEventListenerWithSceneGraphPriority(listener, n);
         },
         [&] {
             engine::Touch t;
             t.begin(1, {1, 1});
             dispatcher.dispatchTouchBegan(t);
             // The same touch goes on to its end after the node has left, so the dispatcher must
             // cope with a listener whose node is gone.
             dispatcher.dispatchTouchEnded(t);
         }},
        {"key listener",
         [&](Hooked* n) {
             auto listener = engine::EventListenerKeyboard::create();
             listener->onKeyReleased = [n, &leave](engine::KeyCode, engine::Event*) { leave(n); };
             dispatcher.addEventListenerWithSceneGraphPriority(listener, n);
         },
         [&] { dispatcher.dispatchKey(engine::KeyCode::Back, false); }},
        {"custom listener",
         [&](Hooked* n) {
             auto listener = engine::EventListenerCustom::create(
                 "close", [n, &leave](engine::EventCustom*) { leave(n); });
             dispatcher.addEventListenerWithSceneGraphPriority(listener, n);
         },
         [&] { dispatcher.dispatchCustomEvent("close"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = runScene();
        Hooked* node = nullptr;
        {
            auto fresh = engine::createWithInit<Hooked>();
            scene->addChild(fresh);
            // Only the raw pointer outlives this block, which leaves the scene as the node's sole
            // owner before the callback is armed.
            node = fresh.get();
        }
        c.arm(node);
        step();
        c.fire();
        // One more frame after the node has left, to show that nothing still tries to run on it.
        step();
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        director()->reset();
    }
}

} // namespace

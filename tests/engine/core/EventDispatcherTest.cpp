/*
 * Sends touches, keys and custom events through the director's dispatcher and compares the order
 * in which listeners hear them. The touch tests hang listeners on nodes at chosen depths, and each
 * callback appends to one shared log, so a single comparison covers order, claims and silence.
 * Where the order of nodes matters, a frame is stepped before dispatching, since scene graph order
 * follows the draw order. Keys and custom events are counted instead of logged.
 */
#include "support/EngineFixture.h"

#include "engine/core/EventDispatcher.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

class EventDispatcherTest : public testing_support::EngineFixture {
protected:
    EventDispatcher& dispatcher() { return director()->getEventDispatcher(); }

    // A node at `z` with a touch listener that logs its name and claims when told to.
    RefPtr<EventListenerTouchOneByOne> touchable(Node* parent, int z, const std::string& name, bool claims,
                                                 bool swallows)
    {
        // The local reference to the node ends with this method, so the parent is what keeps the
        // node in the scene.
        auto node = Node::create();
        parent->addChild(node.get(), z);
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The return value is the claim: only a listener that returned true here goes on to hear
        // the moves and the end of that touch.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ".began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener.get(), node.get());
        return listener;
    }
    void tap()
    {
        // One Touch object goes through all three phases, so the later ones can be matched to the
        // claims made at the start.
        Touch t;
        t.begin(1, {10, 10});
        dispatcher().dispatchTouchBegan(t);
        t.moveTo({12, 12});
        dispatcher().dispatchTouchMoved(t);
        dispatcher().dispatchTouchEnded(t);
    }
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TheTopmostNodeHearsFirstAndAClaimSwallows)
{
    Scene* scene = runScene();
    // The nodes are added in the order 0, 5, 1, so neither registration order nor its reverse
    // gives the expected result; only depth does.
    touchable(scene, 0, "bottom", true, true);
    touchable(scene, 5, "top", true, true);
    touchable(scene, 1, "middle", false, true);
    step(); // draw once so the draw order is known
    tap();
    // The claim by "top" also swallows the touch, so "middle" and "bottom" do not even hear it
    // begin.
    EXPECT_THAT(log, testing::ElementsAre("top.began", "top.moved", "top.ended"));
}

TEST_F(EventDispatcherTest, UnclaimedTouchesFallThroughAndNonSwallowingClaimsShare)
{
    Scene* scene = runScene();
    touchable(scene, 0, "bottom", true, false);
    // Swallowing counts only together with a claim. This listener declines the touch, so its
    // swallow flag holds nothing back.
    touchable(scene, 2, "top", false, true);
    touchable(scene, 1, "middle", true, false);
    step();
    tap();
    // Both "middle" and "bottom" claim without swallowing, so both follow the touch, and each
    // phase reaches them in depth order before the next phase starts.
    EXPECT_THAT(log, testing::ElementsAre("top.began", "middle.began", "bottom.began", "middle.moved",
                                          "bottom.moved", "middle.ended", "bottom.ended"));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph)
{
    Scene* scene = runScene();
    // This listener and the two below decline the touch, so nothing stops it on the way and only
    // the beginnings are logged.
    touchable(scene, 0, "graph", false, false);
    auto early = EventListenerTouchOneByOne::create();
    early->onTouchBegan = [this](Touch*, Event*) { log.push_back("early"); return false; };
    auto late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [this](Touch*, Event*) { log.push_back("late"); return false; };
    // The late listener is registered first to show that the number decides: negative priorities
    // run before the scene graph, positive ones after it.
    dispatcher().addEventListenerWithFixedPriority(late.get(), 10);
    dispatcher().addEventListenerWithFixedPriority(early.get(), -10);
    step();
    tap();
    EXPECT_THAT(log, testing::ElementsAre("early", "graph.began", "late"));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningTreeHearNothing)
{
    Scene* scene = runScene();
    auto detached = Node::create();
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) { log.push_back("detached"); return true; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener.get(), detached.get());
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(detached.get());
    // No frame is stepped after the node is attached, so joining the running tree has to count at
    // once, even before the node has been drawn.
    tap();
    EXPECT_THAT(log, testing::ElementsAre("detached"));
}

TEST_F(EventDispatcherTest, AClaimantRemovedMidTouchHearsNoMore)
{
    Scene* scene = runScene();
    // The test keeps its own reference, so the listener outlives its node and its silence cannot
    // come from having been destroyed.
    auto listener = touchable(scene, 0, "only", true, true);
    step();
    Touch t;
    t.begin(3, {1, 1});
    dispatcher().dispatchTouchBegan(t);
    // Removing the node in the middle of a touch ends the claim without a call to
    // onTouchCancelled, which would have logged a line.
    scene->removeAllChildren();
    dispatcher().dispatchTouchMoved(t);
    dispatcher().dispatchTouchEnded(t);
    EXPECT_THAT(log, testing::ElementsAre("only.began"));
}

TEST_F(EventDispatcherTest, AConsumedKeyReachesNoOtherListenerEvenOnTheSameNode)
{
    Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node.get(), 3);
    auto other = Node::create();
    scene->addChild(other.get(), 1);
    int consumed = 0, reachedOther = 0;
    // The same node registers itself three times; the first to hear consumes the key.
    std::vector<RefPtr<EventListenerKeyboard>> keep;
    for (int i = 0; i < 3; ++i) {
        auto keys = EventListenerKeyboard::create();
        // Only the release is handled, so the press dispatched first leaves both counters alone.
        keys->onKeyReleased = [&](KeyCode key, Event* event) {
            if (key != KeyCode::Back) return;
            ++consumed;
            // Stopping the event has to skip the two remaining listeners on this node as well as
            // those on other nodes; otherwise consumed would reach 3.
            event->stopPropagation();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(keys.get(), node.get());
        keep.push_back(keys);
    }
    auto otherKeys = EventListenerKeyboard::create();
    // Counts whatever key it hears, so a zero shows that the release did not get this far.
    otherKeys->onKeyReleased = [&](KeyCode, Event*) { ++reachedOther; };
    dispatcher().addEventListenerWithSceneGraphPriority(otherKeys.get(), other.get());
    step();
    dispatcher().dispatchKey(KeyCode::Back, true);
    dispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(reachedOther, 0);
}

TEST_F(EventDispatcherTest, CustomEventsReachEveryListenerOfTheirName)
{
    Scene* scene = runScene();
    int a = 0, b = 0, c = 0;
    // Declared before the second listener because that one's callback captures it by reference; it
    // is filled in below, before the first dispatch.
    RefPtr<EventListenerCustom> third;
    // The payload travels as an untyped pointer, so sender and listener must agree on the type,
    // and the value must live until the dispatch returns.
    auto first = EventListenerCustom::create("event_renderer_recreated",
                                             [&](EventCustom* e) { a += *static_cast<int*>(e->getUserData()); });
    auto second = EventListenerCustom::create("event_renderer_recreated", [&](EventCustom*) {
        ++b;
        dispatcher().removeEventListener(third.get()); // takes effect at once
    });
    third = EventListenerCustom::create("event_renderer_recreated", [&](EventCustom*) { ++c; });
    // Adding 100 makes a match on the wrong name stand out from an ordinary call to the third
    // listener.
    auto unrelated = EventListenerCustom::create("other", [&](EventCustom*) { c += 100; });
    dispatcher().addEventListenerWithSceneGraphPriority(first.get(), scene);
    // Priority 1 puts this one ahead of the third listener, so the removal happens while the third
    // is still waiting for its turn.
    dispatcher().addEventListenerWithFixedPriority(second.get(), 1);
    dispatcher().addEventListenerWithFixedPriority(third.get(), 2);
    dispatcher().addEventListenerWithFixedPriority(unrelated.get(), 3);
    int payload = 5;
    dispatcher().dispatchCustomEvent("event_renderer_recreated", &payload);
    // The second round removes the third listener again, so removing one that is already gone must
    // do no harm.
    dispatcher().dispatchCustomEvent("event_renderer_recreated", &payload);
    // The payload of 5 arrives twice.
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 0);
}

} // namespace

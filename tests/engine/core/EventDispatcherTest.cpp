/*
 * Checks who hears a touch, a key or a custom event, in which order, and when an event stops
 * travelling. Listeners are tied either to a node, and then follow the draw order, or to a fixed
 * number; each one writes to a log or a counter that is compared after the dispatch. Stepping a
 * frame first lets the dispatcher learn the draw order. Later tests change the listeners while an
 * event is under way, nest dispatches, remove nodes that have listeners, and mark a screen as
 * modal so that the rest of the scene goes silent.
 */
#include "support/EngineFixture.h"

#include "engine/core/EventDispatcher.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

// The log is shared by the listeners a test makes, so its order shows the order of delivery across
// all of them.
class EventDispatcherTest : public testing_support::EngineFixture {
protected:
    EventDispatcher& dispatcher() { return director()->getEventDispatcher(); }

    // A node at `z` with a touch listener that logs its name and claims when told to.
    RefPtr<EventListenerTouchOneByOne> touchable(Node* parent, int z, const std::string& name, bool claims,
                                                 bool swallows)
    {
        // The parent keeps the node alive, so only the listener needs to be returned. The
        // callbacks hold a pointer to the fixture for its log.
        auto node = Node::create();
        parent->addChild(node.get(), z);
        auto listener = EventListenerTouchOneByOne::create();
        // Swallowing matters only together with a claim: a listener that returns false from began
        // lets the touch go on whatever this is set to.
        listener->setSwallowTouches(swallows);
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
    // One finger going down, moving and lifting. The same touch object goes through the three
    // phases, as claims are remembered from its beginning.
    void tap()
    {
        Touch t;
        t.begin(1, {10, 10});
        dispatcher().dispatchTouchBegan(t);
        t.moveTo({12, 12});
        dispatcher().dispatchTouchMoved(t);
        dispatcher().dispatchTouchEnded(t);
    }
    std::vector<std::string> log;
};

// The top node claims and swallows, so the other two do not even hear the touch begin. They are
// added in a different order from their z, so it is the drawing that decides.
TEST_F(EventDispatcherTest, TheTopmostNodeHearsFirstAndAClaimSwallows)
{
    Scene* scene = runScene();
    touchable(scene, 0, "bottom", true, true);
    touchable(scene, 5, "top", true, true);
    touchable(scene, 1, "middle", false, true);
    step(); // draw once so the draw order is known
    tap();
    EXPECT_THAT(log, testing::ElementsAre("top.began", "top.moved", "top.ended"));
}

// The top node would swallow but does not claim, so the touch falls through. The two below both
// claim without swallowing, and moves and ends then go to those two alone, upper one first.
TEST_F(EventDispatcherTest, UnclaimedTouchesFallThroughAndNonSwallowingClaimsShare)
{
    Scene* scene = runScene();
    touchable(scene, 0, "bottom", true, false);
    touchable(scene, 2, "top", false, true);
    touchable(scene, 1, "middle", true, false);
    step();
    tap();
    EXPECT_THAT(log, testing::ElementsAre("top.began", "middle.began", "bottom.began", "middle.moved",
                                          "bottom.moved", "middle.ended", "bottom.ended"));
}

// Fixed numbers below zero are heard before the nodes' listeners and those above zero after them.
TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph)
{
    Scene* scene = runScene();
    touchable(scene, 0, "graph", false, false);
    auto early = EventListenerTouchOneByOne::create();
    early->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("early");
        return false;
    };
    auto late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("late");
        return false;
    };
    // The late one is registered first on purpose, so that registration order cannot produce the
    // expected result.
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
    listener->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("detached");
        return true;
    };
    // Registering on a node outside the scene is allowed; the listener stays silent until its node
    // is in the running tree.
    dispatcher().addEventListenerWithSceneGraphPriority(listener.get(), detached.get());
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(detached.get());
    // No frame is stepped in between: entering the tree is enough to be heard. The listener claims
    // this touch without having handlers for moved or ended, which must do no harm.
    tap();
    EXPECT_THAT(log, testing::ElementsAre("detached"));
}

TEST_F(EventDispatcherTest, AClaimantRemovedMidTouchHearsNoMore)
{
    Scene* scene = runScene();
    // Holding the listener here keeps it alive after its node is gone, so its silence comes from
    // being dropped from the touch, not from being destroyed.
    auto listener = touchable(scene, 0, "only", true, true);
    step();
    Touch t;
    t.begin(3, {1, 1});
    dispatcher().dispatchTouchBegan(t);
    // The claim was made when the touch began. Removing the node must end it, or the move and the
    // end would still be delivered.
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
        keys->onKeyReleased = [&](KeyCode key, Event* event) {
            if (key != KeyCode::Back) return;
            ++consumed;
            // Ends the delivery for listeners on the same node as well as for those on nodes
            // further down.
            event->stopPropagation();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(keys.get(), node.get());
        keep.push_back(keys);
    }
    auto otherKeys = EventListenerKeyboard::create();
    otherKeys->onKeyReleased = [&](KeyCode, Event*) { ++reachedOther; };
    dispatcher().addEventListenerWithSceneGraphPriority(otherKeys.get(), other.get());
    step();
    // The listeners handle releases only, so the press changes neither count.
    dispatcher().dispatchKey(KeyCode::Back, true);
    dispatcher().dispatchKey(KeyCode::Back, false);
    // Three listeners on one node were able to consume the key; after the first one did, the
    // others did not hear it.
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(reachedOther, 0);
}

TEST_F(EventDispatcherTest, CustomEventsReachEveryListenerOfTheirName)
{
    Scene* scene = runScene();
    int a = 0, b = 0, c = 0;
    // Declared ahead of the second listener, whose callback refers to it, and filled in
    // afterwards.
    RefPtr<EventListenerCustom> third;
    auto first = EventListenerCustom::create(
        "event_renderer_recreated", [&](EventCustom* e) { a += *static_cast<int*>(e->getUserData()); });
    auto second = EventListenerCustom::create("event_renderer_recreated", [&](EventCustom*) {
        ++b;
        // The third comes after the second in the same dispatch, so it must be skipped although it
        // was registered when the event set out. In the second dispatch it is already gone, and
        // removing it again must be harmless.
        dispatcher().removeEventListener(third.get()); // takes effect at once
    });
    third = EventListenerCustom::create("event_renderer_recreated", [&](EventCustom*) { ++c; });
    auto unrelated = EventListenerCustom::create("other", [&](EventCustom*) { c += 100; });
    dispatcher().addEventListenerWithSceneGraphPriority(first.get(), scene);
    dispatcher().addEventListenerWithFixedPriority(second.get(), 1);
    dispatcher().addEventListenerWithFixedPriority(third.get(), 2);
    dispatcher().addEventListenerWithFixedPriority(unrelated.get(), 3);
    int payload = 5;
    dispatcher().dispatchCustomEvent("event_renderer_recreated", &payload);
    dispatcher().dispatchCustomEvent("event_renderer_recreated", &payload);
    // Two dispatches with a payload of 5 each add up to 10.
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 2);
    // Zero shows two things: the third listener was never called, and neither was the one for the
    // other name, which would have added 100.
    EXPECT_EQ(c, 0);
}

TEST_F(EventDispatcherTest, ANodesCleanupDropsEveryListenerItHas)
{
    // A screen typically has a touch and a back-key listener, often more than one of each.
    Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    // Keeps the listeners alive past the cleanup, so their state can still be asked for below.
    std::vector<RefPtr<EventListener>> listeners;
    for (int i = 0; i < 4; ++i) {
        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, Event*) { log.push_back("heard"); };
        dispatcher().addEventListenerWithSceneGraphPriority(keys, node.get());
        listeners.emplace_back(keys);
    }
    auto bystander = EventListenerCustom::create("ping", [](EventCustom*) {});
    dispatcher().addEventListenerWithFixedPriority(bystander, 1);
    step();

    // Removing the node also cleans it up, which must drop its four listeners and not stop after
    // the first one.
    node->removeFromParent();
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(listeners[i]->isRegistered());
        EXPECT_EQ(listeners[i]->getAssociatedNode(), nullptr);
    }
    // What is left is the bystander, which has a fixed priority and belongs to no node.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    scene->addChild(node); // back in a running tree: nothing of the old registrations is left
    step();
    dispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, ADestroyedNodeLeavesNoListenerBehind)
{
    Scene* scene = runScene();
    int heard = 0;
    {
        // The block holds the last reference to the node once it has left the scene, so the node
        // is destroyed at the closing brace.
        auto node = Node::create();
        scene->addChild(node);
        for (int i = 0; i < 3; ++i) {
            auto listener = EventListenerCustom::create("ping", [&heard](EventCustom*) { ++heard; });
            dispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
        }
        node->removeFromParentAndCleanup(false); // no cleanup: the destructor must do it
    }
    // The listeners were tied to the node and must go with it, or the dispatcher would be left
    // with entries for a node that no longer exists.
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    // A node made now may well take the freed one's address.
    auto successor = Node::create();
    scene->addChild(successor);
    step();
    // If listeners were still filed under the old address, the successor would inherit them and
    // the count would rise.
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 0);
}

TEST_F(EventDispatcherTest, AListenerRemovedAndAddedAgainInOneDispatchHearsOnce)
{
    Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    int heard = 0;
    // Declared before it is created because its own callback has to name it.
    RefPtr<EventListenerCustom> listener;
    listener = EventListenerCustom::create("ping", [&](EventCustom*) {
        ++heard;
        // What a menu does when its touch priority changes from a callback.
        dispatcher().removeEventListener(listener);
        // The listener is registered anew while the event is still being delivered. The running
        // dispatch must not take it for a further listener, or it would call it again and again.
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
    });
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
    step();
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 1);
    // Still one registration: adding it again has not left the old entry behind.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 2);
}

TEST_F(EventDispatcherTest, ATouchEndingInsideAnotherTouchsEndReachesEveryClaimantOfBoth)
{
    Touch first, second;
    first.begin(1, {5, 5});
    second.begin(2, {6, 6});
    // A listener claiming the touch with `id`, logging its end; `onEnd` runs after the log.
    auto claimer = [this](int priority, int id, const std::string& name, std::function<void()> onEnd) {
        auto l = EventListenerTouchOneByOne::create();
        // Claims just the finger it was made for, so each listener's claims are known from its id
        // argument.
        l->onTouchBegan = [id](Touch* t, Event*) { return t->getId() == id; };
        l->onTouchEnded = [this, name, onEnd](Touch*, Event*) {
            log.push_back(name);
            if (onEnd) onEnd();
        };
        // The priorities -3, -2 and -1 fix the order of delivery without any nodes being involved.
        dispatcher().addEventListenerWithFixedPriority(l, priority);
        return l;
    };
    // The first finger's end lifts the second one too.
    auto ender = claimer(-3, 1, "ender", [&] { dispatcher().dispatchTouchEnded(second); });
    auto other = claimer(-2, 2, "other", nullptr);
    auto sharer = claimer(-1, 1, "sharer", nullptr);
    dispatcher().dispatchTouchBegan(first);
    dispatcher().dispatchTouchBegan(second);
    // The ender hears the first finger end, logs, and ends the second finger from within its
    // callback, so other is logged next. The outer delivery then goes on to sharer, which also
    // claimed the first finger. Were the list of claimants shared between the two dispatches, the
    // inner one could spoil the outer one and sharer would be missed.
    dispatcher().dispatchTouchEnded(first);
    EXPECT_THAT(log, testing::ElementsAre("ender", "other", "sharer"));
}

TEST_F(EventDispatcherTest, EveryNestedDispatchKeepsItsOwnListOfListeners)
{
    // Each listener of a level adds a listener and dispatches one level deeper; the second
    // listener of every level must still hear it, however deep the nesting goes.
    constexpr int kLevels = 12;
    // One entry for each depth from 0 to 12, hence the extra one.
    std::vector<int> secondHeard(kLevels + 1, 0);
    std::vector<RefPtr<EventListenerCustom>> added;
    int level = 0;
    auto descender = EventListenerCustom::create("level", [&](EventCustom*) {
        // The deepest level adds nothing and dispatches nothing, which ends the nesting.
        if (level == kLevels) return;
        // Eight new listeners at each of 12 levels make 96 in all, added while the outer
        // deliveries are still going through their own lists. They listen for another name, so
        // they add nothing to the counts.
        for (int i = 0; i < 8; ++i) {
            auto extra = EventListenerCustom::create("unrelated", [](EventCustom*) {});
            dispatcher().addEventListenerWithFixedPriority(extra, 5);
            added.push_back(extra);
        }
        // Raised for the nested dispatch and lowered right after it, so that when the outer
        // delivery reaches the second listener the level is its own again.
        ++level;
        dispatcher().dispatchCustomEvent("level");
        --level;
    });
    // Its priority puts it after the descender, so the deepest level is counted first and the
    // outermost last.
    auto second = EventListenerCustom::create("level", [&](EventCustom*) { ++secondHeard[level]; });
    dispatcher().addEventListenerWithFixedPriority(descender, 1);
    dispatcher().addEventListenerWithFixedPriority(second, 2);
    dispatcher().dispatchCustomEvent("level");
    // A zero would mean that an outer delivery lost its place while listeners were added, and a
    // two that it delivered twice.
    EXPECT_THAT(secondHeard, testing::Each(1));
}

} // namespace

namespace {

using namespace engine;

// Adds a ready-made scene to the dispatcher tests, with the shared log naming who was heard. A
// test marks nodes as modal or hides them, then taps and presses a key to see which parts of the
// scene still answer.
class ModalTest : public EventDispatcherTest {
protected:
    // A screen at z 5 holding one listening child, a node beneath it and one drawn above it, and
    // listeners before and after the scene graph, none of them swallowing, so that every one would
    // hear a tap were it not for the screen.
    void SetUp() override
    {
        // The base fixture comes first, since the scene and the dispatcher used below depend on
        // it.
        EventDispatcherTest::SetUp();
        scene = runScene();
        touchable(scene, 0, "below", true, false);
        auto s = Node::create();
        scene->addChild(s.get(), 5);
        // A plain pointer: the scene owns the node, so it may be used only until the node is
        // removed.
        screen = s.get();
        // The listener sits on a child and not on the screen itself, so the tests also show that a
        // modal node's descendants are still heard.
        touchable(screen, 0, "screen", true, false);
        touchable(scene, 9, "above", true, false);
        for (int priority : {-1, 1}) {
            auto fixed = EventListenerTouchOneByOne::create();
            fixed->onTouchBegan = [this, priority](Touch*, Event*) {
                log.push_back(priority < 0 ? "first.began" : "last.began");
                return false;
            };
            dispatcher().addEventListenerWithFixedPriority(fixed.get(), priority);
        }
        keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, Event*) { log.push_back("below.key"); };
        // Tied to the scene node, which lies outside the screen's subtree, so a modal screen has
        // to silence it.
        dispatcher().addEventListenerWithSceneGraphPriority(keys.get(), scene);
        step();
    }
    void tapAndKey()
    {
        // Clearing first lets each test compare the result of one tap by itself, without what was
        // heard before.
        log.clear();
        Touch t;
        // A new id for each tap, so no claim of an earlier finger can be mistaken for one of this
        // finger.
        t.begin(++id, {10, 10});
        dispatcher().dispatchTouchBegan(t);
        dispatcher().dispatchTouchEnded(t);
        dispatcher().dispatchKey(KeyCode::Back, false);
    }
    Scene* scene = nullptr;
    Node* screen = nullptr;
    RefPtr<EventListenerKeyboard> keys;
    int id = 0;
};

TEST_F(ModalTest, AShownModalScreenAloneOfTheSceneTakesTouchesAndKeys)
{
    dispatcher().setModal(screen, true);
    tapAndKey();
    // The fixed listener ahead of the scene still hears the touch. The nodes above and below the
    // screen, the fixed listener after the scene and the scene's key listener do not.
    EXPECT_THAT(log, testing::ElementsAre("first.began", "screen.began", "screen.ended"));

    screen->setVisible(false); // hidden, it rules nothing (its own listener's node still runs)
    tapAndKey();
    // The full order without a modal: the fixed -1, then the nodes by z 9, 5 and 0, then the fixed
    // 1. The fixed ones do not claim, so only the nodes hear the end, and the key was sent last.
    EXPECT_THAT(log, testing::ElementsAre("first.began", "above.began", "screen.began", "below.began",
                                          "last.began", "above.ended", "screen.ended", "below.ended",
                                          "below.key"));

    screen->setVisible(true);
    // The screen itself is visible again here, so whether a modal rules depends on its ancestors
    // as well as on its own flag.
    scene->setVisible(false); // nor when a node above it hides it
    tapAndKey();
    EXPECT_EQ(std::count(log.begin(), log.end(), "below.key"), 1);
    scene->setVisible(true);

    // The screen is shown at this point, so it is taking back the mark that lets the upper node
    // hear the tap again.
    dispatcher().setModal(screen, false);
    tapAndKey();
    EXPECT_EQ(std::count(log.begin(), log.end(), "above.began"), 1);
}

TEST_F(ModalTest, TheNewestShownModalRulesAndAGoneOneRulesNothing)
{
    auto inner = Node::create();
    scene->addChild(inner.get(), 7);
    touchable(inner.get(), 0, "inner", true, false);
    step();
    dispatcher().setModal(screen, true);
    // Both nodes are now marked and shown, and the one marked later rules. The older mark is kept
    // and not replaced, as the fallback below shows.
    dispatcher().setModal(inner.get(), true);
    tapAndKey();
    EXPECT_THAT(log, testing::ElementsAre("first.began", "inner.began", "inner.ended"));
    inner->removeFromParent(); // cleaned up: its mark goes
    // Drops the last reference held here, so the question that follows is asked when the
    // dispatcher can no longer rely on that node.
    inner = nullptr;
    EXPECT_EQ(dispatcher().activeModal(), screen);
    tapAndKey();
    EXPECT_THAT(log, testing::ElementsAre("first.began", "screen.began", "screen.ended"));
    screen->removeFromParent();
    // With both marked nodes gone there must be no modal at all, and not a pointer left over from
    // one of them.
    EXPECT_EQ(dispatcher().activeModal(), nullptr);
}

} // namespace

// Touches and keys while scenes change over, and scenes handed to the director more than once.
#include "support/EngineFixture.h"

#include "engine/core/TransitionFade.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

// Holds one log that the listeners made by listeningScene append to through a captured this, so
// the exact order of events across two scenes can be compared as a single list. Those listeners
// must not be fired once the fixture is gone.
class SceneChangeInputTest : public testing_support::EngineFixture {
protected:
    // A scene whose one listener claims every touch and logs what it hears, named.
    RefPtr<Scene> listeningScene(const std::string& name)
    {
        auto scene = Scene::create();
        auto touches = EventListenerTouchOneByOne::create();
        // Claiming in onTouchBegan is what entitles the listener to the later moved, ended or
        // cancelled calls, and swallowing keeps a claimed touch from listeners further down.
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + " began");
            return true;
        };
        touches->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        touches->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        touches->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        auto keys = EventListenerKeyboard::create();
        // Only the release is logged, so one back(), which sends a press and a release, adds a
        // single "key" entry.
        keys->onKeyReleased = [this, name](KeyCode, Event*) { log.push_back(name + " key"); };
        auto& events = director()->getEventDispatcher();
        // Both listeners are tied to the scene node, so whether they hear anything follows the
        // state of that scene.
        events.addEventListenerWithSceneGraphPriority(touches.get(), scene.get());
        events.addEventListenerWithSceneGraphPriority(keys.get(), scene.get());
        return scene;
    }
    // Sends a whole touch, began and ended, within one frame. The id should differ from that of
    // any touch still held down.
    void tap(int id)
    {
        Touch t;
        t.begin(id, {100, 100});
        events().dispatchTouchBegan(t);
        events().dispatchTouchEnded(t);
    }
    void back()
    {
        events().dispatchKey(KeyCode::Back, true);
        events().dispatchKey(KeyCode::Back, false);
    }
    static EventDispatcher& events() { return director()->getEventDispatcher(); }

    std::vector<std::string> log;
};

// A touch is held on the old scene while the fade is asked for, then every frame of the fade gets
// a tap and a back key. Nothing may be logged until the new scene itself is running, rather than
// the transition.
TEST_F(SceneChangeInputTest, DuringAFadeNoSceneTakesInputAndTheNewOneTakesItOnceAlone)
{
    auto old = listeningScene("old");
    director()->runWithScene(old);
    step();
    Touch held;
    held.begin(1, {10, 10});
    events().dispatchTouchBegan(held);
    auto next = listeningScene("new");
    director()->replaceScene(TransitionFade::create(1.0f, next));
    // Asked for: the old scene's claim is cancelled at once, before the fade has even begun.
    EXPECT_THAT(log, testing::ElementsAre("old began", "old cancelled"));
    held.moveTo({20, 20});
    events().dispatchTouchMoved(held);
    events().dispatchTouchEnded(held);
    // Starts the log afresh, so the emptiness check below covers just the input sent during the
    // fade.
    log.clear();
    // The loop ends as soon as the new scene takes over. The cap of 62 rounds turns a fade that
    // never finishes into a failed expectation instead of an endless loop.
    for (int frame = 0; frame < 62 && director()->getRunningScene() != next.get(); ++frame) {
        tap(2 + frame); // both halves of the fade
        back();
        step();
    }
    EXPECT_EQ(director()->getRunningScene(), next.get());
    EXPECT_THAT(log, testing::IsEmpty());
    // One tap and one key must give exactly three entries. A listener registered or resumed twice
    // would show up as a repeated entry here.
    tap(100);
    back();
    EXPECT_THAT(log, testing::ElementsAre("new began", "new ended", "new key"));
}

// Two listeners claim the same touch, and the first one replaces the scene while the end of that
// touch is still being delivered. The second must then get a cancellation in place of its end.
TEST_F(SceneChangeInputTest, ATouchThatAsksForANewSceneEndsAsACancellationForLaterClaimants)
{
    auto scene = Scene::create();
    auto next = Scene::create();
    auto asks = EventListenerTouchOneByOne::create();
    // Claiming without swallowing lets the same touch go on to the other listener, so both hold a
    // claim when it ends.
    asks->onTouchBegan = [](Touch*, Event*) { return true; };
    asks->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("asks ended");
        director()->replaceScene(next);
    };
    auto other = EventListenerTouchOneByOne::create();
    other->onTouchBegan = [](Touch*, Event*) { return true; };
    other->onTouchEnded = [&](Touch*, Event*) { log.push_back("other ended"); };
    other->onTouchCancelled = [&](Touch*, Event*) { log.push_back("other cancelled"); };
    auto above = Node::create();
    scene->addChild(above.get(), 1);
    // Neither swallows; the node drawn on top hears first.
    events().addEventListenerWithSceneGraphPriority(asks.get(), above.get());
    events().addEventListenerWithSceneGraphPriority(other.get(), scene.get());
    director()->runWithScene(scene);
    step();
    // Began reaches both listeners unlogged. Ended reaches asks first, which logs and asks for the
    // next scene, so other hears "cancelled" and never "ended".
    tap(1);
    EXPECT_THAT(log, testing::ElementsAre("asks ended", "other cancelled"));
}

// A fixed-priority listener belongs to no node, so neither the outgoing nor the incoming scene can
// silence it, even halfway through a fade.
TEST_F(SceneChangeInputTest, ListenersOfNoSceneHearThroughTheChange)
{
    int heard = 0;
    auto fixed = EventListenerTouchOneByOne::create();
    // Counts and claims in one expression: after the increment the count is above zero, so the
    // result is true.
    fixed->onTouchBegan = [&](Touch*, Event*) { return ++heard > 0; };
    events().addEventListenerWithFixedPriority(fixed.get(), 1);
    director()->runWithScene(Scene::create());
    step();
    director()->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    // Ten frames into a one-second fade, the transition is still under way when the tap arrives.
    step(10);
    tap(1);
    EXPECT_EQ(heard, 1);
}

// Counts the exit notices and the scheduled ticks a node gets. The override calls the base first
// so that the node's normal exit handling still takes place.
struct Counting : Node {
    int exitsStarted = 0;
    int ticks = 0;
    void onExitTransitionDidStart() override
    {
        Node::onExitTransitionDidStart();
        ++exitsStarted;
    }
};

// Builds a scene with one Counting child that ticks every frame. The pointer written to layerOut
// is borrowed: it stays valid only while the scene, or another reference, keeps the child alive.
RefPtr<Scene> countingScene(Counting** layerOut)
{
    auto scene = Scene::create();
    auto layer = createWithInit<Counting>();
    Counting* raw = layer.get();
    // The callback captures the raw pointer, because a RefPtr here would have the node's own
    // callback holding a reference to the node.
    layer->schedule([raw](float) { ++raw->ticks; }, "tick");
    scene->addChild(layer.get());
    *layerOut = raw;
    return scene;
}

TEST_F(SceneChangeInputTest, TheOutgoingSceneIsToldOnceThatItsExitBegan)
{
    Counting* old = nullptr;
    director()->runWithScene(countingScene(&old));
    step();
    // Keeps the layer alive after the director lets go of its scene, so that the counters can
    // still be read below.
    RefPtr<Node> keep(old);
    director()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // Sixty frames run well past the half-second fade, so a second notice sent when the old scene
    // finally leaves would be counted too.
    step(60);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->exitsStarted, 1);
}

// Each case hands the director a scene it already runs or is already changing to. Afterwards that
// scene must be the running one, with its child ticking once a frame and hearing touches.
TEST_F(SceneChangeInputTest, ASceneHandedOverAgainKeepsRunning)
{
    enum class Way { ItselfPlainly, TwoFadesToIt, AFadeBackToTheOutgoingScene };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {{"replaced by itself", Way::ItselfPlainly},
                          {"faded to twice", Way::TwoFadesToIt},
                          {"faded back to during its fade out", Way::AFadeBackToTheOutgoingScene}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counting* first = nullptr;
        Counting* second = nullptr;
        // These local references keep both scenes, and so the raw pointers first and second, valid
        // through every replacement.
        RefPtr<Scene> a = countingScene(&first);
        RefPtr<Scene> b = countingScene(&second);
        director()->runWithScene(a);
        step();
        RefPtr<Scene> expected;
        Counting* watched = nullptr;
        switch (c.way) {
        case Way::ItselfPlainly:
            director()->replaceScene(a);
            step();
            expected = a;
            watched = first;
            break;
        case Way::TwoFadesToIt:
            director()->replaceScene(TransitionFade::create(1.0f, b));
            // Twenty frames leave the first one-second fade unfinished, so the second begins with
            // b already on its way in. The 80 frames after that are enough for the second fade to
            // finish.
            step(20);
            director()->replaceScene(TransitionFade::create(1.0f, b));
            step(80);
            expected = b;
            watched = second;
            break;
        case Way::AFadeBackToTheOutgoingScene:
            director()->replaceScene(TransitionFade::create(1.0f, b));
            step(20);
            // Here a is still part of the running fade as its outgoing scene, and becomes the
            // incoming scene of the next one.
            director()->replaceScene(TransitionFade::create(1.0f, a));
            step(80);
            expected = a;
            watched = first;
            break;
        }
        EXPECT_EQ(director()->getRunningScene(), expected.get());
        EXPECT_TRUE(watched->isRunning());
        // The count is compared with its value just before, as the cases run for different
        // lengths. Five frames must add exactly 5: a node left paused would add 0, and one
        // scheduled twice 10.
        int before = watched->ticks;
        step(5);
        EXPECT_EQ(watched->ticks, before + 5);
        // And it hears touches again.
        int heard = 0;
        auto listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](Touch*, Event*) { return ++heard > 0; };
        events().addEventListenerWithSceneGraphPriority(listener.get(), watched);
        tap(1);
        EXPECT_EQ(heard, 1);
        // The next case begins with runWithScene again, so the director is reset and given a view.
        // This happens while heard, which the listener captures by reference, still exists.
        director()->reset();
        director()->setOpenGLView(GLView::create("test").get());
    }
}

} // namespace

/*
 * Drives the director frame by frame and checks which scenes run, enter and exit while one
 * replaces another, directly or through a fade. The scenes write their enter and exit to a shared
 * log and count their ticks through a pointer, so a test can tell a scene that has stopped from
 * one merely out of sight. Replacements are asked for first and take effect as frames are stepped,
 * so the exact counts depend on where the steps fall. The last test needs no director and checks
 * how a view fits the design size to a frame.
 */
#include "support/EngineFixture.h"

#include "engine/core/TransitionFade.h"
#include "engine/scene/LayerColor.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

class DirectorTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> log; // outlives the scenes, which log until TearDown
};

// Logs after the base class has done its part, so an entry means that the node has really entered
// or left.
struct Watched : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override
    {
        Node::onEnter();
        log->push_back(name + " enter");
    }
    void onExit() override
    {
        Node::onExit();
        log->push_back(name + " exit");
    }
};

// The counter is written through the pointer on each tick, so it must live as long as the scene
// can still run. The scene holds the layer once it is added, so the local reference may go.
RefPtr<Scene> watchedScene(std::vector<std::string>& log, const std::string& name, int* ticks)
{
    auto scene = Scene::create();
    auto layer = createWithInit<Watched>();
    layer->log = &log;
    layer->name = name;
    layer->schedule([ticks](float) { ++*ticks; }, "tick");
    scene->addChild(layer.get());
    return scene;
}

TEST_F(DirectorTest, AFadeEntersTheNewSceneAtOnceAndEndsTheOldOneAfterwards)
{
    int oldTicks = 0, newTicks = 0;
    std::vector<Scene*> handed;
    // Records each scene the director announces, to show below that the end of a fade does not
    // announce the new scene twice.
    director()->setSceneObserver([&](Scene* s) { handed.push_back(s); });
    director()->runWithScene(watchedScene(log, "old", &oldTicks).get());
    step(10);
    auto next = watchedScene(log, "new", &newTicks);
    director()->replaceScene(TransitionFade::create(1.0f, next.get()).get());
    step(1); // the fade begins at the end of this frame
    EXPECT_THAT(log, testing::ElementsAre("old enter", "new enter"));
    step(59); // most of the way through: both scenes run
    // The old scene has ticked 10 + 1 + 59 = 70 times. The new one missed the frame at whose end
    // the fade began, so it has 59.
    EXPECT_EQ(newTicks, 59);
    EXPECT_EQ(oldTicks, 70);
    // Two more frames take the fade past its full second: the old scene exits and the new one runs
    // without the fade around it.
    step(2);
    EXPECT_THAT(log, testing::ElementsAre("old enter", "new enter", "old exit"));
    EXPECT_EQ(director()->getRunningScene(), next.get());
    EXPECT_EQ(handed.size(), 2u); // told once per scene, not again at the hand-over
    EXPECT_EQ(handed.back(), next.get());
    int before = newTicks;
    step(5);
    // Still one tick a frame: the hand-over has neither stopped the new scene's schedule nor
    // doubled it.
    EXPECT_EQ(newTicks, before + 5);
}

TEST_F(DirectorTest, ReplacingTheSceneDuringAFadeEndsTheFadesIncomingScene)
{
    struct Case {
        const char* name;
        bool throughAnotherFade;
    };
    const Case cases[] = {{"by a plain scene", false}, {"by another fade", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops whatever the reset at the end of the case before has logged.
        log.clear();
        int oldTicks = 0, midTicks = 0, newTicks = 0;
        director()->runWithScene(watchedScene(log, "old", &oldTicks));
        step();
        // Held here as well, as a game may hold a scene: it must stop, not merely be freed.
        auto mid = watchedScene(log, "mid", &midTicks);
        director()->replaceScene(TransitionFade::create(1.0f, mid));
        // 20 frames into a fade of a second, so both the old and the middle scene are running when
        // the next replacement is asked for.
        step(20);
        auto last = watchedScene(log, "new", &newTicks);
        if (c.throughAnotherFade) {
            director()->replaceScene(TransitionFade::create(0.5f, last));
        } else {
            director()->replaceScene(last);
        }
        step(120); // long past both fades
        EXPECT_EQ(director()->getRunningScene(), last.get());
        // Each scene enters once, and the two replaced ones exit once. The order is left open,
        // since it may differ between the two cases.
        EXPECT_THAT(log, testing::UnorderedElementsAre("old enter", "mid enter", "old exit", "mid exit",
                                                       "new enter"));
        int midBefore = midTicks, oldBefore = oldTicks;
        step(10);
        // The middle scene is still held here, so a schedule left running would go on counting.
        EXPECT_EQ(midTicks, midBefore);
        EXPECT_EQ(oldTicks, oldBefore);
        EXPECT_FALSE(mid->isRunning());
        EXPECT_GT(newTicks, 0);
        // The counters are local to this pass of the loop and the scenes write to them, so the
        // director lets go of the scenes before the counters are gone.
        director()->reset();
    }
}

TEST_F(DirectorTest, ASceneAskedForAsAFadeEndsWinsOverItsHandOver)
{
    int ticks = 0;
    bool replaceNow = false;
    auto last = Scene::create();
    auto first = Scene::create();
    first->schedule(
        [&](float) {
            // The flag is cleared as it is read, so the replacement is asked for once, in the
            // first frame after it is set.
            if (std::exchange(replaceNow, false)) director()->replaceScene(last);
        },
        "asks");
    director()->runWithScene(first);
    step();
    // A fade of no length hands over in its first frame, after the older scene's callback.
    director()->replaceScene(TransitionFade::create(0, watchedScene(log, "faded", &ticks)));
    step();
    replaceNow = true;
    // In the first of these frames the older scene asks for last, and then the fade ends and would
    // hand over to its own scene. The request made by the game must stand.
    step(3);
    EXPECT_EQ(director()->getRunningScene(), last.get());
    EXPECT_THAT(log, testing::ElementsAre("faded enter", "faded exit"));
}

TEST_F(DirectorTest, AFadeToTheRunningSceneKeepsItRunning)
{
    int ticks = 0;
    auto scene = watchedScene(log, "same", &ticks);
    director()->runWithScene(scene);
    step();
    director()->replaceScene(TransitionFade::create(0.5f, scene));
    step(60);
    EXPECT_EQ(director()->getRunningScene(), scene.get());
    EXPECT_THAT(log, testing::ElementsAre("same enter"));
    // One tick from the step before the fade and 60 from those after it: the scene is neither
    // paused nor ticked twice a frame while it is both the old scene and the new one.
    EXPECT_EQ(ticks, 61);
}

TEST_F(DirectorTest, TheFadeGoesThroughBlack)
{
    auto first = Scene::create();
    first->addChild(LayerColor::create({255, 255, 255, 255}).get());
    director()->runWithScene(first.get());
    auto second = Scene::create();
    second->addChild(LayerColor::create({0, 0, 255, 255}).get());
    director()->replaceScene(TransitionFade::create(1.0f, second.get()).get());
    auto overlayAlpha = [&] {
        const auto& v = director()->getRenderer().vertices();
        // The fade's overlay is drawn last, so the last vertex carries its alpha; -1 stands for a
        // frame that drew no vertices.
        return v.empty() ? -1 : static_cast<int>(v.back().color.a);
    };
    // Each scene's layer fills the frame opaquely, so the renderer makes it the clear colour.
    auto shownColour = [&] {
        // The cast cuts off fractions, which does no harm here because the colours compared are
        // made of full and zero channels.
        Color4F c = director()->getRenderer().clearColor();
        return Color4B{static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                       static_cast<std::uint8_t>(c.b * 255), static_cast<std::uint8_t>(c.a * 255)};
    };
    step(30); // nearly half way: almost black over the old scene
    EXPECT_GE(overlayAlpha(), 240);
    EXPECT_EQ(shownColour(), (Color4B{255, 255, 255, 255}));
    step(15); // three quarters: the new scene under half black
    EXPECT_EQ(shownColour(), (Color4B{0, 0, 255, 255}));
    // Half of 255 is about 128. Over 30 frames from black to clear the alpha changes by 8.5 a
    // frame, so a tolerance of 10 forgives being one frame off.
    EXPECT_NEAR(overlayAlpha(), 128, 10);
}

// Steps taken while stopped are not made up for later: after the restart there are 10 ticks, not
// 20.
TEST_F(DirectorTest, StoppedAnimationRunsNoFrames)
{
    int ticks = 0;
    director()->runWithScene(watchedScene(log, "s", &ticks).get());
    director()->stopAnimation();
    step(10);
    EXPECT_EQ(ticks, 0);
    director()->startAnimation();
    step(10);
    EXPECT_EQ(ticks, 10);
}

// The larger of the two frame-to-design ratios is used, so the frame is filled and the other
// direction is cropped evenly on both sides. For 768 x 1024 the ratios are 1.2 and about 0.9; at
// 1.2 the visible height is 1024 / 1.2 = 853.33, and the origin is half the remainder, (1136 -
// 853.33) / 2 = 141.33.
TEST(GLView, NoBorderCoversTheFrameAndCropsTheOverflow)
{
    struct Case {
        Size frame, visible;
        Vec2 origin;
    };
    const Case cases[] = {
        {{640, 1136}, {640, 1136}, {0, 0}},
        {{1080, 1920}, {639, 1136}, {0.5f, 0}},
        {{768, 1024}, {640, 853.3333f}, {0, 141.3333f}},
        {{1080, 2340}, {524.3077f, 1136}, {57.8462f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.width);
        auto view = GLView::create("t");
        view->setFrameSize(c.frame);
        view->setDesignResolutionSize(640, 1136, ResolutionPolicy::NoBorder);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-2);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-2);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-2);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-2);
        // The visible area's corners land on the frame's corners.
        Vec2 bottomLeft = view->frameToDesign({0, c.frame.height});
        // Frame coordinates grow downwards and design coordinates upwards, so the frame's full
        // height maps to the bottom of the visible area.
        EXPECT_NEAR(bottomLeft.x, view->getVisibleOrigin().x, 1e-2);
        EXPECT_NEAR(bottomLeft.y, view->getVisibleOrigin().y, 1e-2);
    }
}

} // namespace

// A headless session whose player taps as it goes (the autoplayer) keeps its script's size: once
// warm, an hour of such frames allocates nothing.
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(HeadlessDriverAllocation, TapsScriptedAllSessionLongAllocateNothingOnceWarm)
{
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLView::create("alloc").get());
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    auto scene = Scene::create();
    director->runWithScene(scene.get());
    int touches = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene.get());

    HeadlessDriver driver;
    driver.setBeforeFrame([&] {
        // At 60 frames a second this scripts two taps a second, each a quarter of a second ahead,
        // so the script keeps gaining and losing entries.
        if (driver.frames() % 30 == 0) driver.scheduleTap(driver.now() + 0.25, {320, 568});
    });
    // Ten minutes of warming up let the containers reach their lasting size before the allocations
    // are counted.
    driver.runUntil(10 * 60.0);

    const long long before = testing_support::heapAllocations();
    const int touchesBefore = touches;
    driver.runUntil(70 * 60.0);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    // An hour of 3600 seconds at two taps each is 7200 touches, which shows that the frames
    // counted above really did deliver input.
    EXPECT_EQ(touches - touchesBefore, 60 * 60 * 2);

    director->reset();
    // The backend is a local of this test, so the renderer must let go of it before the test
    // returns.
    director->getRenderer().setBackend(nullptr);
}

} // namespace

// A skeleton that plays, wraps its loop, fires events and switches animations from its listeners
// allocates nothing once warm: every heap allocation in this process is counted.
#include "support/AllocationCounter.h"
#include "SkeletonTestSupport.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>




TEST(SkeletonFrame, PlayingAndDrawingAllocatesNothingOnceWarm)
{
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("alloc").get());
    engine::NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    skeleton_test::useFixtures();
    auto data = skeleton_test::loadFixture(skeleton_test::kSkeleton42);
    ASSERT_TRUE(data);

    auto scene = engine::Scene::create();
    director->runWithScene(scene.get());
    auto node = engine::SkeletonAnimation::createWithData(data.get());
    scene->addChild(node.get());
    ASSERT_TRUE(node->setSkin("red"));
    int events = 0, completions = 0;
    engine::SkeletonAnimation* fish = node.get();
    // Like the fish: a one-off animation hands back to the looping one when it completes.
    fish->setCompleteListener([fish, &completions](int track, const std::string& animation) {
        ++completions;
        if (animation == "walk" && completions % 3 == 0) fish->setAnimation(track, "bob", false);
        if (animation == "bob") fish->setAnimation(track, "walk", true);
    });
    fish->setEventListener(
        [&events](int, const std::string&, const engine::SkeletonEvent& e) { events += e.intValue; });
    ASSERT_TRUE(fish->setAnimation(0, "walk", true));
    ASSERT_TRUE(fish->setAnimation(1, "paint", true));

    for (int i = 0; i < 120; ++i)
        director->mainLoop(1.f / 60);
    long before = testing_support::heapAllocations();
    int completionsBefore = completions, eventsBefore = events;
    for (int i = 0; i < 600; ++i)
        director->mainLoop(1.f / 60);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_GT(completions - completionsBefore, 10);
    EXPECT_GT(events - eventsBefore, 10);
    EXPECT_GT(backend.lastTriangles, 0u);
    director->reset();
    director->getRenderer().setBackend(nullptr);
    skeleton_test::dropFixtures();
}

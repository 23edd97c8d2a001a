// A steady main loop allocates nothing: every heap allocation in this process is counted.
#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(SteadyFrame, TheMainLoopAllocatesNothingOnceWarm)
{
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::create("alloc").get());
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);

    auto scene = Scene::create();
    director->runWithScene(scene.get());
    auto texture = Texture2D::createWithPixels(4, 4, std::vector<std::uint8_t>(64, 255));
    for (int i = 0; i < 200; ++i) {
        auto sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(static_cast<float>(i), static_cast<float>(i));
        scene->addChild(sprite.get(), i % 7);
        sprite->runAction(
            RepeatForever::create(
                Sequence::create({MoveBy::create(0.5f, {10, 0}).get(), FadeTo::create(0.5f, 100).get(),
                                  MoveBy::create(0.5f, {-10, 0}).get(), FadeTo::create(0.5f, 255).get()})
                    .get())
                .get());
        sprite->schedule([](float) {}, "tick");
    }
    scene->addChild(LayerColor::create({10, 20, 30, 128}).get(), -1);
    scene->scheduleUpdate();

    for (int i = 0; i < 120; ++i)
        director->mainLoop(1.f / 60); // warm up
    long long before = testing_support::heapAllocations();
    ::operator delete(::operator new(16)); // the counter must see this one, or the test below proves nothing
    ASSERT_EQ(testing_support::heapAllocations() - before, 1);
    before = testing_support::heapAllocations();
    for (int i = 0; i < 600; ++i)
        director->mainLoop(1.f / 60);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_EQ(backend.lastDrawCalls, 2u); // the colour layer, then every sprite of one texture
    director->reset();
    director->getRenderer().setBackend(nullptr);
}

TEST(SteadyFrame, PausingAndResumingNodesAllocatesNothingOnceWarm)
{
    // The run pauses and resumes its world, skeletons and capsule lights in the middle of frames.
    Director* director = Director::getInstance();
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    auto scene = Scene::create();
    director->runWithScene(scene.get());
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 50; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
        node->schedule([](float) {}, "tick");
        node->scheduleUpdate();
        nodes.push_back(node);
    }
    auto cycle = [&] {
        for (auto& node : nodes)
            node->pause();
        director->mainLoop(1.f / 60);
        for (auto& node : nodes)
            node->resume();
        director->mainLoop(1.f / 60);
    };
    for (int i = 0; i < 10; ++i)
        cycle(); // warm up
    long long before = testing_support::heapAllocations();
    for (int i = 0; i < 100; ++i)
        cycle();
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    director->reset();
    director->getRenderer().setBackend(nullptr);
}

} // namespace

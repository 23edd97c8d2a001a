// Warm frames of the drawing nodes allocate nothing: every heap allocation in this process is
// counted through a replaced operator new.
#include "support/AllocationCounter.h"
#include "engine/core/Director.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>



namespace {

using namespace engine;

// Builds one scene with all the nodes, runs 120 frames so that buffers reach their working size,
// then compares the allocation count before and after 480 more.
TEST(NodesAllocation, WarmFramesOfParticlesStreaksTimersAndClipsAllocateNothing)
{
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLView::create("alloc").get());
    // A local that the singleton renderer points to, so it has to be detached before the test
    // returns.
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    auto scene = Scene::create();
    director->runWithScene(scene.get());
    auto texture = Texture2D::createWithPixels(4, 4, std::vector<std::uint8_t>(64, 255));

    ParticleDefinition d;
    d.maxParticles = 3000;
    d.lifespan = 0.5f;
    d.lifespanVariance = 0.2f;
    d.speed = 100;
    d.angleVariance = 180;
    d.startSize = 8;
    d.finishSize = 2;
    d.rotationEnd = 180;
    auto clip = ClippingRectangleNode::create(Rect(0, 0, 400, 400));
    scene->addChild(clip.get());
    // Grows only while the scene is built, before counting starts.
    std::vector<RefPtr<ParticleSystem>> systems;
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Relative,
                      ParticleSystem::PositionType::Grouped}) {
        auto system = ParticleSystem::createWithDefinition(d, texture.get());
        system->setPositionType(type);
        clip->addChild(system.get());
        systems.push_back(system);
    }
    d.mode = ParticleEmitterMode::Radius;
    d.startRadius = 50;
    auto radius = ParticleSystem::createWithDefinition(d, texture.get());
    scene->addChild(radius.get());
    auto streak = MotionStreak::create(0.3f, 2, 20, {255, 255, 255}, texture.get());
    scene->addChild(streak.get());
    auto timer = ProgressTimer::create(Sprite::createWithTexture(texture.get()).get());
    scene->addChild(timer.get());

    // Drives the scene from the frame number alone. The streak circles at radius 100 and 3 radians
    // a second, about 5 units a frame, which is above its minimum segment of 2, so it keeps
    // gaining and losing points.
    auto step = [&](int frame) {
        float t = static_cast<float>(frame) / 60;
        streak->setPosition(200 + 100 * std::cos(t * 3), 200 + 100 * std::sin(t * 3));
        systems[0]->setPosition(100 + 50 * std::cos(t), 100);
        timer->setPercentage(static_cast<float>(frame % 100));
        // Restarts and stops fall in the warm-up (frames 35, 70, 90, 105) and again in the counted
        // frames, so these paths have to reuse their memory as well.
        if (frame % 90 == 0) systems[1]->resetSystem();
        if (frame % 70 == 0) systems[2]->stopSystem();
        if (frame % 70 == 35) systems[2]->resetSystem();
        director->mainLoop(1.f / 60);
    };
    for (int i = 0; i < 120; ++i)
        step(i); // warm up: pools and command lists at full size
    long before = testing_support::heapAllocations();
    for (int i = 120; i < 600; ++i)
        step(i);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    // Guards against an empty pass: the particles and the streak must really have been at work.
    EXPECT_GT(systems[0]->getParticleCount(), 1000);
    EXPECT_GT(streak->getPointCount(), 5);
    director->reset();
    // Comes after the reset and before the local backend goes out of scope.
    director->getRenderer().setBackend(nullptr);
}

} // namespace

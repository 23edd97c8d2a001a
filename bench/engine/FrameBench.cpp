// The engine's cost per frame for a busy scene: 10,000 nodes each running a move and fade
// sequence, updated and visited into the command list (the null back end draws nothing).
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void BM_FrameWithMovingNodes(benchmark::State& state)
{
    Director* director = Director::getInstance();
    // The director is a singleton and the library may run this function several times while it
    // settles the iteration count, so each run starts from a reset.
    director->reset();
    director->setOpenGLView(GLView::create("bench").get());
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    auto scene = Scene::create();
    director->runWithScene(scene.get());
    // 8 x 8 pixels of 4 bytes make the 256 bytes, all 255: opaque white.
    auto texture = Texture2D::createWithPixels(8, 8, std::vector<std::uint8_t>(256, 255));
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto sprite = Sprite::createWithTexture(texture.get());
        // The two remainders spread the nodes over a 640 x 1136 area: node 700 lands at (60, 700).
        sprite->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1136));
        scene->addChild(sprite.get());
        // The moves cancel out and the fade returns to 255, so nodes don't drift however many
        // iterations run.
        sprite->runAction(RepeatForever::create(Sequence::create({MoveBy::create(1, {20, 0}).get(),
                                                                   FadeTo::create(1, 80).get(),
                                                                   MoveBy::create(1, {-20, 0}).get(),
                                                                   FadeTo::create(1, 255).get()})
                                                    .get())
                              .get());
    }
    // Ten untimed frames take the first-frame costs out of the measurement.
    for (int i = 0; i < 10; ++i) director->mainLoop(1.f / 60);
    for (auto _ : state) director->mainLoop(1.f / 60);
    state.counters["nodes"] = count;
    state.counters["drawCalls"] = static_cast<double>(backend.lastDrawCalls);
    director->reset();
    // The back end is a local variable, so the renderer must let go of it before this function
    // returns.
    director->getRenderer().setBackend(nullptr);
}
BENCHMARK(BM_FrameWithMovingNodes)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

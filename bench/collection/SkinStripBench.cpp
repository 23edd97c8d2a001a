// A frame of the skin selection screen while a finger scrolls its strip end to end and back, 15
// points a frame, so that every item is lifted and put back in turn: input, update and drawing with
// the GLES2 back end into an offscreen EGL context (llvmpipe on a machine without a GPU), each frame
// ended with glFinish so that the GPU's work counts. The screen lies over the play scene at its
// title, as the player sees it (the disc, the clock, Zirur and the flows behind). Baselines, in the
// same run: a frame of the play scene alone (the screen hidden), the screen at rest (only the idle
// fish moving), and the scrolling frame with the null back end (the CPU's part alone).
//
// Goals: within the 16.67 ms frame budget, and no heap allocation in a scrolling frame once every
// item has been built (the "allocations/frame" counter). Repeated; read the medians.
#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"
#include "support/AllocationCounter.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/egl/OffscreenGraphics.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kFrameW = 640, kFrameH = 1136;
constexpr float kFrameSeconds = 1.f / 60;
constexpr float kFingerStep = 15;

// The game's assets, the screen built as the hub builds it, and an offscreen GLES2 context: made
// once for the whole run.
struct World {
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    engine::NullRenderBackend nullBackend;
    engine::RefPtr<engine::Scene> scene;
    gillwick::ZovuvuSelectionLayer* screen = nullptr;
    engine::Touch finger;
    float direction = -1; // the finger's way along x
    std::string error;

    static World& get()
    {
        static World world;
        return world;
    }
    World()
    {
        const char* env = std::getenv("GILLWICK_ASSETS");
        auto& files = engine::FileUtils::getInstance();
        files.setAssetRoot(env ? env : GILLWICK_BENCH_ASSETS);
        files.setSearchPaths({"iphonehd5"});
        if (!files.isFileExist("spines/fish/skeleton.atlas.txt")) {
            error = "no generated assets (set GILLWICK_ASSETS)";
            return;
        }
        graphics = engine::OffscreenGraphics::create(kFrameW, kFrameH, &error);
        if (!graphics) return;
        for (const char* sheet :
             {"gillwick0.plist", "gillwick1.plist", "gillwick2.plist", "gillwick3.plist", "gillwick4.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        gillwick::SkeletonHolder::getInstance()->initSkeletons();
        gillwick::LocalizationManager::getInstance()->readTables();
        gillwick::UserInfo* record = gillwick::UserInfo::getInstance();

        auto* director = engine::Director::getInstance();
        engine::GLView::setDefaultFrameSize({kFrameW, kFrameH});
        auto view = engine::GLView::create("bench");
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
        director->setOpenGLView(view);
        director->getRenderer().setBackend(graphics->backend.get());
        // Over the play scene at its title, as the player opens it: the disc, the clock, Zirur, the
        // flows behind.
        record->init();
        record->layoutScale = 1;
        record->devicePerformance = 1;
        scene = gillwick::PlayScene::createScene();
        director->runWithScene(scene);
        auto made = gillwick::ZovuvuSelectionLayer::create();
        made->initMainLayer();
        scene->addChild(made, 100);
        screen = made.get();
        for (int skin = 1; skin < 53; skin += 3) record->unlockSkinAt(skin);
        screen->initScrolls();
        screen->showLayer();
        for (int i = 0; i < 30; ++i) frame(false);
        finger.begin(1, {320, 568});
        director->getEventDispatcher().dispatchTouchBegan(finger);
        // Once along the whole strip and back: every item is built, lifted and laid out.
        for (int i = 0; i < 1400; ++i) frame(true);
    }
    void useBackend(bool gles2)
    {
        engine::Director::getInstance()->getRenderer().setBackend(
            gles2 ? static_cast<engine::RenderBackend*>(graphics->backend.get()) : &nullBackend);
    }
    void frame(bool scrolling)
    {
        auto* director = engine::Director::getInstance();
        if (scrolling) {
            const int selected = screen->getSelectedIndex();
            if (selected >= gillwick::ZovuvuSelectionLayer::kItemCount - 1) direction = 1;
            if (selected <= 0) direction = -1;
            finger.moveTo(finger.getLocation() + engine::Vec2(direction * kFingerStep, 0));
            director->getEventDispatcher().dispatchTouchMoved(finger);
        }
        director->mainLoop(kFrameSeconds);
        glFinish();
    }
};

void run(benchmark::State& state, bool gles2, bool scrolling, bool screenShown = true)
{
    World& world = World::get();
    if (!world.graphics || !world.screen) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    world.useBackend(gles2);
    world.screen->setVisible(screenShown);
    long long frames = 0;
    const long long before = testing_support::heapAllocations();
    for (auto _ : state) {
        world.frame(scrolling);
        ++frames;
    }
    const long long allocations = testing_support::heapAllocations() - before;
    state.counters["allocations/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["drawCalls"] =
        static_cast<double>(engine::Director::getInstance()->getRenderer().batches().size());
    // Frames a second of wall time: 60 or more keeps within the budget.
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    world.useBackend(true);
    world.screen->setVisible(true);
}

void BM_BackgroundOnlyGles2(benchmark::State& state)
{
    run(state, true, false, false);
}

void BM_SkinStripScrollingGles2(benchmark::State& state)
{
    run(state, true, true);
}
void BM_SkinStripAtRestGles2(benchmark::State& state)
{
    run(state, true, false);
}
void BM_SkinStripScrollingNullBackend(benchmark::State& state)
{
    run(state, false, true);
}

// Wall time: the frame waits for llvmpipe's threads.
BENCHMARK(BM_SkinStripScrollingGles2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SkinStripAtRestGles2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_BackgroundOnlyGles2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SkinStripScrollingNullBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace

BENCHMARK_MAIN();

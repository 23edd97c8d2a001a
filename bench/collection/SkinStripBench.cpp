// A frame of the skin selection as the player sees it: opened from the title over the play scene
// (its track, its flows and the hub beneath), while a finger scrolls the strip end to end and back,
// 15 points a frame, so that every item is lifted and put back in turn. Input, update and drawing
// with the GLES2 back end into an offscreen EGL context (llvmpipe on a machine without a GPU), each
// frame ended with glFinish so that the GPU's work counts. Baselines, in the same run: the title
// beneath with the screen closed (what the play scene costs at all), the screen open at rest (only
// the idle fish moving), and the scrolling frame with the null back end (the CPU's part alone).
//
// Goals: within the 16.67 ms frame budget, and no heap allocation in a scrolling frame once every
// item has been built (the "allocations/frame" counter). Repeated; the medians, and whether each
// goal is met, are printed at the end.
#include "game/app/CILogoScene.h"
#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"
#include "game/ui/hub/UILayer.h"
#include "support/AllocationCounter.h"

#include "engine/base/Random48.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/egl/OffscreenGraphics.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kFrameW = 640, kFrameH = 1136;
constexpr float kFrameSeconds = 1.f / 60;
constexpr float kFingerStep = 15;
constexpr double kBudgetMs = 1000.0 / 60;

// The game's assets, the play scene at its title as a launch leaves it, and an offscreen GLES2
// context: made once for the whole run.
struct World {
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    engine::NullRenderBackend nullBackend;
    engine::ManualClock clock{1700000000, 5000};
    gillwick::UILayer* hub = nullptr;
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
        files.setAssetRoot(env && *env ? env : GILLWICK_BENCH_ASSETS);
        files.setSearchPaths({"iphonehd5"});
        if (!files.isFileExist("spines/fish/skeleton.atlas.txt")) {
            error = "no generated assets (set GILLWICK_ASSETS)";
            return;
        }
        graphics = engine::OffscreenGraphics::create(kFrameW, kFrameH, &error);
        if (!graphics) return;
        engine::Clock::install(&clock);
        auto* director = engine::Director::getInstance();
        director->reset();
        engine::GLView::setDefaultFrameSize({kFrameW, kFrameH});
        auto view = engine::GLView::create("bench");
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
        director->setOpenGLView(view);
        director->getRenderer().setBackend(graphics->backend.get());
        gillwick::addGameSpriteSheets();
        gillwick::SkeletonHolder::getInstance()->initSkeletons();
        gillwick::LocalizationManager::getInstance()->readTables();
        gillwick::UserInfo* record = gillwick::UserInfo::getInstance();
        record->init();
        record->layoutScale = 1;
        record->devicePerformance = 1;
        record->tutorialSeen = true; // a returning player: the title, not the first launch's pages
        for (int skin = 1; skin < 53; skin += 3) record->unlockSkinAt(skin);
        engine::Random48::getInstance().seed(42);
        auto scene = gillwick::PlayScene::createScene();
        director->runWithScene(scene);
        for (int i = 0; i < 60 * 3; ++i) frame(false);
        auto* play = dynamic_cast<gillwick::PlayScene*>(scene->getChildByTag(gillwick::PlayScene::kTag));
        hub = play ? play->getUILayer() : nullptr;
        screen = hub ? hub->getSkinSelection() : nullptr;
        if (!screen) {
            error = "the play scene has no skin selection";
            return;
        }
        open(true);
        for (int i = 0; i < 60; ++i) frame(false);
        finger.begin(1, {320, 568});
        director->getEventDispatcher().dispatchTouchBegan(finger);
        // Once along the whole strip and back: every item is built, lifted and laid out.
        for (int i = 0; i < 1400; ++i) frame(true);
    }
    // As the title's skin button opens it and its close button closes it, without their sounds.
    void open(bool shown)
    {
        if (shown == (hub->getUiState() == gillwick::kUiSkinSelection)) return;
        if (shown) {
            hub->showZovuvuSelection();
        } else {
            screen->setTag(gillwick::ZovuvuSelectionLayer::kClosedPlainTag);
            hub->hideZovuvuSelection(screen);
        }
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
        clock.advance(kFrameSeconds);
        director->mainLoop(kFrameSeconds);
        glFinish();
    }
};

void run(benchmark::State& state, bool gles2, bool scrolling, bool screenOpen = true)
{
    World& world = World::get();
    if (!world.graphics || !world.screen) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    world.useBackend(gles2);
    world.open(screenOpen);
    for (int i = 0; i < 10; ++i) world.frame(scrolling); // the screen's open or close has settled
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
}

void BM_SkinSelectionScrollingGles2(benchmark::State& state)
{
    run(state, true, true);
}
void BM_SkinSelectionAtRestGles2(benchmark::State& state)
{
    run(state, true, false);
}
void BM_TitleBeneathGles2(benchmark::State& state)
{
    run(state, true, false, false);
}
void BM_SkinSelectionScrollingNullBackend(benchmark::State& state)
{
    run(state, false, true);
}

// Wall time: the frame waits for llvmpipe's threads.
BENCHMARK(BM_SkinSelectionScrollingGles2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SkinSelectionAtRestGles2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SkinSelectionScrollingNullBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
// Last: closing the screen lets its strip go, and opening it again would build every item anew.
BENCHMARK(BM_TitleBeneathGles2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// Prints the table as usual and keeps each benchmark's median frame and allocations.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    struct Median {
        double ms = 0;
        double allocations = 0;
    };
    std::map<std::string, Median> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            Median& m = medians[run.run_name.function_name];
            m.ms = run.GetAdjustedRealTime(); // in the benchmark's unit, milliseconds
            if (auto it = run.counters.find("allocations/frame"); it != run.counters.end())
                m.allocations = it->second;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto it = reporter.medians.find("BM_SkinSelectionScrollingGles2");
    if (it == reporter.medians.end()) return 0; // filtered out
    const GoalReporter::Median& m = it->second;
    std::printf("goal: the scrolling frame over the play scene within %.2f ms: %s (median %.2f ms)\n", kBudgetMs,
                m.ms <= kBudgetMs ? "met" : "not met", m.ms);
    std::printf("goal: no allocation in a scrolling frame: %s (median %.2f a frame)\n",
                m.allocations == 0 ? "met" : "not met", m.allocations);
    return 0;
}

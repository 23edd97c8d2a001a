// The cost of one whole headless frame during a run: the play scene's step with the fish, Zirur,
// the trap ring, the HUD and every node's update and drawing into the command list (the null back
// end draws nothing). The built-in player keeps the run going; frames outside a run (the title,
// the outro, the reload) are not timed. Goal: 20,000 frames a second on one core.
#include "frontends/AutoPlayer.h"
#include "game/app/CILogoScene.h"
#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/LocalizationManager.h"

#include "engine/base/Random48.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace gillwick;

const char* assetRoot()
{
    const char* root = std::getenv("GILLWICK_ASSETS");
    return root && *root ? root : GILLWICK_BENCH_ASSETS;
}

bool inARun(const RunView* run)
{
    return run && (run->getGameState() == kStateRunning || run->getGameState() == kStateInTheAir);
}

void BM_RunFrame(benchmark::State& state)
{
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(assetRoot());
    files.setSearchPaths({"iphonehd5"});
    if (!files.isFileExist("spines/play/skeleton.atlas.txt")) {
        state.SkipWithError("no game assets (set GILLWICK_ASSETS)");
        return;
    }
    engine::ManualClock clock(1700000000, 5000);
    engine::Clock::install(&clock);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::create("bench"));
    engine::NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    addGameSpriteSheets();
    SkeletonHolder::getInstance()->initSkeletons();
    LocalizationManager::getInstance()->readTables();
    UserInfo::getInstance()->init();
    UserInfo::getInstance()->layoutScale = 1;
    UserInfo::getInstance()->devicePerformance = 1;
    engine::Random48::getInstance().seed(42);
    director->runWithScene(PlayScene::createScene());

    AutoPlayer player;
    const engine::Vec2 centre(320, 568);
    engine::Touch touch;
    int touchId = 0;
    auto frame = [&] {
        if (const RunView* run = AutoPlayer::findRun()) {
            if (auto at = player.decide(*run, director->getTotalTime(), centre)) {
                touch.begin(++touchId, *at);
                director->getEventDispatcher().dispatchTouchBegan(touch);
                director->getEventDispatcher().dispatchTouchEnded(touch);
            }
        }
        clock.advance(1.0 / 60);
        director->mainLoop(1.f / 60);
    };
    // Into a run, and warm.
    for (int i = 0; i < 60 * 30 || !inARun(AutoPlayer::findRun()); ++i)
        frame();

    std::uint64_t draws = 0;
    std::uint64_t timed = 0;
    for (auto _ : state) {
        if (!inARun(AutoPlayer::findRun())) {
            state.PauseTiming();
            while (!inARun(AutoPlayer::findRun()))
                frame();
            state.ResumeTiming();
        }
        frame();
        draws += backend.lastDrawCalls;
        ++timed;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(timed), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = timed ? static_cast<double>(draws) / static_cast<double>(timed) : 0;
    director->reset();
    director->getRenderer().setBackend(nullptr);
    engine::Clock::install(nullptr);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->MinTime(3)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

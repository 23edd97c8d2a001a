// Start-up cost of reading every skeleton of the game (atlases, page images and JSON, as the
// skeleton holder reads them) and the per-frame cost of one fish: updating its animation and
// drawing it. Reads the generated assets from GILLWICK_ASSETS, else from the build's asset folder.
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/play/SkeletonHolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using gillwick::SkeletonHolder;

bool useGeneratedAssets(benchmark::State& state)
{
    const char* env = std::getenv("GILLWICK_ASSETS");
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(env ? env : GILLWICK_BENCH_ASSETS);
    files.setSearchPaths({});
    if (files.isFileExist(SkeletonHolder::skeletonFiles().front().skeleton)) return true;
    state.SkipWithError("no generated skeletons (set GILLWICK_ASSETS)");
    return false;
}

// What SkeletonHolder::initSkeletons does, from cold caches each time: each atlas once with its
// page images, then the skeleton files drawn from it.
void BM_LoadEverySkeleton(benchmark::State& state)
{
    if (!useGeneratedAssets(state)) return;
    const auto files = SkeletonHolder::skeletonFiles();
    std::size_t loaded = 0;
    for (auto _ : state) {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SkeletonDataCache::getInstance().removeAll();
        loaded = 0;
        std::string_view atlasName;
        engine::RefPtr<engine::SkeletonAtlas> atlas;
        for (const auto& file : files) {
            if (atlasName != file.atlas) {
                atlasName = file.atlas;
                atlas = engine::SkeletonAtlas::createFromFile(file.atlas);
            }
            loaded += engine::SkeletonDataCache::getInstance().load(file.skeleton, atlas.get()) ? 1 : 0;
        }
    }
    state.counters["skeletons"] = static_cast<double>(loaded);
    if (loaded != files.size()) state.SkipWithError("a skeleton did not load");
}
BENCHMARK(BM_LoadEverySkeleton)->Unit(benchmark::kMillisecond);

// The JSON alone (page images already decoded): the part a skeleton file itself costs.
void BM_ReadSkeletonJsonOnly(benchmark::State& state)
{
    if (!useGeneratedAssets(state)) return;
    auto atlas = engine::SkeletonAtlas::createFromFile("spines/fish/skeleton.atlas.txt");
    std::string json =
        engine::FileUtils::getInstance().getStringFromFile("spines/fish/history/skeleton.json");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SkeletonJson::read(json, atlas.get()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ReadSkeletonJsonOnly)->Unit(benchmark::kMicrosecond);

// One fish of the run: the basic play skeleton in its skin, running its looping idle.
struct Fish {
    engine::RefPtr<engine::SkeletonAnimation> node;
    engine::Renderer renderer;

    bool make()
    {
        auto atlas = engine::SkeletonAtlas::createFromFile("spines/fish/skeleton.atlas.txt");
        auto data = engine::SkeletonJson::readFile("spines/fish/basic/skeleton.json", atlas.get());
        if (!data) return false;
        node = engine::SkeletonAnimation::createWithData(data.get());
        node->setPosition(320, 568);
        node->setScale(0.81f);
        if (data->skins().size() > 1) node->setSkin(data->skins().back().name);
        return node->setAnimation(0, "R_idle", true) ||
               node->setAnimation(0, data->animations()[0].name, true);
    }
    void draw()
    {
        renderer.beginFrame();
        node->visit(renderer, engine::AffineTransform::identity(), true);
    }
};

void BM_FishUpdate(benchmark::State& state)
{
    if (!useGeneratedAssets(state)) return;
    Fish fish;
    if (!fish.make()) return state.SkipWithError("no basic fish");
    for (auto _ : state)
        fish.node->update(1.f / 60);
}
BENCHMARK(BM_FishUpdate);

void BM_FishDraw(benchmark::State& state)
{
    if (!useGeneratedAssets(state)) return;
    Fish fish;
    if (!fish.make()) return state.SkipWithError("no basic fish");
    fish.node->update(1.f / 60);
    for (auto _ : state)
        fish.draw();
    state.counters["vertices"] = static_cast<double>(fish.renderer.vertices().size());
    state.counters["batches"] = static_cast<double>(fish.renderer.batches().size());
}
BENCHMARK(BM_FishDraw);

void BM_FishUpdateAndDraw(benchmark::State& state)
{
    if (!useGeneratedAssets(state)) return;
    Fish fish;
    if (!fish.make()) return state.SkipWithError("no basic fish");
    for (auto _ : state) {
        fish.node->update(1.f / 60);
        fish.draw();
    }
}
BENCHMARK(BM_FishUpdateAndDraw);

} // namespace

BENCHMARK_MAIN();

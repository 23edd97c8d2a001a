// Images arriving on a texture page that is already drawn, one a frame (as a screen's images come
// when it is built bit by bit), against the same sprites and frames with every image placed and
// sent before the first (the like-for-like baseline), and all added at once before one frame: GLES2 offscreen, every
// frame finished (glFinish) so the upload's cost is in it. The page decodes and sends only the new
// image each time, so one a frame should cost little more than the baseline.
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/egl/OffscreenGraphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kImages = 48, kSide = 96, kFrameW = 640, kFrameH = 1136;

struct World {
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::vector<std::string> files;
    fs::path folder;
    std::string error;

    static World& get()
    {
        static World world;
        return world;
    }
    World()
    {
        graphics = engine::OffscreenGraphics::create(kFrameW, kFrameH, &error);
        if (!graphics) return;
        folder = fs::temp_directory_path() / ("gillwick-page-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        for (int i = 0; i < kImages; ++i) {
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
            for (std::size_t p = 0; p < rgba.size(); ++p)
                rgba[p] = static_cast<std::uint8_t>((p * 7 + static_cast<std::size_t>(i) * 31) % 251);
            files.push_back((folder / ("image" + std::to_string(i) + ".png")).string());
            engine::writePng(files.back(), kSide, kSide, rgba);
        }
        auto* director = engine::Director::getInstance();
        director->getRenderer().setBackend(graphics->backend.get());
        director->setOpenGLView(engine::GLView::create("bench").get());
        director->getOpenGLView()->setFrameSize({kFrameW, kFrameH});
        director->getOpenGLView()->setDesignResolutionSize(kFrameW, kFrameH, engine::ResolutionPolicy::ShowAll);
    }
    ~World() { fs::remove_all(folder); }
};

void addSprite(engine::Scene& scene, const std::string& file, int i)
{
    auto sprite = engine::Sprite::createWithTexture(engine::TextureCache::getInstance().addImage(file));
    if (!sprite) return;
    sprite->setPosition(static_cast<float>(60 + (i % 6) * 100), static_cast<float>(60 + (i / 6) * 120));
    scene.addChild(sprite);
}

double frameSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->mainLoop(1.f / 60);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One image added, then one frame drawn, 48 times; the counters give the last frame's time.
void BM_PageImagesAddedOneAFrame(benchmark::State& state)
{
    World& world = World::get();
    if (!world.graphics) {
        state.SkipWithError(("no offscreen GLES2 context: " + world.error).c_str());
        return;
    }
    world.graphics->context->makeCurrent();
    auto* director = engine::Director::getInstance();
    double last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::getInstance().removeAllTextures();
        auto scene = engine::Scene::create();
        director->runWithScene(scene.get());
        frameSeconds();
        state.ResumeTiming();
        for (int i = 0; i < kImages; ++i) {
            addSprite(*scene, world.files[static_cast<std::size_t>(i)], i);
            last = frameSeconds();
        }
    }
    state.counters["last_frame_ms"] = last * 1e3;
    director->reset();
}

// The 48 images added at once, then one frame.
void BM_PageImagesAddedAtOnce(benchmark::State& state)
{
    World& world = World::get();
    if (!world.graphics) {
        state.SkipWithError(("no offscreen GLES2 context: " + world.error).c_str());
        return;
    }
    world.graphics->context->makeCurrent();
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::getInstance().removeAllTextures();
        auto scene = engine::Scene::create();
        director->runWithScene(scene.get());
        frameSeconds();
        state.ResumeTiming();
        for (int i = 0; i < kImages; ++i)
            addSprite(*scene, world.files[static_cast<std::size_t>(i)], i);
        frameSeconds();
    }
    director->reset();
}

// The baseline for one a frame: the same sprites added one a frame, the same frames drawn, but
// every image placed on the page and sent before the first.
void BM_PageImagesPlacedBeforeSpritesOneAFrame(benchmark::State& state)
{
    World& world = World::get();
    if (!world.graphics) {
        state.SkipWithError(("no offscreen GLES2 context: " + world.error).c_str());
        return;
    }
    world.graphics->context->makeCurrent();
    auto* director = engine::Director::getInstance();
    double last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::getInstance().removeAllTextures();
        auto scene = engine::Scene::create();
        director->runWithScene(scene.get());
        auto holder = engine::Node::create(); // draws every image once, then goes
        for (int i = 0; i < kImages; ++i) {
            auto sprite = engine::Sprite::createWithTexture(
                engine::TextureCache::getInstance().addImage(world.files[static_cast<std::size_t>(i)]));
            if (sprite) holder->addChild(sprite);
        }
        scene->addChild(holder);
        frameSeconds();
        scene->removeChild(holder);
        frameSeconds();
        state.ResumeTiming();
        for (int i = 0; i < kImages; ++i) {
            addSprite(*scene, world.files[static_cast<std::size_t>(i)], i);
            last = frameSeconds();
        }
    }
    state.counters["last_frame_ms"] = last * 1e3;
    director->reset();
}

BENCHMARK(BM_PageImagesPlacedBeforeSpritesOneAFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PageImagesAddedOneAFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PageImagesAddedAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

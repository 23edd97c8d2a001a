// How many sprites fit in a 16.67 ms frame: the engine's batched GLES2 path against two SDL2
// baselines drawn in the same run on the same machine (SDL's offscreen video driver with its
// opengles2 renderer): every quad in one SDL_RenderGeometry call, and one SDL_RenderCopyEx per
// sprite. Every frame turns each sprite a little, and each frame ends with glFinish, so the
// GPU's (llvmpipe's) work is counted. The engine's frame also counts its heap allocations.
//
// Every contender runs at its best setting: SDL's render batching is asked for explicitly (SDL
// turns it off when a render driver is named by hint, unless SDL_HINT_RENDER_BATCHING says
// otherwise), so SDL_RenderCopyEx calls are batched as SDL can. Each benchmark is repeated and
// the ratios are taken between medians.
//
// Goals: at least 0.6x the one-call baseline, at least 2x the per-sprite one, no allocation.
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/egl/OffscreenGraphics.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/AllocationCounter.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Counts every heap allocation of the process, so a warm frame can be checked for none.
// (GCC takes the malloc/free pairing below for a mismatch; it is the replacement itself.)

namespace {

constexpr int kFrameW = 640, kFrameH = 1136;
constexpr int kSheetSide = 64, kSpriteSide = 32; // a 2 x 2 sheet of 32 x 32 frames
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kRepetitions = 5;

// Builds the sheet once in memory, so the engine and the SDL baselines draw from identical pixels.
std::vector<std::uint8_t> sheetPixels()
{
    std::vector<std::uint8_t> rgba(kSheetSide * kSheetSide * 4);
    for (int y = 0; y < kSheetSide; ++y) {
        for (int x = 0; x < kSheetSide; ++x) {
            std::uint8_t* p = &rgba[(y * kSheetSide + x) * 4];
            // Cells are numbered row by row: pixel (40, 10) is in cell 0 * 2 + 1 = 1.
            int cell = (y / kSpriteSide) * 2 + x / kSpriteSide;
            // The offset from the cell's centre. Pixel (40, 10) gives (-8, -6), and 64 + 36 = 100
            // is below 225, so it lies inside the circle.
            int dx = x % kSpriteSide - 16, dy = y % kSpriteSide - 16;
            bool inside = dx * dx + dy * dy < 15 * 15; // round sprites: real blending at the edges
            // Each cell gets its own colour: red runs 40, 100, 160, 220 and green 255, 205, 155,
            // 105. Blue rises with x to 252 at most, so each value fits a byte.
            p[0] = static_cast<std::uint8_t>(60 * cell + 40);
            p[1] = static_cast<std::uint8_t>(255 - 50 * cell);
            p[2] = static_cast<std::uint8_t>(x * 4);
            p[3] = inside ? 255 : 0;
        }
    }
    return rgba;
}

// Where sprite i sits: the same places for every contender.
void placeOf(int i, float& x, float& y)
{
    // The unsigned product wraps at 32 bits, which scatters neighbouring indices but gives the
    // same place on each run. Sprite 0 sits at (16, 16), sprite 1 at (193, 947). The remainders
    // keep an unrotated 32 x 32 sprite inside the frame, as centres range from 16 to 623 across
    // and 16 to 1119 up.
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
    x = static_cast<float>(h % (kFrameW - kSpriteSide)) + kSpriteSide / 2;
    y = static_cast<float>((h / kFrameW) % (kFrameH - kSpriteSide)) + kSpriteSide / 2;
}

// Runs the timed frames and reports sprites per 16.67 ms: sprites x (1/60 s) / seconds per frame.
template <class Frame> void timeFrames(benchmark::State& state, int sprites, Frame&& frame)
{
    // Wall time is taken around the whole loop, so time spent waiting for the GPU counts too.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double perFrame =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // For example, 10,000 sprites at 8 ms per frame report about 20,833 sprites in the 16.67 ms
    // budget.
    state.counters["sprites_per_frame"] = sprites * kFrameSeconds / perFrame;
}

// The engine -----------------------------------------------------------------------------------
struct EngineWorld {
    // Null when no offscreen context could be made. The benchmark tests this pointer and reports
    // the error text when it skips.
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    engine::RefPtr<engine::Texture2D> sheet;
    std::string error;

    // Built on first use and shared by both sprite sizes, so the context and the sheet are created
    // once, and not at all if the engine benchmark is filtered out.
    static EngineWorld& get()
    {
        static EngineWorld world;
        return world;
    }
    EngineWorld()
    {
        graphics = engine::OffscreenGraphics::create(kFrameW, kFrameH, &error);
        if (!graphics) return;
        sheet = engine::Texture2D::createWithPixels(kSheetSide, kSheetSide, sheetPixels());
        auto* director = engine::Director::getInstance();
        director->getRenderer().setBackend(graphics->backend.get());
        director->setOpenGLView(engine::GLView::create("bench").get());
        director->getOpenGLView()->setFrameSize({kFrameW, kFrameH});
        // The frame and the design area have the same size, so a design unit is one pixel and
        // sprites cover as many pixels as in the SDL baselines.
        director->getOpenGLView()->setDesignResolutionSize(kFrameW, kFrameH,
                                                           engine::ResolutionPolicy::ShowAll);
    }
};

void BM_EngineBatchedSprites(benchmark::State& state)
{
    EngineWorld& world = EngineWorld::get();
    if (!world.graphics) {
        state.SkipWithError(("no offscreen GLES2 context: " + world.error).c_str());
        return;
    }
    // The SDL baselines run in the same process and make their own context current; GL calls would
    // go to that one without this switch.
    world.graphics->context->makeCurrent();
    int count = static_cast<int>(state.range(0));
    float side = static_cast<float>(state.range(1));
    auto* director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    // Plain pointers for the rotation loop. They are used only while the scene holds the sprites,
    // before the reset at the end.
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        int cell = i % 4;
        // Sprites cycle through the four cells; cell 3 starts at (32, 32) in the sheet.
        auto frame = engine::SpriteFrame::create(world.sheet.get(),
                                                 engine::Rect(static_cast<float>((cell % 2) * kSpriteSide),
                                                              static_cast<float>((cell / 2) * kSpriteSide),
                                                              kSpriteSide, kSpriteSide));
        auto sprite = engine::Sprite::createWithSpriteFrame(frame.get());
        float x, y;
        placeOf(i, x, y);
        sprite->setPosition(x, y);
        // The scale works on a 32-pixel frame: side 8 gives 0.25, side 32 gives 1.
        sprite->setScale(side / kSpriteSide);
        scene->addChild(sprite.get());
        sprites.push_back(sprite.get());
    }
    director->runWithScene(scene.get());
    float angle = 0;
    long long allocated = 0; // inside frames only, not the harness's own
    auto frame = [&] {
        // The difference covers the rotation, the engine's frame and glFinish, and is added up
        // frame by frame.
        long long before = testing_support::heapAllocations();
        angle += 1;
        for (engine::Sprite* s : sprites)
            s->setRotation(angle);
        director->mainLoop(static_cast<float>(kFrameSeconds));
        // GL may return before the drawing is done; waiting here charges each frame with its own
        // rendering.
        glFinish();
        allocated += testing_support::heapAllocations() - before;
    };
    for (int i = 0; i < 5; ++i)
        frame(); // warm: buffers grown, texture uploaded, shaders compiled
    // Drops what the five warm-up frames allocated, leaving the timed frames alone in the average.
    allocated = 0;
    timeFrames(state, count, frame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(world.graphics->backend->lastDrawCalls());
    // Takes the scene out of the shared director, so that the next size starts without these
    // sprites.
    director->reset();
}

// SDL2 baselines ---------------------------------------------------------------------------------
struct SdlWorld {
    // The handles stay null until their step has succeeded. The benchmarks look only at the
    // renderer to decide whether this world can be used.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sheet = nullptr;
    SDL_Texture* target = nullptr;
    std::string error;

    static SdlWorld& get()
    {
        static SdlWorld world;
        return world;
    }
    SdlWorld()
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            error = SDL_GetError();
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        if (std::string(info.name) != "opengles2") {
            error = std::string("SDL chose the ") + info.name + " renderer";
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            return;
        }
        // Into a texture like the engine draws into a framebuffer object.
        target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kFrameW, kFrameH);
        sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSheetSide,
                                  kSheetSide);
        auto pixels = sheetPixels();
        SDL_UpdateTexture(sheet, nullptr, pixels.data(), kSheetSide * 4);
        SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(renderer, target);
    }
    // SDL's renderer re-makes its own context current only when it believes another one is.
    void activate() { SDL_GL_MakeCurrent(window, nullptr); }
    void finish()
    {
        SDL_RenderFlush(renderer);
        glFinish();
    }
};

// Batches by hand: the corners of every sprite are turned on the CPU in each frame, then handed
// over in one call.
void BM_SdlRenderGeometryOneCall(benchmark::State& state)
{
    SdlWorld& world = SdlWorld::get();
    if (!world.renderer) {
        state.SkipWithError(("no SDL opengles2 renderer: " + world.error).c_str());
        return;
    }
    world.activate();
    int count = static_cast<int>(state.range(0));
    const float half = static_cast<float>(state.range(1)) / 2;
    std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(count) * 4);
    // Two triangles per sprite over four shared corners: sprite 2 starts at vertex 8 and uses 8,
    // 9, 10 and 10, 9, 11. The indices don't change with the angle, so they are built once,
    // outside the timed frame.
    std::vector<int> indices(static_cast<std::size_t>(count) * 6);
    for (int i = 0; i < count; ++i) {
        const int quad[6] = {0, 1, 2, 2, 1, 3};
        for (int k = 0; k < 6; ++k)
            indices[i * 6 + k] = i * 4 + quad[k];
    }
    float angle = 0;
    auto frame = [&] {
        angle += 1;
        float c = std::cos(angle * 3.14159265f / 180), s = std::sin(angle * 3.14159265f / 180);
        // Corners relative to the centre, with y up: upper left, upper right, lower left, lower
        // right. The index pattern relies on this order.
        const float corners[4][2] = {{-half, half}, {half, half}, {-half, -half}, {half, -half}};
        for (int i = 0; i < count; ++i) {
            float x, y;
            placeOf(i, x, y);
            int cell = i % 4;
            // Texture coordinates are fractions of the sheet, so cell 3 starts at (0.5, 0.5).
            float u0 = (cell % 2) * 0.5f, v0 = (cell / 2) * 0.5f;
            const float uv[4][2] = {{u0, v0 + 0.5f}, {u0 + 0.5f, v0 + 0.5f}, {u0, v0}, {u0 + 0.5f, v0}};
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& v = vertices[static_cast<std::size_t>(i) * 4 + k];
                // The rotation below is clockwise for a growing angle: at 90 degrees the upper
                // right corner moves to the lower right. SDL_RenderCopyExF turns the same way.
                float px = corners[k][0], py = corners[k][1];
                // Design y up, SDL y down.
                v.position = {x + px * c + py * s, kFrameH - (y - px * s + py * c)};
                // White at full alpha leaves the sheet's colours unchanged.
                v.color = {255, 255, 255, 255};
                v.tex_coord = {uv[k][0], uv[k][1]};
            }
        }
        SDL_SetRenderDrawColor(world.renderer, 0, 0, 0, 255);
        SDL_RenderClear(world.renderer);
        SDL_RenderGeometry(world.renderer, world.sheet, vertices.data(), count * 4, indices.data(),
                           count * 6);
        world.finish();
    };
    // Five untimed frames, as for the engine, so that first-use costs stay out of the comparison.
    for (int i = 0; i < 5; ++i)
        frame();
    timeFrames(state, count, frame);
}

// Leaves the rotation to SDL and passes one sprite at a time, so the cost of a call per sprite is
// part of the result.
void BM_SdlRenderCopyExPerSprite(benchmark::State& state)
{
    SdlWorld& world = SdlWorld::get();
    if (!world.renderer) {
        state.SkipWithError(("no SDL opengles2 renderer: " + world.error).c_str());
        return;
    }
    world.activate();
    int count = static_cast<int>(state.range(0));
    float side = static_cast<float>(state.range(1));
    double angle = 0;
    auto frame = [&] {
        angle += 1;
        SDL_SetRenderDrawColor(world.renderer, 0, 0, 0, 255);
        SDL_RenderClear(world.renderer);
        for (int i = 0; i < count; ++i) {
            float x, y;
            placeOf(i, x, y);
            int cell = i % 4;
            SDL_Rect src{(cell % 2) * kSpriteSide, (cell / 2) * kSpriteSide, kSpriteSide, kSpriteSide};
            // SDL wants the upper left corner with y down, while placeOf gives the centre with y
            // up. Sprite 0 at side 32 has its centre at (16, 16), so its corner is (0, 1136 - 16 -
            // 16) = (0, 1104).
            SDL_FRect dst{x - side / 2, kFrameH - y - side / 2, side, side};
            // The null centre makes SDL rotate about the middle of the destination rectangle, as
            // the other contenders do.
            SDL_RenderCopyExF(world.renderer, world.sheet, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
        }
        world.finish();
    };
    for (int i = 0; i < 5; ++i)
        frame();
    timeFrames(state, count, frame);
}

// 10000 sprites, 32 x 32 (fill-bound on a software rasteriser) and 8 x 8 (bound by the CPU).
void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"sprites", "side"})->Args({10000, 32})->Args({10000, 8});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_EngineBatchedSprites)->Apply(sizes);
BENCHMARK(BM_SdlRenderGeometryOneCall)->Apply(sizes);
BENCHMARK(BM_SdlRenderCopyExPerSprite)->Apply(sizes);

// Prints the results as usual, then the engine against each baseline, median against median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            auto it = run.counters.find("sprites_per_frame");
            if (it != run.counters.end())
                rates[{run.run_name.function_name, run.run_name.args}] = it->second.value;
        }
    }
    std::map<std::pair<std::string, std::string>, double> rates; // by (benchmark, arguments)
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& entry : reporter.rates) {
        const auto& key = entry.first;
        double engineRate = entry.second;
        if (key.first != "BM_EngineBatchedSprites") continue;
        auto other = [&](const char* name) {
            auto it = reporter.rates.find({name, key.second});
            return it == reporter.rates.end() ? 0.0 : it->second;
        };
        double geometry = other("BM_SdlRenderGeometryOneCall");
        double copyEx = other("BM_SdlRenderCopyExPerSprite");
        if (geometry > 0)
            std::printf("%s: engine / SDL_RenderGeometry %.2fx (goal >= 0.6x), medians of %d\n",
                        key.second.c_str(), engineRate / geometry, kRepetitions);
        if (copyEx > 0)
            std::printf("%s: engine / SDL_RenderCopyEx, batched   %.2fx (goal >= 2x), medians of %d\n",
                        key.second.c_str(), engineRate / copyEx, kRepetitions);
    }
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}

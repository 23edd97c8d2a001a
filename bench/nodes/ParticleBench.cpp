// A particle system of 50,000 particles in steady state (as many born as die each frame): the
// cost of a frame's update, of writing its quads, and of both through the renderer's command
// list. Every heap allocation of the process is counted; a warm frame should make none.
#include "support/AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"

#include <benchmark/benchmark.h>



namespace {

using namespace engine;

// A fixed step, so that the simulated time doesn't depend on how fast the machine runs.
constexpr float kFrame = 1.f / 60;

// One definition serves both emitter modes; only the count and the mode differ between runs, so
// the other settings can't explain a difference in cost.
ParticleDefinition busyDefinition(int count, ParticleEmitterMode mode)
{
    ParticleDefinition d;
    d.maxParticles = count;
    d.mode = mode;
    // With the variance below, a particle lives between 1.5 and 2.5 seconds.
    d.lifespan = 2;
    d.lifespanVariance = 0.5f;
    d.angle = 90;
    d.angleVariance = 60;
    d.speed = 200;
    d.speedVariance = 50;
    d.gravity = {0, -150};
    d.radialAcceleration = 10;
    d.tangentialAcceleration = 20;
    d.startRadius = 200;
    d.endRadius = 20;
    d.rotatePerSecond = 90;
    d.sourcePositionVariance = {40, 10};
    d.startSize = 24;
    d.startSizeVariance = 8;
    d.finishSize = 4;
    d.startColor = {1, 0.8f, 0.2f, 1};
    d.startColorVariance = {0, 0.2f, 0.2f, 0};
    d.finishColor = {1, 0.2f, 0, 0};
    d.rotationStart = 0;
    d.rotationEnd = 360; // every particle spins: the costlier quad path
    d.rotationEndVariance = 90;
    return d;
}

// A system filled to its steady state.
RefPtr<ParticleSystem> warmSystem(int count, ParticleEmitterMode mode)
{
    auto texture = Texture2D::createWithPixels(8, 8, std::vector<std::uint8_t>(256, 255));
    auto system = ParticleSystem::createWithDefinition(busyDefinition(count, mode), texture.get());
    system->setPosition(320, 300);
    // 240 steps of 1/60 s are 4 seconds, longer than the longest life of 2.5 seconds. The first
    // particles have died by then and births balance deaths.
    for (int i = 0; i < 240; ++i)
        system->update(kFrame);
    return system;
}

// Spreads the loop's allocations over its iterations: 300 allocations in 100 iterations report 3
// per frame. The lower bound of 1 keeps the division defined when no iteration ran.
void report(benchmark::State& state, const ParticleSystem& system, long allocationsInLoop)
{
    state.counters["particles"] = system.getParticleCount();
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocationsInLoop) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_ParticlesUpdate(benchmark::State& state)
{
    // Benchmark arguments are plain integers, so the second one carries the emitter mode and is
    // cast back here.
    auto system =
        warmSystem(static_cast<int>(state.range(0)), static_cast<ParticleEmitterMode>(state.range(1)));
    // Read after the warm-up, so that building and filling the system don't count as frame
    // allocations.
    long before = testing_support::heapAllocations();
    for (auto _ : state)
        system->update(kFrame);
    report(state, *system, testing_support::heapAllocations() - before);
}

void BM_ParticlesUpdateAndWrite(benchmark::State& state)
{
    auto system =
        warmSystem(static_cast<int>(state.range(0)), static_cast<ParticleEmitterMode>(state.range(1)));
    // Four vertices per quad, sized for the system's capacity and not for the particles alive now:
    // 50,000 particles need 200,000 vertices. The buffer is made before the counter is read and is
    // reused by each frame.
    std::vector<Vertex> vertices(static_cast<std::size_t>(system->getTotalParticles()) * 4);
    ParticleTransform transform;
    transform.offset = system->getPosition();
    long before = testing_support::heapAllocations();
    for (auto _ : state) {
        system->update(kFrame);
        system->simulation().writeQuads(vertices.data(), transform, ParticleTexCoords{}, 1, false);
        // Makes the written vertices count as used, so the compiler can't drop the work that fills
        // them.
        benchmark::DoNotOptimize(vertices.data());
    }
    report(state, *system, testing_support::heapAllocations() - before);
}

void BM_ParticlesFrameThroughRenderer(benchmark::State& state)
{
    auto system =
        warmSystem(static_cast<int>(state.range(0)), static_cast<ParticleEmitterMode>(state.range(1)));
    Renderer renderer;
    AffineTransform toWorld = AffineTransform::translation(320, 300);
    // The renderer's buffers grow to the frame's size once.
    renderer.beginFrame();
    // This first draw makes the buffers grow before the counter is read, leaving only what a warm
    // frame allocates.
    system->draw(renderer, toWorld);
    long before = testing_support::heapAllocations();
    for (auto _ : state) {
        // Starts the frame's lists afresh, so the update and the draw that follow are measured as
        // one complete frame.
        renderer.beginFrame();
        system->update(kFrame);
        system->draw(renderer, toWorld);
        benchmark::DoNotOptimize(renderer.vertices().data());
    }
    report(state, *system, testing_support::heapAllocations() - before);
    // Describes the last frame only, as the lists are begun anew in each iteration.
    state.counters["batches"] = static_cast<double>(renderer.batches().size());
}

// The modes as integers, the form Args takes; the benchmarks cast them back to the enum.
constexpr int kGravity = static_cast<int>(ParticleEmitterMode::Gravity);
constexpr int kRadius = static_cast<int>(ParticleEmitterMode::Radius);

BENCHMARK(BM_ParticlesUpdate)->Args({50000, kGravity})->Args({50000, kRadius})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesUpdateAndWrite)
    ->Args({50000, kGravity})
    ->Args({50000, kRadius})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesFrameThroughRenderer)->Args({50000, kGravity})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

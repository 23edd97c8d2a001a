// A particle system of 50,000 particles in steady state (as many born as die each frame): the
// cost of a frame's update, of writing its quads, and of both through the renderer's command
// list. Every heap allocation of the process is counted; a warm frame should make none.
//
// Each benchmark also times, in the same run, a plain memcpy of as many bytes as its frame reads
// and writes (the particles' state, and the vertices and indices it writes), from memory rather
// than from a cache: the copies walk through buffers four times the last-level cache, so what one
// copies was evicted since it was last touched. That is the memory-bandwidth floor the frame works
// against. `memcpy_us` is that copy's median time, `GBps` its rate, `x_memcpy` the frame's median
// time over it; the goal is a frame within 4x that floor (`goal_met` 1).
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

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

constexpr double kGoal = 4; // the frame's time over the copy's, at most

std::size_t lastLevelCacheBytes()
{
    for (int level : {_SC_LEVEL4_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE, _SC_LEVEL2_CACHE_SIZE}) {
        long bytes = sysconf(level);
        if (bytes > 0) return static_cast<std::size_t>(bytes);
    }
    return std::size_t{64} << 20; // unknown: more than most machines have
}

// Median seconds of one memcpy of `bytes` from memory into memory. Each copy takes the next
// `bytes` of two buffers (both touched first) four times the last-level cache, so neither end is
// still cached when its turn comes round again.
double memcpySeconds(std::size_t bytes)
{
    bytes = std::max<std::size_t>(bytes, 64);
    const std::size_t slots = std::max<std::size_t>(4, 4 * lastLevelCacheBytes() / bytes + 1);
    std::vector<char> from(slots * bytes, 1), to(slots * bytes, 0);
    std::vector<double> times;
    for (std::size_t i = 0; i < 31; ++i) {
        const std::size_t at = (i % slots) * bytes;
        auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data() + at, from.data() + at, bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// `frameSeconds`: the timed loop's total; `bytes`: what one frame reads and writes.
void report(benchmark::State& state, const ParticleSystem& system, long allocationsInLoop, double loopSeconds,
            std::size_t bytes)
{
    double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["particles"] = system.getParticleCount();
    state.counters["allocsPerFrame"] = static_cast<double>(allocationsInLoop) / frames;
    double copy = memcpySeconds(bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["memcpy_us"] = copy * 1e6;
    state.counters["GBps"] = static_cast<double>(bytes) / copy / 1e9;
    double ratio = loopSeconds / frames / copy;
    state.counters["x_memcpy"] = ratio;
    state.counters["goal_met"] = ratio <= kGoal ? 1 : 0;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ParticlesUpdate(benchmark::State& state)
{
    auto system =
        warmSystem(static_cast<int>(state.range(0)), static_cast<ParticleEmitterMode>(state.range(1)));
    long before = testing_support::heapAllocations();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        system->update(kFrame);
    double seconds = secondsSince(start);
    report(state, *system, testing_support::heapAllocations() - before, seconds,
           system->simulation().stateBytes());
}

void BM_ParticlesUpdateAndWrite(benchmark::State& state)
{
    auto system =
        warmSystem(static_cast<int>(state.range(0)), static_cast<ParticleEmitterMode>(state.range(1)));
    std::vector<Vertex> vertices(static_cast<std::size_t>(system->getTotalParticles()) * 4);
    ParticleTransform transform;
    transform.offset = system->getPosition();
    long before = testing_support::heapAllocations();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        system->update(kFrame);
        system->simulation().writeQuads(vertices.data(), transform, ParticleTexCoords{}, 1);
        benchmark::DoNotOptimize(vertices.data());
    }
    double seconds = secondsSince(start);
    std::size_t written = static_cast<std::size_t>(system->getParticleCount()) * 4 * sizeof(Vertex);
    report(state, *system, testing_support::heapAllocations() - before, seconds,
           system->simulation().stateBytes() + written);
}

void BM_ParticlesFrameThroughRenderer(benchmark::State& state)
{
    auto system =
        warmSystem(static_cast<int>(state.range(0)), static_cast<ParticleEmitterMode>(state.range(1)));
    Renderer renderer;
    AffineTransform toWorld = AffineTransform::translation(320, 300);
    // The renderer's buffers grow to the frame's size once.
    renderer.beginFrame();
    system->draw(renderer, toWorld);
    long before = testing_support::heapAllocations();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        renderer.beginFrame();
        system->update(kFrame);
        system->draw(renderer, toWorld);
        benchmark::DoNotOptimize(renderer.vertices().data());
    }
    double seconds = secondsSince(start);
    std::size_t written = renderer.vertices().size() * sizeof(Vertex) + renderer.indices().size() * 2;
    report(state, *system, testing_support::heapAllocations() - before, seconds,
           system->simulation().stateBytes() + written);
    state.counters["batches"] = static_cast<double>(renderer.batches().size());
}

// The modes as integers, the form Args takes; the benchmarks cast them back to the enum.
constexpr int kGravity = static_cast<int>(ParticleEmitterMode::Gravity);
constexpr int kRadius = static_cast<int>(ParticleEmitterMode::Radius);

// Medians of repeats, each repeat with its own copy beside it.
BENCHMARK(BM_ParticlesUpdate)
    ->Args({50000, kGravity})
    ->Args({50000, kRadius})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ParticlesUpdateAndWrite)
    ->Args({50000, kGravity})
    ->Args({50000, kRadius})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ParticlesFrameThroughRenderer)
    ->Args({50000, kGravity})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

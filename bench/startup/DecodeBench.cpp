// The two costs of start-up, each library against the one it could replace, on the game's own
// files in the same run: the five sprite sheets' PNG decoding (stb_image, libspng; and stb_image
// with one thread a sheet, as the game decodes them) and the skeleton files' JSON parsing
// (nlohmann-json's DOM, simdjson's DOM). Parsing only: what each reader then does with the tree
// is the same code either way. Beside them, two costs a launch pays after those: reading every
// skeleton as the game does (SkeletonHolder::initSkeletons: parsing and building the data), and
// encoding one 640 x 1136 frame as a PNG (what a headless screenshot of the first frame adds).
// Every benchmark is repeated; read the medians.
#include "engine/io/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "game/play/SkeletonHolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <spng.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// GILLWICK_ASSETS overrides the compiled-in folder. If it is set but empty, paths become relative
// to the working directory.
fs::path assetFolder()
{
    const char* env = std::getenv("GILLWICK_ASSETS");
    return env ? fs::path(env) : fs::path(GILLWICK_BENCH_ASSETS);
}

// A file that cannot be opened comes back as an empty string, which is how haveFiles() spots
// missing assets.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the PNG files on the first call and keeps them for the life of the process. The benchmarks
// make that call through haveFiles(), before their loops, so disk time is not measured.
const std::vector<std::string>& sheets()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(readFile(assetFolder() / "iphonehd5" / ("gillwick" + std::to_string(i) + ".png")));
        return out;
    }();
    return files;
}

const std::vector<std::string>& skeletons()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const auto& file : gillwick::SkeletonHolder::skeletonFiles())
            out.push_back(readFile(assetFolder() / file.skeleton));
        return out;
    }();
    return files;
}

// On false the state already carries the error, and the caller must return without entering its
// loop. One empty file is enough.
bool haveFiles(benchmark::State& state, const std::vector<std::string>& files)
{
    for (const auto& f : files) {
        if (f.empty()) {
            state.SkipWithError(("no generated assets in " + assetFolder().string()).c_str());
            return false;
        }
    }
    return true;
}

// Sizes as stored: for the sheets, rates are in compressed bytes, not pixels.
std::int64_t totalBytes(const std::vector<std::string>& files)
{
    std::int64_t n = 0;
    for (const auto& f : files)
        n += static_cast<std::int64_t>(f.size());
    return n;
}

bool decodeWithStb(const std::string& png)
{
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, the same output as the libspng benchmark;
    // n receives the file's own channel count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                            static_cast<int>(png.size()), &w, &h, &n, 4);
    if (!pixels) return false;
    benchmark::DoNotOptimize(pixels[0]);
    stbi_image_free(pixels);
    return true;
}

void BM_SheetsStbImage(benchmark::State& state)
{
    if (!haveFiles(state, sheets())) return;
    for (auto _ : state) {
        for (const auto& png : sheets())
            if (!decodeWithStb(png)) return state.SkipWithError("stb_image could not decode a sheet");
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(sheets()));
}

void BM_SheetsStbImageOneThreadEach(benchmark::State& state)
{
    if (!haveFiles(state, sheets())) return;
    for (auto _ : state) {
        std::vector<std::thread> workers;
        // One char per sheet, so each thread writes its own memory location; vector<bool> packs
        // flags into shared words and would race. A flag left at 0 means that sheet failed.
        std::vector<char> ok(sheets().size(), 0);
        for (std::size_t i = 0; i < sheets().size(); ++i)
            workers.emplace_back([&ok, i] { ok[i] = decodeWithStb(sheets()[i]); });
        // Joining inside the iteration makes it last as long as the slowest sheet. It must come
        // before ok is read, and destroying a thread not yet joined would terminate the process.
        for (std::thread& worker : workers)
            worker.join();
        if (std::count(ok.begin(), ok.end(), 0))
            return state.SkipWithError("stb_image could not decode a sheet");
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(sheets()));
}

void BM_SheetsSpng(benchmark::State& state)
{
    if (!haveFiles(state, sheets())) return;
    for (auto _ : state) {
        for (const auto& png : sheets()) {
            std::vector<unsigned char> out; // a buffer per image, as a texture owns its pixels
            spng_ctx* ctx = spng_ctx_new(0);
            spng_set_png_buffer(ctx, png.data(), png.size());
            std::size_t size = 0;
            // The size comes from the image header, before any pixel is decoded: width x height x
            // 4 for RGBA8. The zero-filling resize that follows is timed too.
            bool ok = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
            if (ok) {
                out.resize(size);
                ok = spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, 0) == 0;
            }
            spng_ctx_free(ctx);
            if (!ok) return state.SkipWithError("libspng could not decode a sheet");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(sheets()));
}

void BM_SkeletonsNlohmann(benchmark::State& state)
{
    if (!haveFiles(state, skeletons())) return;
    for (auto _ : state) {
        for (const auto& text : skeletons()) {
            // With no callback and exceptions off, a syntax error yields a discarded value. The
            // tree is both built and freed inside the loop, so both are timed.
            auto root = nlohmann::json::parse(text, nullptr, false);
            if (root.is_discarded()) return state.SkipWithError("nlohmann-json refused a skeleton");
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(skeletons()));
}

void BM_SkeletonsSimdjson(benchmark::State& state)
{
    if (!haveFiles(state, skeletons())) return;
    // One parser serves every file and iteration, so its buffers are reused. An element points
    // into the parser and is valid only until the next parse.
    simdjson::dom::parser parser;
    // simdjson needs spare bytes after its input, so padded copies are made here, outside the
    // timing.
    std::vector<simdjson::padded_string> padded;
    for (const auto& text : skeletons())
        padded.emplace_back(text);
    for (auto _ : state) {
        for (const auto& text : padded) {
            simdjson::dom::element root;
            if (parser.parse(text).get(root)) return state.SkipWithError("simdjson refused a skeleton");
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(skeletons()));
}

void BM_ReadEverySkeleton(benchmark::State& state)
{
    if (!haveFiles(state, skeletons())) return;
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(assetFolder().string());
    files.setSearchPaths({});
    const auto list = gillwick::SkeletonHolder::skeletonFiles();
    for (auto _ : state) {
        // Both caches are emptied in every iteration, or a later one could be served by what the
        // one before left behind. The clearing is timed as well.
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SkeletonDataCache::getInstance().removeAll();
        std::string_view atlasName;
        engine::RefPtr<engine::SkeletonAtlas> atlas;
        for (const auto& file : list) {
            // An atlas is kept only while neighbouring entries name the same one: a list using A,
            // A, B creates two, but A, B, A creates three. The order of the list therefore affects
            // the time.
            if (atlasName != file.atlas) {
                atlasName = file.atlas;
                atlas = engine::SkeletonAtlas::createFromFile(file.atlas);
            }
            if (!engine::SkeletonDataCache::getInstance().load(file.skeleton, atlas.get()))
                return state.SkipWithError("a skeleton did not load");
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(skeletons()));
}

void BM_FramePngEncode(benchmark::State& state)
{
    std::vector<std::uint8_t> frame(640 * 1136 * 4);
    // A ramp across each row, offset by 60 per channel, wrapping at 256. In column 320 the ramp is
    // 320 * 255 / 640 = 127, so channel 2 gets 247 and channel 3 gets 307 - 256 = 51.
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::uint8_t>((i / 4 % 640) * 255 / 640 + (i % 4) * 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::encodePng(640, 1136, frame));
}

void repeated(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_SheetsStbImage)->Apply(repeated);
// Wall time, because the decoding happens on the workers and the main thread's CPU time, the
// default measure, would miss it.
BENCHMARK(BM_SheetsStbImageOneThreadEach)->Apply(repeated)->UseRealTime();
BENCHMARK(BM_SheetsSpng)->Apply(repeated);
BENCHMARK(BM_SkeletonsNlohmann)->Apply(repeated);
BENCHMARK(BM_SkeletonsSimdjson)->Apply(repeated);
BENCHMARK(BM_ReadEverySkeleton)->Apply(repeated);
BENCHMARK(BM_FramePngEncode)->Apply(repeated);

} // namespace

BENCHMARK_MAIN();

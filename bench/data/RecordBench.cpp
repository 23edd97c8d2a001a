// How long storing and reading the player record take. The store file lives in the folder named by
// GILLWICK_BENCH_DIR (default: the temporary folder); on a tmpfs the flush's fsync costs nothing,
// so that run shows the record's own work, and a run on a disk adds what the disk charges.
#include "game/data/SaveFormat.h"
#include "game/data/Sha256.h"
#include "game/data/UserInfo.h"

#include "engine/base/Random48.h"
#include "engine/io/UserDefault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using gillwick::UserInfo;
namespace sf = gillwick::saveformat;

std::filesystem::path storeFolder()
{
    const char* folder = std::getenv("GILLWICK_BENCH_DIR");
    auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) /
                "gillwick-record-bench";
    std::filesystem::create_directories(path);
    return path;
}

void useBenchStore()
{
    engine::UserDefault::getInstance().setFilePath((storeFolder() / "UserDefault.json").string());
}

void fillRecord(UserInfo& info)
{
    info.init();
    info.playCount = 4321;
    info.bestScore = 98765;
    info.totalScore = 123'456'789;
    info.coins = 850;
    for (int skin = 1; skin < 40; skin += 3)
        info.unlockSkinAt(skin);
    info.giftUptime = 12345.0f;
    info.giftWallTime = 1'700'000'000;
    info.selectedSkin = 17;
}

// The whole store operation: line, scramble, digest, keys, flush to the file.
void BM_SaveUserData(benchmark::State& state)
{
    useBenchStore();
    UserInfo info;
    fillRecord(info);
    for (auto _ : state)
        benchmark::DoNotOptimize(info.saveUserData());
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond);

// The record's own part of a save, without the store: line, scramble copy, digest.
void BM_EncodeScrambleDigest(benchmark::State& state)
{
    UserInfo info;
    fillRecord(info);
    const gillwick::StoredRecord record = info.toStoredRecord();
    engine::Random48 random;
    for (auto _ : state) {
        std::string line = sf::encodeLine(record, sf::kVersion203, random);
        std::string data = line;
        sf::scramble(data, sf::kVersion203);
        benchmark::DoNotOptimize(gillwick::Sha256::hexDigest(line));
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_EncodeScrambleDigest)->Unit(benchmark::kMicrosecond);

// A launch's read of a 203 record held in the store: detection (digests of 106..203), the reader's
// own digest check, decoding and merging into a new record.
void BM_ReadUserData(benchmark::State& state)
{
    useBenchStore();
    {
        UserInfo writer;
        fillRecord(writer);
        writer.saveUserData();
    }
    for (auto _ : state) {
        UserInfo info;
        info.init();
        info.readUserData();
        benchmark::DoNotOptimize(info.coins.get());
    }
}
BENCHMARK(BM_ReadUserData)->Unit(benchmark::kMicrosecond);

// The worst detection: a record that matches no version costs five digests.
void BM_DetectNoMatch(benchmark::State& state)
{
    const std::string data(170, 'q');
    const std::string hash(64, '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(sf::detectFormat(data, hash));
}
BENCHMARK(BM_DetectNoMatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Peak memory of a GL autoplay against the least a GL program takes (bare_egl: a surfaceless EGL
// context, one cleared frame read back), as whole processes, side by side round after round.
//
// The goal: the game's peak resident set at most the bare program's plus 1.3 times the texture
// bytes it has had on the device at once (its peak, from the headless summary): pixels kept in
// memory beside the device's copy, or decoded for screens never shown, break it. Two lengths of
// play show whether it stays flat.
//
//   peak_rss_bench [ROUNDS 1..100] [SECONDS ...]    (defaults: 3 rounds of 20 and 60 seconds)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double peakRssMiB = 0;
    std::string out; // its standard output
};

Run run(const std::vector<std::string>& argv, const fs::path& outFile)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Run result;
    if (spawned != 0) return result;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
    std::ifstream in(outFile);
    result.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

// The number after "key": in the summary; NaN when missing.
double summaryNumber(const std::string& json, const std::string& key)
{
    const std::size_t at = json.find("\"" + key + "\"");
    if (at == std::string::npos) return NAN;
    const std::size_t colon = json.find(':', at);
    if (colon == std::string::npos) return NAN;
    char* end = nullptr;
    const double v = std::strtod(json.c_str() + colon + 1, &end);
    return end == json.c_str() + colon + 1 ? NAN : v;
}

double median(std::vector<double> v)
{
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::vector<double> lengths;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const double v = std::strtod(argv[i], &end);
        const bool number = end && !*end && std::isfinite(v);
        if (i == 1 && number && v >= 1 && v <= 100 && v == std::floor(v)) {
            rounds = static_cast<int>(v);
        } else if (i > 1 && number && v > 0 && v <= 3600) {
            lengths.push_back(v);
        } else {
            std::fprintf(stderr, "usage: peak_rss_bench [ROUNDS 1..100] [SECONDS 0..3600 ...]\n");
            return 2;
        }
    }
    if (lengths.empty()) lengths = {20, 60};
    const char* binary = std::getenv("GILLWICK_BINARY");
    const std::string gillwick = binary && *binary ? binary : GILLWICK_BENCH_GAME;
    const fs::path folder = fs::temp_directory_path() / ("gillwick-peak-rss-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path out = folder / "out.json";

    std::vector<double> bare;
    std::vector<std::vector<double>> game(lengths.size()), device(lengths.size());
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        Run b = run({GILLWICK_BENCH_BARE_EGL}, out);
        if (b.ok) bare.push_back(b.peakRssMiB); else ++failures;
        for (std::size_t l = 0; l < lengths.size(); ++l) {
            char seconds[32], shot[64];
            std::snprintf(seconds, sizeof seconds, "%g", lengths[l]);
            // The screenshot makes the run draw every frame through EGL; a fresh record each time.
            std::snprintf(shot, sizeof shot, "%g:", std::max(0.0, lengths[l] - 0.1));
            fs::remove_all(folder / "data");
            Run g = run({gillwick, "--headless", "--autoplay", "--clock", "1000", "--seconds", seconds,
                         "--data-dir", (folder / "data").string(), "--screenshot",
                         shot + (folder / "last.png").string()},
                        out);
            const double peakDevice = summaryNumber(g.out, "peakDevice");
            if (!g.ok || !std::isfinite(peakDevice)) {
                ++failures;
                continue;
            }
            game[l].push_back(g.peakRssMiB);
            device[l].push_back(peakDevice / (1024.0 * 1024.0));
        }
    }
    fs::remove_all(folder);

    const double bareMiB = median(bare);
    std::printf("peak resident set, whole processes, medians of %d rounds\n", rounds);
    std::printf("  %-34s %9.1f MiB\n", "bare EGL program", bareMiB);
    bool met = failures == 0;
    for (std::size_t l = 0; l < lengths.size(); ++l) {
        const double rss = median(game[l]), dev = median(device[l]);
        const double goal = bareMiB + 1.3 * dev;
        const bool ok = std::isfinite(rss) && std::isfinite(goal) && rss <= goal;
        met = met && ok;
        char name[64];
        std::snprintf(name, sizeof name, "GL autoplay, %g s", lengths[l]);
        std::printf("  %-34s %9.1f MiB  (device textures at most %.1f MiB; goal <= %.1f MiB: %s)\n", name, rss,
                    dev, goal, ok ? "met" : "not met");
    }
    if (failures) std::printf("  %d runs failed\n", failures);
    return met ? 0 : 1;
}

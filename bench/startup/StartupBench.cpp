// Start-up to the first frame, as whole processes, against the least a headless program showing a
// frame must do (bare_egl: a surfaceless EGL context, one cleared frame read back).
//
// Five commands run in turn, round after round, so that a machine's drift touches all alike:
//   bare_egl
//   gillwick --headless, one frame (the null backend: nothing is drawn on a GPU)
//   gillwick --headless, one frame drawn offscreen through EGL and read back (--screenshot)
//   bare_egl --no-gl, the yardstick of like work for the headless launch (no context)
//   bare_egl --png, the yardstick for the screenshot launch (its frame also encoded as a PNG)
// Each is timed from its start to its exit; the medians and the ratios of medians to bare_egl's
// are printed. The game's runs include its whole launch: the record, the string table, every
// skeleton, the logo scene's sprite sheets, the first frame and the background handler.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Contender {
    const char* name = "";
    std::vector<std::string> argv;
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    int failures = 0;
};

struct Timing {
    double wall = -1; // negative when it could not run or did not exit 0
    double cpu = 0;   // user + system, of the process and the children it waited for
};

// From spawn to exit.
Timing timeRun(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Timing timing;
    if (spawned != 0) return timing;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return timing;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    timing.cpu = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) timing.wall = seconds;
    return timing;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 21;
    if (argc > 1) {
        char* end = nullptr;
        long wanted = std::strtol(argv[1], &end, 10);
        if (!end || *end || wanted < 1 || wanted > 1000) {
            std::fprintf(stderr, "usage: startup_bench [ROUNDS 1..1000]\n");
            return 2;
        }
        rounds = static_cast<int>(wanted);
    }
    const char* game = std::getenv("GILLWICK_BINARY");
    std::string gillwick = game && *game ? game : GILLWICK_BENCH_GAME;
    fs::path folder = fs::temp_directory_path() / ("gillwick-startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string data = (folder / "data").string();
    std::string shot = "0:" + (folder / "first-frame.png").string();
    // One frame at the headless driver's 1/60 s.
    std::vector<Contender> contenders(5);
    contenders[0].name = "bare EGL program (clear, read back)";
    contenders[0].argv = {GILLWICK_BENCH_BARE_EGL};
    contenders[1].name = "gillwick --headless, first frame";
    contenders[1].argv = {gillwick, "--headless", "--seconds", "0.017", "--data-dir", data};
    contenders[2].name = "gillwick --headless, first frame through EGL";
    contenders[2].argv = contenders[1].argv;
    contenders[2].argv.insert(contenders[2].argv.end(), {"--screenshot", shot});
    // Like with like: a bare program with no context beside the headless launch, and one that
    // also writes its frame as a PNG beside the launch that takes a screenshot.
    contenders[3].name = "bare program, no GL (frame in memory)";
    contenders[3].argv = {GILLWICK_BENCH_BARE_EGL, "--no-gl"};
    contenders[4].name = "bare EGL program, frame written as PNG";
    contenders[4].argv = {GILLWICK_BENCH_BARE_EGL, "--png", (folder / "bare-frame.png").string()};
    for (const Contender& c : contenders)
        timeRun(c.argv); // warm the page cache and the driver's shader cache
    for (int round = 0; round < rounds; ++round) {
        for (Contender& c : contenders) {
            Timing t = timeRun(c.argv);
            if (t.wall < 0) {
                ++c.failures;
            } else {
                c.seconds.push_back(t.wall);
                c.cpuSeconds.push_back(t.cpu);
            }
        }
    }
    fs::remove_all(folder);

    double bare = median(contenders[0].seconds);
    double bareCpu = median(contenders[0].cpuSeconds);
    // CPU time beside wall time: on a busy machine the wall clock also counts waiting for a core.
    std::printf("start-up to the first frame, whole processes, medians of %d rounds\n", rounds);
    std::printf("  %-46s %9s %25s %8s %9s %8s\n", "", "wall", "(spread)", "vs bare", "cpu", "vs bare");
    bool ok = true;
    for (const Contender& c : contenders) {
        if (c.failures) {
            std::printf("  %-46s failed %d of %d runs\n", c.name, c.failures, rounds);
            ok = false;
            continue;
        }
        double m = median(c.seconds);
        double cpu = median(c.cpuSeconds);
        auto [lo, hi] = std::minmax_element(c.seconds.begin(), c.seconds.end());
        std::printf("  %-46s %6.1f ms  (min %6.1f, max %6.1f)  %6.2fx  %6.1f ms  %6.2fx\n", c.name, m * 1e3,
                    *lo * 1e3, *hi * 1e3, bare > 0 ? m / bare : 0, cpu * 1e3,
                    bareCpu > 0 ? cpu / bareCpu : 0);
    }
    if (ok) {
        std::printf("like with like (medians, wall / cpu):\n");
        const std::pair<int, int> pairs[] = {{1, 3}, {2, 4}};
        for (auto [game, yardstick] : pairs) {
            const Contender& g = contenders[static_cast<std::size_t>(game)];
            const Contender& y = contenders[static_cast<std::size_t>(yardstick)];
            const double wall = median(y.seconds), cpu = median(y.cpuSeconds);
            std::printf("  %-46s %6.2fx / %5.2fx  %s\n", g.name, wall > 0 ? median(g.seconds) / wall : 0,
                        cpu > 0 ? median(g.cpuSeconds) / cpu : 0, y.name);
        }
    }
    return ok ? 0 : 1;
}

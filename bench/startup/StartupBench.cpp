// Start-up to the first frame, as whole processes, each launch against a bare program that does the
// same outward work and nothing else:
//   on the null back end (no GL context):
//     bare_egl --no-gl                      a frame cleared in memory
//     gillwick --headless, one frame
//   through EGL, the frame read back and written as a PNG:
//     bare_egl --png FILE                   a surfaceless context, one cleared frame read back and
//                                           encoded as the game encodes its screenshots
//     gillwick --headless, one frame, --screenshot 0:FILE
// The four run in turn, round after round, so that a machine's drift touches all alike. Each is
// timed from its start to its exit; the medians and each pair's ratio of medians are printed, with
// whether the launch keeps within twice its bare program's CPU time. The game's runs include its
// whole launch: the record, the string table, every skeleton, the logo scene's sprite sheets, the
// first frame and the background handler.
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
    std::string barePng = (folder / "bare-frame.png").string();
    std::string shot = "0:" + (folder / "first-frame.png").string();
    // One frame at the headless driver's 1/60 s.
    std::vector<Contender> contenders(4);
    contenders[0].name = "bare program, frame cleared in memory";
    contenders[0].argv = {GILLWICK_BENCH_BARE_EGL, "--no-gl"};
    contenders[1].name = "gillwick --headless, first frame";
    contenders[1].argv = {gillwick, "--headless", "--seconds", "0.017", "--data-dir", data};
    contenders[2].name = "bare EGL program, frame read back as PNG";
    contenders[2].argv = {GILLWICK_BENCH_BARE_EGL, "--png", barePng};
    contenders[3].name = "gillwick --headless, first frame as PNG";
    contenders[3].argv = contenders[1].argv;
    contenders[3].argv.insert(contenders[3].argv.end(), {"--screenshot", shot});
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

    // CPU time beside wall time: on a busy machine the wall clock also counts waiting for a core.
    constexpr double kGoal = 2;
    std::printf("start-up to the first frame, whole processes, medians of %d rounds\n", rounds);
    std::printf("  %-42s %9s %25s %8s %9s %8s\n", "", "wall", "(spread)", "vs bare", "cpu", "vs bare");
    bool ok = true;
    const char* pairs[] = {"on the null back end (no GL context)", "through EGL, read back as a PNG"};
    for (std::size_t pair = 0; pair < 2; ++pair) {
        std::printf("  %s\n", pairs[pair]);
        const Contender& bare = contenders[2 * pair];
        const Contender& game = contenders[2 * pair + 1];
        double bareWall = median(bare.seconds), bareCpu = median(bare.cpuSeconds);
        for (const Contender* c : {&bare, &game}) {
            if (c->failures) {
                std::printf("    %-40s failed %d of %d runs\n", c->name, c->failures, rounds);
                ok = false;
                continue;
            }
            double m = median(c->seconds);
            double cpu = median(c->cpuSeconds);
            auto [lo, hi] = std::minmax_element(c->seconds.begin(), c->seconds.end());
            std::printf("    %-40s %6.1f ms  (min %6.1f, max %6.1f)  %6.2fx  %6.1f ms  %6.2fx\n", c->name,
                        m * 1e3, *lo * 1e3, *hi * 1e3, bareWall > 0 ? m / bareWall : 0, cpu * 1e3,
                        bareCpu > 0 ? cpu / bareCpu : 0);
        }
        if (bare.failures || game.failures) continue;
        double ratio = bareCpu > 0 ? median(game.cpuSeconds) / bareCpu : 0;
        std::printf("    goal: CPU within %.0fx the bare program's: %s (%.2fx)\n", kGoal,
                    ratio <= kGoal ? "met" : "not met", ratio);
    }
    return ok ? 0 : 1;
}

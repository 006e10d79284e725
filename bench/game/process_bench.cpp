// brevlin itself as a player's machine runs it, in child processes: how fast a whole
// stage plays headless (without and with drawing), per second of wall time and per second
// of CPU time, and the peak resident memory of every stage. Usage: process_bench
// PATH/TO/brevlin
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/controller.h"
#include "figure.h"
#include "headless_rig.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3;
constexpr int kStageCount = 3;
constexpr double kRunSpeedFloor = 200;      // × real time, without drawing
constexpr double kDrawnRunSpeedFloor = 10;  // × real time, drawing every tick
// The same per second of CPU time: drawing's rasteriser threads count too.
constexpr double kRunSpeedPerCpuFloor = 200;
constexpr double kDrawnRunSpeedPerCpuFloor = 5;
// Without drawing: the process, the game's state and one sheet's pixels at a time.
constexpr double kMemoryBudgetMib = 24;
// Drawing adds the graphics driver's copy of every sheet in use and its own code and state.
constexpr double kDrawnMemoryBudgetMib = 128;

struct ChildRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user and system, all threads
    double peakMib = 0;
    std::string output;   // stdout and stderr together
    std::string failure;  // empty when it exited with status 0
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ChildRun runChild(const std::string& program, std::vector<std::string> args, const fs::path& work) {
    ChildRun run;
    const fs::path log = work / "child.log";
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        run.failure = "cannot start " + program;
        return run;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.output = readFile(log);
    if (WIFSIGNALED(status)) {
        run.failure = "killed by signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        run.failure = "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return run;
}

// Sends this process's standard output to /dev/null while it lives.
class QuietStdout {
public:
    QuietStdout() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_;
};

// The ticks the same run takes, played in this process through the program's own session
// (same options, same seed, same quitting rule), so the children need not report them.
// The session's result line is kept off the figures.
std::optional<uint64_t> ticksOfStage() {
    QuietStdout quiet;
    const std::unique_ptr<BenchGame> game =
        startBenchGame("process_bench", HeadlessTarget::SoftwareFrame, [](Options& options) {
            options.stage = 1;
            options.autoplay = true;
            options.invincible = true;
        });
    if (!game) return std::nullopt;
    Session& s = *game->session;
    while (s.step()) {
    }
    return s.ticks();
}

void printFailure(const char* name, const std::string& why, const std::string& output) {
    std::printf("%s: failed (%s)\n", name, why.c_str());
    std::fprintf(stderr, "%s", output.c_str());
    std::fflush(stdout);
}

struct StageRuns {
    std::vector<double> speeds;     // game seconds per wall second
    std::vector<double> cpuSpeeds;  // game seconds per CPU second
    double peakMib = 0;
    bool failed = false;
};

// `runs` plays of one stage with --autoplay --invincible --seed 1, drawn or not; the speeds
// are those of `seconds` of game time, which stage 1 takes.
StageRuns playStage(const std::string& program, const fs::path& work, int stage, bool draw,
                    int runs, double seconds, const std::string& name) {
    StageRuns result;
    const std::string number = std::to_string(stage);
    std::vector<std::string> args = {"--headless", "--stage",      number,
                                     "--autoplay", "--invincible", "--seed",
                                     "1",          "--data-dir",   (work / "data").string()};
    if (draw) args.push_back("--headless-draw");
    for (int i = 0; i < runs; ++i) {
        ChildRun run = runChild(program, args, work);
        if (run.failure.empty() && run.output.find("result: stage=" + number) == std::string::npos)
            run.failure = "no result line";
        if (!run.failure.empty()) {
            printFailure(name.c_str(), run.failure, run.output);
            result.failed = true;
            return result;
        }
        result.speeds.push_back(seconds / run.wallSeconds);
        result.cpuSpeeds.push_back(seconds / run.cpuSeconds);
        result.peakMib = std::max(result.peakMib, run.peakMib);
    }
    return result;
}

void printSpeeds(const StageRuns& runs, const char* name, double floor, double cpuFloor) {
    if (runs.failed) return;
    Figure{name, median(runs.speeds), "x", floor, true}.print();
    Figure{std::string(name) + "_per_cpu", median(runs.cpuSpeeds), "x", cpuFloor, true}.print();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: process_bench PATH/TO/brevlin\n");
        return 2;
    }
    const std::string program = argv[1];
    std::string folder = (fs::temp_directory_path() / "brevlin-process-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "process_bench: cannot make %s\n", folder.c_str());
        return 1;
    }
    const fs::path work = folder;

    std::optional<uint64_t> ticks = ticksOfStage();
    if (!ticks) return 1;
    const double seconds = static_cast<double>(*ticks) * loom::Controller::kTickSeconds;
    std::printf(
        "# process: stage 1 with %s; %.1f game seconds; medians of %d runs; peaks over "
        "one run of stages 2 and 3 besides\n",
        "--autoplay --invincible --seed 1", seconds, kRuns);

    bool ok = true;
    // Stage 1 gives the speeds; every stage its peak memory, without drawing and with it.
    double plainPeak = 0;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const StageRuns plain = playStage(program, work, stage, false, stage == 1 ? kRuns : 1,
                                          seconds, "headless_speed");
        ok = ok && !plain.failed;
        if (stage == 1) printSpeeds(plain, "headless_speed", kRunSpeedFloor, kRunSpeedPerCpuFloor);
        plainPeak = std::max(plainPeak, plain.peakMib);
    }
    std::vector<double> drawnPeaks;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const std::string name = "peak_memory_stage_" + std::to_string(stage) + "_drawn";
        const StageRuns drawn =
            playStage(program, work, stage, true, stage == 1 ? kRuns : 1, seconds, name);
        ok = ok && !drawn.failed;
        if (stage == 1) {
            printSpeeds(drawn, "headless_draw_speed", kDrawnRunSpeedFloor,
                        kDrawnRunSpeedPerCpuFloor);
        }
        drawnPeaks.push_back(drawn.failed ? 0 : drawn.peakMib);
    }
    // The game's own memory, then with the drawing (the graphics driver's buffers and
    // threads on top).
    if (ok) Figure{"peak_memory_stage", plainPeak, "MiB", kMemoryBudgetMib}.print();
    for (size_t i = 0; i < drawnPeaks.size(); ++i) {
        if (drawnPeaks[i] <= 0) continue;
        Figure{"peak_memory_stage_" + std::to_string(i + 1) + "_drawn", drawnPeaks[i], "MiB",
               kDrawnMemoryBudgetMib}
            .print();
    }

    std::error_code ignored;
    fs::remove_all(work, ignored);
    return ok ? 0 : 1;
}

// brevlin itself as a player's machine runs it, in child processes: how fast a whole
// stage plays headless (without and with drawing), how long the start-up takes, and the
// peak resident memory. Usage: process_bench PATH/TO/brevlin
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
constexpr int kStartUpRuns = 5;             // start-ups are short: more of them steady the median
constexpr double kRunSpeedFloor = 200;      // × real time, without drawing
constexpr double kDrawnRunSpeedFloor = 10;  // × real time, drawing every tick
constexpr double kStartUpBudgetMs = 200;
constexpr double kMemoryBudgetMb = 150;
// Drawing adds the graphics driver's copy of every sheet and its own code and state.
constexpr double kDrawnMemoryBudgetMb = 135;
constexpr const char* kStageArgs[] = {"--headless",   "--stage", "1", "--autoplay",
                                      "--invincible", "--seed",  "1"};

struct ChildRun {
    double wallSeconds = 0;
    double peakMb = 0;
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
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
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
    std::vector<double> speeds;  // game seconds per wall second
    double peakMb = 0;
    bool failed = false;
};

StageRuns playStage(const std::string& program, const fs::path& work, bool draw, double seconds,
                    const char* name) {
    StageRuns runs;
    std::vector<std::string> args(std::begin(kStageArgs), std::end(kStageArgs));
    args.insert(args.end(), {"--data-dir", (work / "data").string()});
    if (draw) args.push_back("--headless-draw");
    for (int i = 0; i < kRuns; ++i) {
        ChildRun run = runChild(program, args, work);
        if (run.failure.empty() && run.output.find("result: stage=1") == std::string::npos)
            run.failure = "no result line";
        if (!run.failure.empty()) {
            printFailure(name, run.failure, run.output);
            runs.failed = true;
            return runs;
        }
        runs.speeds.push_back(seconds / run.wallSeconds);
        runs.peakMb = std::max(runs.peakMb, run.peakMb);
    }
    return runs;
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
    std::printf("# process: stage 1 with %s; %.1f game seconds; medians of %d runs (start-up %d)\n",
                "--autoplay --invincible --seed 1", seconds, kRuns, kStartUpRuns);

    bool ok = true;
    StageRuns plain = playStage(program, work, false, seconds, "headless_speed");
    if (!plain.failed)
        Figure{"headless_speed", median(plain.speeds), "x", kRunSpeedFloor, true}.print();
    StageRuns drawn = playStage(program, work, true, seconds, "headless_draw_speed");
    if (!drawn.failed) {
        Figure{"headless_draw_speed", median(drawn.speeds), "x", kDrawnRunSpeedFloor, true}.print();
    }
    ok = !plain.failed && !drawn.failed;

    // One tick, its frame drawn on the accelerated renderer, then quit: the title is on
    // screen. The time runs to the child's exit, so it holds the shutting down too.
    const fs::path script = work / "first_frame.txt";
    std::ofstream(script) << "0.0167 quit\n";
    std::vector<std::string> startArgs = {"--headless", "--headless-draw",
                                          "--script",   script.string(),
                                          "--data-dir", (work / "data").string()};
    std::vector<double> startUps;
    for (int i = 0; i <= kStartUpRuns; ++i) {
        ChildRun run = runChild(program, startArgs, work);
        if (!run.failure.empty()) {
            printFailure("startup", run.failure, run.output);
            ok = false;
            break;
        }
        if (i > 0) startUps.push_back(run.wallSeconds * 1000.0);  // the first warms the caches
    }
    if (startUps.size() == kStartUpRuns)
        Figure{"startup", median(startUps), "ms", kStartUpBudgetMs}.print();

    // The game's own memory, then with the drawing (the graphics driver's buffers and
    // threads on top).
    if (!plain.failed) Figure{"peak_memory_stage", plain.peakMb, "MB", kMemoryBudgetMb}.print();
    if (!drawn.failed)
        Figure{"peak_memory_stage_drawn", drawn.peakMb, "MB", kDrawnMemoryBudgetMb}.print();

    std::error_code ignored;
    fs::remove_all(work, ignored);
    return ok ? 0 : 1;
}

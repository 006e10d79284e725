// brevlin in a real window as a player starts it, under an X server (make bench gives it
// Xvfb): the time from the process's start to its first presented frame, and the CPU that
// the idle title costs per second. Usage: window_bench PATH/TO/brevlin
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "figure.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartUps = 5;  // after one that warms the caches
constexpr double kStartUpBudgetMs = 120;
constexpr int kIdleRounds = 3;
constexpr double kIdleSeconds = 10;
// The title's first frames settle the window and the driver before the idle is counted.
constexpr double kSettleSeconds = 2;
constexpr double kIdleBudget = 0.05;  // CPU seconds per second
constexpr const char* kFirstFrameLine = "first frame presented";
constexpr int kWaitLimitMs = 20000;

// brevlin in a 540 × 960 window with its log on a pipe.
class Child {
public:
    Child(const std::string& program, const fs::path& data) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        output_ = pipeEnds[0];
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
        std::vector<std::string> args = {program,       "--window",    "540x960", "--data-dir",
                                         data.string(), "--log-level", "debug"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
        close(pipeEnds[1]);
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);  // SDL makes it a quit: the game shuts down as when closed
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads the child's output until a line holds `text`; false at its end or after the limit.
    bool waitFor(const char* text) {
        const auto limit = Clock::now() + std::chrono::milliseconds(kWaitLimitMs);
        while (Clock::now() < limit) {
            if (seen_.find(text) != std::string::npos) return true;
            pollfd ready{output_, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got <= 0) return false;
            seen_.append(chunk, static_cast<size_t>(got));
        }
        return false;
    }
    // The CPU time of all its threads so far.
    double cpuSeconds() const {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid_));
        FILE* file = std::fopen(path, "r");
        if (!file) return 0;
        char text[1024];
        const size_t length = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[length] = '\0';
        // The command may hold spaces and parentheses: the fields start after its last ')'.
        const char* fields = std::strrchr(text, ')');
        unsigned long user = 0;
        unsigned long system = 0;
        if (!fields ||
            std::sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
                        &system) != 2) {
            return 0;
        }
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    const std::string& output() const { return seen_; }

private:
    pid_t pid_ = 0;
    int output_ = -1;
    std::string seen_;
};

bool fail(const char* name, const Child& child) {
    std::printf("%s: failed (no \"%s\" line)\n", name, kFirstFrameLine);
    std::fprintf(stderr, "%s", child.output().c_str());
    std::fflush(stdout);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_bench PATH/TO/brevlin\n");
        return 2;
    }
    const std::string program = argv[1];
    std::string folder = (fs::temp_directory_path() / "brevlin-window-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "window_bench: cannot make %s\n", folder.c_str());
        return 1;
    }
    const fs::path data = fs::path(folder) / "data";
    // The real mixer plays the title's music at its real pace, to no device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::printf(
        "# window: 540x960 under %s, the title's music mixed to no device; "
        "start-up median of %d, idle median of %d rounds of %.0f s; %u cores\n",
        std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "no display", kStartUps, kIdleRounds,
        kIdleSeconds, std::thread::hardware_concurrency());

    bool ok = true;
    std::vector<double> startUps;
    for (int i = 0; i <= kStartUps && ok; ++i) {
        const auto start = Clock::now();
        Child child(program, data);
        if (!child.started() || !child.waitFor(kFirstFrameLine)) {
            ok = fail("startup", child);
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (i > 0) startUps.push_back(ms);
    }
    if (ok) Figure{"startup", median(startUps), "ms", kStartUpBudgetMs}.print();

    std::vector<double> idle;
    for (int i = 0; i < kIdleRounds && ok; ++i) {
        Child child(program, data);
        if (!child.started() || !child.waitFor(kFirstFrameLine)) {
            ok = fail("idle_title", child);
            break;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        const double cpuBefore = child.cpuSeconds();
        const auto wallBefore = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
        const double cpu = child.cpuSeconds() - cpuBefore;
        idle.push_back(cpu / std::chrono::duration<double>(Clock::now() - wallBefore).count());
    }
    if (ok) Figure{"idle_title", median(idle), "CPU-s/s", kIdleBudget}.print();

    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return ok ? 0 : 1;
}

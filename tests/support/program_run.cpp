#include "program_run.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>

extern char** environ;

namespace loom::test {
namespace {

// Both ends of a pipe, closed when it goes.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        // Close-on-exec: the child keeps only the ends it is given as 1 and 2.
        if (pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return ends[0] >= 0; }
    void closeEnd(int which) {
        if (ends[which] >= 0) close(ends[which]);
        ends[which] = -1;
    }
};

struct Stream {
    Pipe* pipe;
    std::string* text;
};

// Reads every stream until the child has closed it; reading one at a time could
// leave the child blocked on a full other pipe.
void drain(std::vector<Stream> streams) {
    std::vector<pollfd> fds;
    for (const Stream& stream : streams) fds.push_back({stream.pipe->ends[0], POLLIN, 0});
    char buffer[4096];
    for (size_t open = fds.size(); open > 0;) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                streams[i].text->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                streams[i].pipe->closeEnd(0);
                fds[i].fd = -1;  // poll skips it from now on
                --open;
            }
        }
    }
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      ErrorStream errorStream) {
    ProgramRun run;
    Pipe out;
    Pipe err;
    const bool apart = errorStream == ErrorStream::Apart;
    if (!out.ok() || (apart && !err.ok())) return run;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, apart ? err.ends[1] : out.ends[1], STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;

    // Only the child writes now: the pipes end when it does.
    out.closeEnd(1);
    err.closeEnd(1);
    std::vector<Stream> streams = {{&out, &run.out}};
    if (apart) streams.push_back({&err, &run.err});
    drain(std::move(streams));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return run;
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace loom::test

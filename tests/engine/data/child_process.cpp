/*
 * Runs a test body in a forked process and brings its results back as an exit code and as ints
 * over a pipe. Each side drops the pipe end it does not use after the fork. Calls cut short by a
 * signal are retried.
 */
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace loom::test {

pid_t forkChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

int waitChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

IntPipe::IntPipe() {
    int ends[2];
    if (pipe(ends) == 0) {
        read_ = ends[0];
        write_ = ends[1];
    }
}

IntPipe::~IntPipe() {
    if (read_ >= 0) close(read_);
    if (write_ >= 0) close(write_);
}

void IntPipe::becomeWriter() {
    close(read_);
    read_ = -1;
}

void IntPipe::becomeReader() {
    // While the parent still held this end open, read would wait instead of reporting end of
    // stream.
    close(write_);
    write_ = -1;
}

void IntPipe::send(int value) {
    // Four bytes are far below PIPE_BUF: the write is atomic, never torn by a kill.
    while (write(write_, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

bool IntPipe::receive(int& value) {
    ssize_t got = 0;
    do {
        got = read(read_, &value, sizeof value);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof value);
}

}  // namespace loom::test

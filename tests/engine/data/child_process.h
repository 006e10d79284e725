#pragma once

#include <sys/types.h>

#include <functional>

namespace loom::test {

// Runs `body` in a forked child that ends with _exit(body's result), so nothing of the
// test process (its open files, its gtest state, its exit handlers) runs twice. Open
// no store before forking: a database connection must not cross a fork.
pid_t forkChild(const std::function<int()>& body);
// Waits for the child; its exit code, or 128 + signal number when a signal ended it.
int waitChild(pid_t pid);

// A one-way pipe of int values from a child to the test.
class IntPipe {
public:
    IntPipe();
    ~IntPipe();
    IntPipe(const IntPipe&) = delete;
    IntPipe& operator=(const IntPipe&) = delete;

    // In the child: keep only the writing end. In the parent: keep only the reading end.
    void becomeWriter();
    void becomeReader();
    void send(int value);
    // False at end of stream (the child is gone and everything sent was read).
    bool receive(int& value);

private:
    int read_ = -1;
    int write_ = -1;
};

}  // namespace loom::test

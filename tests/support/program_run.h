#pragma once

#include <string>
#include <vector>

namespace loom::test {

// What one run of a program left behind.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not start or did not exit by itself
    std::string out;  // standard output, with standard error in order when merged
    std::string err;  // standard error when kept apart
};

enum class ErrorStream { MergedIntoOut, Apart };

// Runs `program` with `args` (no shell: every argument arrives as it is) and waits for it.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      ErrorStream errorStream);

}  // namespace loom::test

#pragma once

#include <cstdint>
#include <optional>

#include "exit_status.h"

struct SessionPlan;

// When a session ends, and with what status: the plan's time limit, the end of a run or of
// a replay (when the plan quits after them), the verdict of a replay being verified, and
// quits asked for. A failed screenshot turns a good status into a failure.
class SessionEnd {
public:
    explicit SessionEnd(const SessionPlan& plan);

    // A run (or a replay that is not being verified) ended at `tick`. With the plan's
    // quitAfterRun the session ends a little later, once the result is stored and shown.
    void runEnded(uint64_t tick);
    // The replay being verified reached its end: the session ends with the verdict.
    void verdict(bool matched);
    void shotFailed() { shotFailed_ = true; }
    void quit(ExitStatus status);
    // The player closed the window or the process was asked to stop.
    void stop();
    // After each tick: the time limit, or the quit after a run once `scriptDone`. A
    // script with commands still to play goes on past the end of a run (it plays the menus
    // after it).
    void afterTick(uint64_t ticks, bool scriptDone);

    bool finished() const { return status_.has_value(); }
    ExitStatus status() const { return status_.value_or(ExitStatus::Ok); }

private:
    std::optional<uint64_t> maxTicks_;
    bool quitAfterRun_;
    bool awaitingVerdict_;
    std::optional<uint64_t> quitAtTick_;
    bool shotFailed_ = false;
    std::optional<ExitStatus> status_;
};

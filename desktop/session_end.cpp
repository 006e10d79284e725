#include "session_end.h"

#include "session.h"

namespace {

// After a run ends, play goes on long enough for the score to be reported and stored and
// the result screen to come up (1.25 s + a 0.3 s fade).
constexpr uint64_t kTicksAfterRunEnd = 150;

}  // namespace

SessionEnd::SessionEnd(const SessionPlan& plan)
    : maxTicks_(plan.maxTicks),
      quitAfterRun_(plan.quitAfterRun),
      awaitingVerdict_(plan.verifyReplay) {}

void SessionEnd::runEnded(uint64_t tick) {
    if (quitAfterRun_ && !quitAtTick_) quitAtTick_ = tick + kTicksAfterRunEnd;
}

void SessionEnd::verdict(bool matched) {
    awaitingVerdict_ = false;
    quit(matched ? ExitStatus::Ok : ExitStatus::Failed);
}

void SessionEnd::quit(ExitStatus status) {
    if (finished()) return;
    status_ = shotFailed_ && status == ExitStatus::Ok ? ExitStatus::Failed : status;
}

void SessionEnd::stop() {
    // A replay stopped before its verdict has proved nothing.
    quit(awaitingVerdict_ ? ExitStatus::Failed : ExitStatus::Ok);
}

void SessionEnd::afterTick(uint64_t ticks, bool scriptDone) {
    // A replay being verified stops at its own end, with the verdict.
    if (finished() || awaitingVerdict_) return;
    if ((maxTicks_ && ticks >= *maxTicks_) || (quitAtTick_ && ticks >= *quitAtTick_ && scriptDone))
        quit(ExitStatus::Ok);
}

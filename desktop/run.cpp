/*
 * Drives a session by a clock: each frame runs the ticks due and presents once, until the session
 * has finished.
 */
#include "run.h"

#include <cstdio>
#include <utility>

bool runFrame(Session& session, Clock& clock) {
    // step() returns false at the finish, so the ticks left over are skipped; the frame is still
    // presented.
    for (int due = clock.ticksDue(session); due > 0 && session.step(); --due) {
    }
    clock.present(session);
    return !session.finished();
}

ExitStatus run(Session& session, Clock& clock) {
    while (!session.finished()) runFrame(session, clock);
    return session.exitStatus();
}

ExitStatus play(const Options& options, loom::Renderer& renderer, SessionPlan plan, Clock& clock) {
    auto started = Session::start(options, renderer, std::move(plan));
    if (!started) {
        std::fprintf(stderr, "brevlin: %s\n", started.error().c_str());
        return ExitStatus::CannotStart;
    }
    return run(*started.value(), clock);
}

/*
 * Carries a session from engine set-up to tear-down: the clock says how many ticks are due, the
 * session steps through them, and the clock presents the outcome, until the session finishes.
 */
#include "run.h"

#include <cstdio>
#include <utility>

#include "engine_setup.h"

ExitStatus run(Session& session, Clock& clock) {
    while (!session.finished()) {
        // A false step drops the ticks still due: with 3 due and the end in the second, the third
        // is not run.
        for (int due = clock.ticksDue(session); due > 0 && session.step(); --due) {
        }
        clock.present(session);
    }
    return session.exitStatus();
}

ExitStatus play(const Options& options, const std::string& resources, loom::Size frame,
                loom::Renderer& renderer, bool withSound, SessionPlan plan, Clock& clock) {
    plan.saveFolder = setUpEngine(options, resources, frame, renderer, withSound);
    ExitStatus status = ExitStatus::CannotStart;
    // The result lives only as long as this if, so the session is destroyed before tearDownEngine;
    // its destructor still uses the controller.
    if (auto started = Session::start(options, renderer, std::move(plan)); started) {
        status = run(*started.value(), clock);
    } else {
        std::fprintf(stderr, "brevlin: %s\n", started.error().c_str());
    }
    tearDownEngine();
    return status;
}

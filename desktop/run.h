#pragma once

#include <string>

#include "base/geometry.h"
#include "exit_status.h"
#include "options.h"
#include "session.h"

namespace loom {
class Renderer;
}

// What sets the pace of a run and shows it: real time in a window, or as fast as the CPU
// allows without one.
class Clock {
public:
    virtual ~Clock() = default;
    // The ticks to run now. This is also where the outside world reaches the session: the
    // window's events, a request to stop.
    virtual int ticksDue(Session& session) = 0;
    // After the due ticks: the frame drawn and shown where there is something to show it,
    // and the wait for the next one in real time.
    virtual void present(Session& session) = 0;
};

// Steps the session as the clock says until it finishes.
ExitStatus run(Session& session, Clock& clock);

// The whole of a run: the engine set up on `renderer` (see setUpEngine), the session
// started with `plan`, run on `clock`, and the engine torn down again.
ExitStatus play(const Options& options, const std::string& resources, loom::Size frame,
                loom::Renderer& renderer, bool withSound, SessionPlan plan, Clock& clock);

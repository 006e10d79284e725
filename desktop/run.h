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

// One frame: the ticks the clock says are due, then the frame shown. False once the
// session has finished. For a host whose frames are called from outside (a browser's).
bool runFrame(Session& session, Clock& clock);

// Steps the session as the clock says until it finishes.
ExitStatus run(Session& session, Clock& clock);

// The session started with `plan` on an engine set up on `renderer` (see setUpEngine), run
// on `clock` until it finishes; the session is gone when this returns.
ExitStatus play(const Options& options, loom::Renderer& renderer, SessionPlan plan, Clock& clock);

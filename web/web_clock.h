#pragma once

#include <SDL.h>

#include <cstdint>

#include "gamepad.h"
#include "real_time_ticks.h"
#include "run.h"
#include "window_input.h"

namespace loom {
class SdlRenderer;
}

// The page's pace: called once a browser frame, it hands the canvas's events to the session
// (the mouse and fingers, keys and pads as in the desktop window), runs the ticks real time
// says are due and draws. The tab being hidden sends the game to the background.
class WebClock : public Clock {
public:
    WebClock(SDL_Window* window, loom::SdlRenderer& renderer);

    int ticksDue(Session& session) override;
    void present(Session& session) override;
    // The page was hidden or shown again.
    void setHidden(Session& session, bool hidden);
    // Frames shown so far (drawn, or the last one kept on the canvas when nothing changed).
    uint64_t draws() const { return draws_; }

private:
    void handle(Session& session, const SDL_Event& event);

    loom::SdlRenderer& renderer_;
    WindowInput input_;
    Gamepads pads_;
    RealTimeTicks ticks_;
    uint64_t draws_ = 0;
};

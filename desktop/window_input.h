#pragma once

#include <SDL.h>

#include <vector>

#include "base/geometry.h"
#include "input/touch.h"

namespace loom {
class SdlRenderer;
}

// Turns the window's mouse and finger events into the game's touches, in design
// points: the left button and every touchscreen finger, each a finger of its own,
// each only when it comes down inside the frame (not on the black bars). A held
// touch that wanders out is kept at the frame's edge so it can still end.
// A touch of another source (the keys) beginning later takes over: the window's
// touches are cancelled and their fingers followed no further until lifted.
class WindowInput {
public:
    WindowInput(SDL_Window* window, const loom::SdlRenderer& renderer);

    // Delivers the touch an event means; false when the event is not a touch.
    bool handle(const SDL_Event& event);
    // Ends the held touches as cancelled (the window lost focus).
    void cancel();

private:
    // Window coordinates → drawable pixels (they differ on high-DPI screens).
    void toDrawable(float& x, float& y) const;
    void began(float px, float py, SDL_FingerID finger);
    void followed(float px, float py, SDL_FingerID finger, bool ended);
    // Forgets the touches that are no longer this input's: lifted by a key's tap on
    // a button, or taken over by a touch that came down after them.
    void dropTakenOver();

    // The mouse's stand-in finger id.
    static constexpr SDL_FingerID kMouse = -1;

    struct Held {
        SDL_FingerID source;  // SDL's finger, or kMouse
        loom::Touch touch;    // as it began
        loom::Vec2 last;
    };
    Held* held(SDL_FingerID source);

    SDL_Window* window_;
    const loom::SdlRenderer& renderer_;
    std::vector<Held> held_;  // in the order they came down
    int lastBegun_ = 0;       // the id of the touch this input began last
};

#pragma once

#include <SDL.h>

#include <optional>

#include "base/geometry.h"

namespace loom {
class SdlRenderer;
}

// Turns the window's mouse and finger events into the game's single touch, in
// design points: the left button or one finger at a time, only when it comes
// down inside the frame (not on the black bars). A held touch that wanders out
// is kept at the frame's edge so it can still end.
class WindowInput {
public:
    WindowInput(SDL_Window* window, const loom::SdlRenderer& renderer);

    // Delivers the touch an event means; false when the event is not a touch.
    bool handle(const SDL_Event& event);
    // Ends a held touch as cancelled (the window lost focus).
    void cancel();

private:
    // Window coordinates → drawable pixels (they differ on high-DPI screens).
    void toDrawable(float& x, float& y) const;
    void began(float px, float py, SDL_FingerID finger);
    void followed(float px, float py, SDL_FingerID finger, bool ended);
    // Whether the touch this input began is still the one under way.
    bool stillHeld();

    // The mouse's stand-in finger id.
    static constexpr SDL_FingerID kMouse = -1;

    SDL_Window* window_;
    const loom::SdlRenderer& renderer_;
    std::optional<SDL_FingerID> holder_;
    int touchId_ = 0;
    loom::Vec2 last_;
};

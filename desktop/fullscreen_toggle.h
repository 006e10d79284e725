#pragma once

#include <SDL.h>

// F11's two states of the window. Fullscreen is asked of the desktop; where it
// is refused (an X server without a window manager ignores the request, and SDL
// then believes in a size the window never took, so the picture is cropped),
// the window becomes a borderless one over the whole display instead. The next
// press restores the window exactly as it was: position, size and border.
class FullscreenToggle {
public:
    enum class Mode { Windowed, Fullscreen, Borderless };

    explicit FullscreenToggle(SDL_Window* window) : window_(window) {}

    void toggle();
    Mode mode() const { return mode_; }
    bool isFull() const { return mode_ != Mode::Windowed; }
    // The window as it is, or as it was before the first press while full.
    SDL_Rect windowedRect() const;

private:
    void enter();
    void leave();

    SDL_Window* window_;
    Mode mode_ = Mode::Windowed;
    SDL_Rect windowed_{};
};

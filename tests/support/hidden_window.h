#pragma once

#include <SDL.h>

#include <memory>

#include "graphics/sdl_renderer.h"

namespace loom::test {

// A window on SDL's dummy video driver, never shown, with the software renderer: what
// the desktop's window input needs to turn SDL events into touches, with no display.
// Check `renderer()` before use: it is null when SDL or the window could not start.
class HiddenWindow {
public:
    HiddenWindow(int width, int height);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SdlRenderer* renderer() const { return renderer_.get(); }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace loom::test

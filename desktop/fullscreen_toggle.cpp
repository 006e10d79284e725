#include "fullscreen_toggle.h"

#include <SDL_syswm.h>

#include "platform/log.h"

namespace {

constexpr const char* kTag = "window";
// How long a window manager may take to make the window fullscreen.
constexpr Uint32 kFullscreenWaitMs = 750;

SDL_Rect displayBounds(SDL_Window* window) {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
    return bounds;
}

// Whether the window on the screen covers `bounds`. On X the server is asked,
// since SDL takes the request as done; elsewhere SDL's word is taken.
bool covers(SDL_Window* window, const SDL_Rect& bounds) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        const Uint32 start = SDL_GetTicks();
        do {
            XSync(info.info.x11.display, False);
            XWindowAttributes attributes;
            if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
                attributes.width == bounds.w && attributes.height == bounds.h) {
                return true;
            }
            SDL_Delay(25);
        } while (SDL_GetTicks() - start < kFullscreenWaitMs);
        return false;
    }
#endif
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w == bounds.w && h == bounds.h;
}

}  // namespace

SDL_Rect FullscreenToggle::windowedRect() const {
    if (isFull()) return windowed_;
    SDL_Rect now{};
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    return now;
}

void FullscreenToggle::toggle() {
    if (isFull()) {
        leave();
    } else {
        enter();
    }
}

void FullscreenToggle::enter() {
    windowed_ = windowedRect();
    const SDL_Rect bounds = displayBounds(window_);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 &&
        covers(window_, bounds)) {
        mode_ = Mode::Fullscreen;
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag,
                  "fullscreen refused by the desktop; a borderless window over the display");
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    mode_ = Mode::Borderless;
}

void FullscreenToggle::leave() {
    if (mode_ == Mode::Fullscreen) {
        SDL_SetWindowFullscreen(window_, 0);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
    }
    // Set again even where SDL thinks nothing changed: after a refused request
    // its idea of the size is not the window's.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    mode_ = Mode::Windowed;
}

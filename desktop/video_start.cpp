/*
 * Starts SDL for a visible window and turns a failure, or a driver that draws nowhere, into a
 * message; whether the user named a driver decides which of these count.
 */
#include "video_start.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kNoDisplay = "no display: set DISPLAY or use --headless";

bool drawsNowhere(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

}  // namespace

std::string startVisibleVideo() {
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (!driverChosen) return kNoDisplay;
        return std::string("cannot open a window: ") + SDL_GetError();
    }
    if (!driverChosen && drawsNowhere(SDL_GetCurrentVideoDriver())) {
        // SDL did start here, so it is shut down again before failure is reported.
        SDL_Quit();
        return kNoDisplay;
    }
    return {};
}

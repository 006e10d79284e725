#pragma once

#include <SDL.h>

#include <optional>

#include "options.h"

// The window as the player left it: where it stood and its size when not full,
// and whether it was full. Kept in the save folder's store between runs.
struct WindowPlacement {
    SDL_Rect windowed{};
    bool full = false;
};

// The kept placement, fitted to the usable area of the display it stands on, or none:
// nothing kept yet, a size outside what a window can be, a position on none of today's
// displays (each of these two with a warning), or a replay, whose window depends on no
// saves. A placement that had to be fitted is logged. Needs SDL's video started.
std::optional<WindowPlacement> loadWindowPlacement(const Options& options);

// Keeps the placement for the next run; nothing for a replay.
void saveWindowPlacement(const Options& options, const WindowPlacement& placement);

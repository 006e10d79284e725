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

// The kept placement, or none: nothing kept yet, a size outside what a window
// can be, a position on none of today's displays, or a replay, whose window
// depends on no saves. Needs SDL's video started.
std::optional<WindowPlacement> loadWindowPlacement(const Options& options);

// Keeps the placement for the next run; nothing for a replay.
void saveWindowPlacement(const Options& options, const WindowPlacement& placement);

#pragma once

#include <SDL.h>

#include <memory>

#include "graphics/sdl_renderer.h"
#include "options.h"

// A window of `frame` pixels on SDL's current video driver, drawn by the accelerated
// (OpenGL) renderer without vsync. Null, with no window left open, when the driver gives
// none; `window` is set only on success.
std::unique_ptr<loom::SdlRenderer> openGlWindow(PixelSize frame, Uint32 windowFlags,
                                                SDL_Window*& window);

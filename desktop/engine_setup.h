#pragma once

#include <string>

#include "base/geometry.h"
#include "base/result.h"
#include "options.h"

namespace loom {
class Renderer;
}

// The content folder: --resources, else Resources/ beside the program, else
// ../share/brevlin from it (an install), else the source tree's (so a build runs from where it was
// built). A folder counts only when it holds at least one of the game's folders (images/, sounds/,
// ...); the error names the folder that is missing or empty of content.
loom::Result<std::string> findResources(const Options& options);

// The folder saves go to (--data-dir, else the XDG data folder), made ready, or why
// there is none.
loom::Result<std::string> dataFolder(const Options& options);

// Everything the engine needs before the game starts, in this order: the frame
// size and renderer, the save store (in memory when the folder cannot be used or a replay plays),
// the sound engine (when `withSound` and a device opens), the desktop host and
// the content root. Returns the save folder in use (empty when saves stay in memory).
std::string setUpEngine(const Options& options, const std::string& resources, loom::Size frame,
                        loom::Renderer& renderer, bool withSound);

// Leaves the scenes, flushes the store and closes the sound device; call before SDL_Quit.
void tearDownEngine();

#pragma once

#include <string>

#include "base/result.h"

struct SDL_Surface;

namespace loom {

// Saves a surface as a PNG file. The picture is encoded in memory and then written as a
// whole (see replaceFile), so a full disk or a bad path fails with the reason and leaves
// no partial picture behind.
Result<void> savePng(SDL_Surface* surface, const std::string& path);

}  // namespace loom

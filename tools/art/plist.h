#pragma once

#include <string>

#include "frame.h"
#include "packer.h"

namespace art {

// The sprite-sheet description the game's loader reads: a format-2 property list naming each
// frame's place in the atlas. `textureFile` is relative to the plist's folder.
std::string sheetPlist(const FrameList& frames, const Packing& packing,
                       const std::string& textureFile);

}  // namespace art

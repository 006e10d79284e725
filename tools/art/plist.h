#pragma once

#include <string>

#include "packer.h"
#include "trim.h"

namespace art {

// The sprite-sheet description the game's loader reads: a format-2 property list naming each
// frame's place in the atlas and where its trimmed picture sits in the frame as drawn. Frames
// that share a picture share its place. `textureFile` is relative to the plist's folder.
std::string sheetPlist(const TrimmedSheet& sheet, const Packing& packing,
                       const std::string& textureFile);

}  // namespace art

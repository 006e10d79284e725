#pragma once

#include <string>

#include "frame.h"
#include "packer.h"

namespace art {

// Copies every frame into one surface at its packed place (turned ones 90 degrees clockwise).
Surface composeAtlas(const FrameList& frames, const Packing& packing);

// Reads the atlas PNG back and checks that every frame, turned ones included, comes out of it
// exactly as drawn (within the rounding of PNG's unpremultiplied alpha). Returns an error
// message, or an empty string when all frames match.
std::string verifyAtlas(const std::string& pngPath, const FrameList& frames,
                        const Packing& packing);

// Writes a surface as PNG; exits with a message on failure.
void writePng(cairo_surface_t* surface, const std::string& path);

}  // namespace art

#pragma once

#include <string>

#include "frame.h"

namespace art {

// A review picture of a sheet: every frame on a checkerboard with its name beneath.
Surface contactSheet(const std::string& title, const FrameList& frames);

}  // namespace art

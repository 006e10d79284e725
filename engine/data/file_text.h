#pragma once

#include <string>

#include "base/result.h"

namespace loom {

// Reads a whole content file. Only regular files are read, and only up to a size no
// content of ours comes near, so a bad name (a device, a folder, a huge file) fails
// with a message instead of hanging or exhausting memory.
Result<std::string> readFileText(const std::string& path);

}  // namespace loom

#pragma once

#include <cstdint>
#include <string>

#include "base/result.h"

namespace loom {

// Reads a whole file of at most `maxBytes`. Only regular files are read, so a bad name
// (a device, a folder, a pipe, a huge file) fails with a message naming the file instead
// of hanging or exhausting memory.
Result<std::string> readWholeFile(const std::string& path, std::uintmax_t maxBytes);

// A content file: as above, up to a size no content of ours comes near.
Result<std::string> readFileText(const std::string& path);

}  // namespace loom

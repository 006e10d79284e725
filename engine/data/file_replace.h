#pragma once

#include <cstddef>
#include <string>

#include "base/result.h"

namespace loom {

// Writes a whole file so that a crash, a full disk or another copy writing the same name
// leaves either the old file or the complete new one, never a mix or a partial file.
// The bytes go to a temporary file of a fresh name beside `path` (created exclusively,
// so a name planted there, a symlink above all, is never written through), are synced,
// then renamed over `path`. A `path` that exists as anything but a regular file or a
// symlink (a folder, a device) is refused. Errors name the file and the reason.
Result<void> replaceFile(const std::string& path, const void* data, size_t size);

}  // namespace loom

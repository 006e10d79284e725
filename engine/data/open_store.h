#pragma once

#include <memory>
#include <string>

#include "base/result.h"
#include "data/store.h"

namespace loom {

// The store at `path`, or one in memory, after a warning with the reason, when there is no
// path (the failure says why) or the store there cannot be opened. Progress in a store in
// memory lasts only until the process ends.
std::unique_ptr<Store> openStoreOrMemory(const Result<std::string>& path);

}  // namespace loom

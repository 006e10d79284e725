/*
 * Opens the store at a path, falling back to one in memory with the reason logged, so that a bad
 * path or a failed open does not stop the caller.
 */
#include "data/open_store.h"

#include "platform/log.h"

namespace loom {

namespace {

std::unique_ptr<Store> inMemory(const std::string& reason) {
    logLine(LogLevel::Warn, "store", "%s; progress is kept only until the game ends",
            reason.c_str());
    return Store::openInMemory();
}

}  // namespace

std::unique_ptr<Store> openStoreOrMemory(const Result<std::string>& path) {
    if (!path) return inMemory(path.error());
    auto store = Store::open(path.value());
    if (!store) return inMemory(store.error());
    return std::move(store.value());
}

}  // namespace loom

/*
 * Tests a candidate content root step by step, from an empty path through a missing folder to a
 * folder without game content, and returns the first failure as a message.
 */
#include "ContentFolder.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "GameApp.h"

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined simply counts as no
    // folder.
    return fs::is_directory(path, error);
}

std::string searchFolderList() {
    // Two folders a and b give "a/, b/".
    std::string list;
    for (const char* folder : kSearchFolders)
        list += std::string(list.empty() ? "" : ", ") + folder + "/";
    return list;
}

}  // namespace

loom::Result<void> checkContentFolder(const std::string& root) {
    if (root.empty()) return loom::Result<void>::failure("no resources folder given");
    if (!isFolder(root)) return loom::Result<void>::failure("resources folder not found: " + root);
    const bool holdsContent =
        std::any_of(std::begin(kSearchFolders), std::end(kSearchFolders),
                    [&](const char* folder) { return isFolder(fs::path(root) / folder); });
    if (!holdsContent) {
        return loom::Result<void>::failure(root + ": no game content (none of " +
                                           searchFolderList() + ")");
    }
    return {};
}

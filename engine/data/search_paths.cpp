/*
 * Resolves content names to files and reads them. The first regular file found wins, so a file in
 * an earlier folder hides one of the same name in a later folder. Nothing is cached: each lookup
 * asks the file system again.
 */
#include "data/search_paths.h"

#include <filesystem>

#include "data/file_text.h"

namespace loom {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& path) {
    // With an error_code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

void SearchPaths::setRoot(std::string root) {
    root_ = std::move(root);
}

void SearchPaths::setFolders(std::vector<std::string> folders) {
    folders_ = std::move(folders);
}

std::string SearchPaths::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    const fs::path given(name);
    if (given.is_absolute()) return isFile(given) ? given.string() : std::string();

    const fs::path root(root_);
    if (isFile(root / given)) return (root / given).string();
    for (const std::string& folder : folders_) {
        fs::path candidate = root / folder / given;
        if (isFile(candidate)) return candidate.string();
    }
    return {};
}

bool SearchPaths::readText(const std::string& name, std::string& out) const {
    const std::string path = fullPath(name);
    if (path.empty()) return false;
    Result<std::string> text = readFileText(path);
    // On failure `out` keeps its old contents.
    if (!text) return false;
    out = std::move(text.value());
    return true;
}

}  // namespace loom

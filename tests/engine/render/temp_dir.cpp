/*
 * Makes a uniquely named folder on construction, aborting if that fails, and deletes the whole
 * tree on destruction, ignoring errors.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>

namespace probe {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brevlin-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace probe

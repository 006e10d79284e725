/*
 * Works out the save folder from the environment, creates it on request and finds a free
 * screenshot name in it. Disk checks use the error_code overloads, so a failed one throws no
 * filesystem_error.
 */
#include "data_dir.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string defaultDataDir() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to HOME; /data gives /data/brevlin.
    if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "brevlin").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "brevlin").string();
    return {};
}

loom::Result<void> prepareDataDir(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error)
        return loom::Result<void>::failure(dir +
                                           ": cannot create the save folder: " + error.message());
    if (!fs::is_directory(dir, error)) {
        return loom::Result<void>::failure(dir + ": not a folder");
    }
    return {};
}

std::string screenshotPath(const std::string& dataDir, std::time_t now) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const fs::path folder = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    const std::string name = "brevlin-" + std::string(stamp);
    fs::path path = folder / (name + ".png");
    std::error_code error;
    // exists() gives false on an error too, so a folder that cannot be looked into ends the loop
    // instead of spinning it.
    for (int n = 2; fs::exists(path, error); ++n) {
        path = folder / (name + "-" + std::to_string(n) + ".png");
    }
    return path.string();
}

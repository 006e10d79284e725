#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A folder of this process's own under the temporary folder, for readers that take
// files: made on first use (named after `what`) and removed when the process exits.
inline const std::string& fuzzScratchFolder(const char* what) {
    static const std::string folder = [what] {
        std::string pattern = (std::filesystem::temp_directory_path() /
                               (std::string("brevlin-fuzz-") + what + "-XXXXXX"))
                                  .string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return pattern;
    }();
    // Registered after the name is made, so it runs before the name is destroyed.
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        });
        return true;
    }();
    (void)removedAtExit;
    return folder;
}

inline void writeFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

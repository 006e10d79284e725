#pragma once

#include <string>

namespace probe {

// A fresh folder under the system's temporary folder, removed with its
// contents when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace probe

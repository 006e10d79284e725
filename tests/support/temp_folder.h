#pragma once

#include <string>

namespace loom::test {

// A fresh folder of its own under the system's temporary folder (every build folder on the
// machine may run the tests at once), removed with everything in it when the object goes,
// whichever way the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace loom::test

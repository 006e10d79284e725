#pragma once

#include <string>
#include <vector>

namespace loom {

// Ordered content folders under one root. A name is looked up as given (relative
// to the root, or absolute), then in each folder in order.
class SearchPaths {
public:
    void setRoot(std::string root);
    const std::string& getRoot() const { return root_; }
    void setFolders(std::vector<std::string> folders);
    const std::vector<std::string>& getFolders() const { return folders_; }

    // Full path of the first match, or empty when the file is nowhere.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    // Reads a whole file found through the paths.
    bool readText(const std::string& name, std::string& out) const;

private:
    std::string root_ = ".";
    std::vector<std::string> folders_;
};

}  // namespace loom

#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace loom {

// Opened TrueType fonts by file and pixel size, shared by every label; the
// fonts close (and SDL_ttf shuts down) when the process ends.
class FontCache {
public:
    static FontCache& instance();
    // Null with a warning naming the file when it cannot be opened.
    TTF_Font* get(const std::string& path, int pixelSize);

    ~FontCache();

private:
    FontCache() = default;
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace loom

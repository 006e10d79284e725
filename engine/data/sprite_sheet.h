#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/result.h"

namespace loom {

// One frame entry of a texture-packer property list (format 2/3), in pixels.
struct SheetFrame {
    std::string name;
    Rect rect;  // origin top-left of the texture; unrotated size
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

struct SpriteSheet {
    std::string plistPath;
    std::string texturePath;  // resolved against the plist's folder
    Size textureSize;
    std::vector<SheetFrame> frames;
};

// Parses a sprite-sheet property list. Errors name the file, the frame and the key.
Result<SpriteSheet> parseSpriteSheet(const std::string& text, const std::string& plistPath);
Result<SpriteSheet> loadSpriteSheet(const std::string& plistPath);

}  // namespace loom

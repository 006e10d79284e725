#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"

namespace loom {
class Scene;
}

// A scene with one of everything the renderer draws, and the colours expected
// at known points of it, for a 640 × 1136 frame (320 × 568 points, 2 pixels a point).
namespace probe {

// Writes the fixtures into `dir`: a sprite sheet (picture + property list, one
// frame stored rotated) and a 2 × 2 tile map with its tileset picture.
void writeFixtures(const std::string& dir);

// Loads the sheet and builds the scene; null when a fixture does not load.
loom::Scene* buildScene(const std::string& dir, const std::string& fontPath);

struct Probe {
    const char* what;
    loom::Vec2 point;  // design points
    loom::Color4B expected;
};
const std::vector<Probe>& probes();

// The frame pixel (origin top-left) at the centre of a design point.
inline int pixelX(loom::Vec2 p) {
    return static_cast<int>(p.x * 2.0f);
}
inline int pixelY(loom::Vec2 p) {
    return 1136 - static_cast<int>(p.y * 2.0f) - 1;
}

// Whether two colours match within `tolerance` per channel (filtering at edges).
bool near(loom::Color4B a, loom::Color4B b, int tolerance);

// The system font the label uses (fonts-dejavu-core).
inline constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace probe

#pragma once

#include <string>
#include <vector>

namespace stagegen {

// The one decor tileset every map uses: "decor.tsx" and its picture "decor.png".
constexpr const char* kTilesetFile = "decor.tsx";

// Draws the tiles and writes both files into `dir`; returns an empty string or the reason.
std::string writeDecorTileset(const std::string& dir);

// Tile indexes (gid − 1) that belong to a theme: "grass", "desert" or "snow".
const std::vector<int>& themeTiles(const std::string& theme);

}  // namespace stagegen

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage_model.h"

namespace stagegen {

// One tile layer: global tile ids row by row from the top row, 0 for empty.
struct TileLayer {
    std::string name;
    std::vector<uint32_t> gids;
};

// Writes an orthogonal TMX map, 20 columns of 32 px tiles, using the tileset file
// `tilesetSource`. The stage's object groups are written when `stage` is given.
// Returns an empty string, or the reason the file could not be written.
std::string writeTmx(const std::string& path, int rows, const std::string& tilesetSource,
                     const std::vector<TileLayer>& layers, const Stage* stage);

}  // namespace stagegen

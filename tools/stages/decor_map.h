#pragma once

#include <cstdint>
#include <vector>

namespace stagegen {

// Rows of a decor map: 11 200 points, so one pass of it outlasts 20 s of scrolling even at
// the speed the boss fight ramps up to (8.4 points a frame); two stacked copies loop.
constexpr int kDecorMapRows = 700;

// The landmarks of stage `stage` (1 grassland, 2 desert, 3 snowy mountain) as global ids of
// the landmark tileset, kDecorMapRows rows of kMapColumns cells from the top: stretches of
// fields, a village, a river with its bridge and forests; dunes, an oasis, ruins and cliffs;
// ridges, rock, pine forests and a frozen lake, each a few seconds of scrolling long.
std::vector<uint32_t> landmarkGids(int stage);

}  // namespace stagegen

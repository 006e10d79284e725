#pragma once

#include <vector>

#include "tileset_writer.h"

// The painters of each stage's landmark tiles, in the order of the Landmark enum.
namespace stagegen {

constexpr int kLandmarkTilePixels = 64;

std::vector<TilePainter> grasslandLandmarks();
std::vector<TilePainter> desertLandmarks();
std::vector<TilePainter> mountainLandmarks();

}  // namespace stagegen

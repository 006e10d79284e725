#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bridge_test {

// An RGBA picture, rows top-down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Reads a PNG; an empty picture (width 0) when it cannot.
Picture loadPng(const std::string& path);

// The share of pixels whose every channel is within `tolerance` levels.
// Pictures of different sizes share nothing (0).
double shareWithin(const Picture& a, const Picture& b, int tolerance);

// Writes a picture of where two pictures differ: a dim copy of `a` with the
// pixels beyond `tolerance` in red. False when it cannot be written.
bool writeDiff(const Picture& a, const Picture& b, int tolerance, const std::string& path);

}  // namespace bridge_test

#pragma once

#include <array>
#include <string>
#include <vector>

// A stage as the level designer writes it: everything in design points, origin at the
// map's bottom-left, y up, laid out for a 320 × 568 window. The TMX writer converts to
// pixels with the y axis flipped.
namespace stagegen {

constexpr double kWidth = 320;           // window width in points
constexpr double kHeight = 568;          // reference window height (ry = 1)
constexpr double kScrollPerFrame = 0.6;  // stage speed before the boss warning
constexpr double kFps = 60;
constexpr double kScrollPerSecond = kScrollPerFrame * kFps;
constexpr double kTilePoints = 16;  // 32 px tiles at content scale 2
constexpr int kMapColumns = 20;

struct Point {
    double x = 0;
    double y = 0;
};

// Nominal ship sizes (after the 0.7 scale of small ships); the generator writes them as
// the object's size and the pacing estimate uses them.
struct ShipSize {
    double w;
    double h;
};
ShipSize shipSize(char type, int name);

struct Ship {
    int name = 1;       // 1–15 ordinary, 101–103 boss
    char type = 's';    // 's', 'm' or 'l'
    double cx = 0;      // centre x
    double bottom = 0;  // bottom edge, map coordinates
    int movePoint = 0;
    int gunType = 0;  // 0: property left out (the game defaults to 1)
    double moveDirection = 0;
};

struct Path {
    double duration = 0;
    double delay = 0;
    std::vector<Point> points;  // map coordinates
};

struct Stage {
    int number = 0;
    std::array<std::vector<Ship>, 5> groups;
    std::vector<Path> paths;  // index = path number − 1
    double mapHeight = 0;     // points, a multiple of kTilePoints
    std::string decorTheme;   // which decor tiles the map uses
};

// The designs, one per stage file.
Stage buildStage1();
Stage buildStage2();
Stage buildStage3();

}  // namespace stagegen

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/result.h"
#include "data/tmx.h"

// One enemy object of a stage file, its values as the file gives them.
struct StageShip {
    // Ships named above this are bosses, boss number name − kBossNameBase.
    static constexpr int kBossNameBase = 100;

    float x = 0;  // left edge, map points
    float y = 0;  // bottom edge, map points
    int name = 0;
    std::string type;
    int movePoint = 0;
    int gunType = 1;
    float moveDirection = 0;
};

// One "points%d" group: the path's points (map points) and its timing.
struct StagePath {
    std::vector<loom::Vec2> points;
    float duration = 0;
    float delay = 0;
};

// A ship read whose path never starts: its "movepoint" is above the file's path count.
// It neither follows a path nor scrolls, and keeps the screen position it was read with.
struct StageUnstartedShip {
    int group = 0;        // 1 to 5
    size_t object = 0;    // index in the group
    std::string warning;  // names the file, the group and the object
};

// A stage file read and checked as a whole, so play never meets a broken part.
struct StageData {
    static constexpr int kGroupCount = 5;

    std::string fileName;
    std::shared_ptr<const loom::TmxMap> map;
    std::array<std::vector<StageShip>, kGroupCount> groups;  // index = group − 1
    std::vector<StagePath> paths;                            // index = path number − 1
    std::vector<StageUnstartedShip> unstartedShips;          // in reading order
};

// Reads "stage_%d.tmx": groups "Group1" to "Group5" and paths "points1" to "points<pathCount>".
// Fails with the file, the group, the object and the key at fault.
class StageReader {
public:
    static loom::Result<StageData> read(const std::string& fileName, int pathCount);
    // The same on a map already loaded (the checks alone).
    static loom::Result<StageData> readMap(std::shared_ptr<const loom::TmxMap> map,
                                           const std::string& fileName, int pathCount);
};

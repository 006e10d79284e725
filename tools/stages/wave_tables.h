#pragma once

#include <vector>

// The game's fixed wave tables: which paths start when each group is read. The stage
// files are designed against them.
namespace stagegen {

struct WaveTable {
    int pathCount;
    int bossPath;
    std::vector<std::vector<int>> pathsByGroup;  // row g − 1: paths started with group g
};

inline const WaveTable& waveTable(int stage) {
    static const WaveTable tables[3] = {
        {19, 12, {{1, 15, 2, 4, 9}, {16, 17, 13, 10, 14, 6}, {11, 3, 5}, {18, 19, 8}, {7, 12}}},
        {39,
         16,
         {{1, 15, 2, 3, 11},
          {4, 22, 5, 12},
          {6, 21, 7, 8, 18, 17, 13},
          {24, 9, 14},
          {16, 19, 10, 37, 32, 33, 38, 39, 34, 35, 36, 10, 31, 25, 26, 27, 30, 28, 29, 20}}},
        {38,
         31,
         {{1, 2, 32, 3, 33, 6, 26, 30, 34},
          {5, 4, 7, 8, 9, 10, 11, 13, 12, 14, 15, 27},
          {17, 16, 28, 35, 36, 37},
          {18, 19, 20, 29, 38},
          {21, 22, 23, 24, 25, 31}}},
    };
    return tables[stage >= 1 && stage <= 3 ? stage - 1 : 2];
}

// The group whose reading starts `path`, or 0 when no group does.
inline int groupStartingPath(int stage, int path) {
    const WaveTable& t = waveTable(stage);
    for (size_t g = 0; g < t.pathsByGroup.size(); ++g)
        for (int p : t.pathsByGroup[g])
            if (p == path) return static_cast<int>(g) + 1;
    return 0;
}

}  // namespace stagegen

#include "Game/StageRules.h"

#include <algorithm>

#include "Game/StageReader.h"

namespace {

constexpr int kBossNameBase = 100;
constexpr int kLengthShipDivisor = 5;

bool isLarge(const StageShip& ship) {
    return ship.name <= kBossNameBase && ship.type != "s" && ship.type != "m";
}

std::string shipAt(const StageData& data, int group, size_t index) {
    return data.fileName + ": object group Group" + std::to_string(group) + ": object " +
           std::to_string(index + 1) + " (\"" +
           std::to_string(data.groups[static_cast<size_t>(group - 1)][index].name) + "\")";
}

}  // namespace

const StageRules& StageRules::forStage(int stage) {
    // Path 10 is named twice in stage 2's last row; the second start finds its ships moving.
    static const StageRules rules[kStageCount] = {
        {1, 19, 12, {{1, 15, 2, 4, 9}, {16, 17, 13, 10, 14, 6}, {11, 3, 5}, {18, 19, 8}, {7, 12}}},
        {2,
         39,
         16,
         {{1, 15, 2, 3, 11},
          {4, 22, 5, 12},
          {6, 21, 7, 8, 18, 17, 13},
          {24, 9, 14},
          {16, 19, 10, 37, 32, 33, 38, 39, 34, 35, 36, 10, 31, 25, 26, 27, 30, 28, 29, 20}}},
        {3,
         38,
         31,
         {{1, 2, 32, 3, 33, 6, 26, 30, 34},
          {5, 4, 7, 8, 9, 10, 11, 13, 12, 14, 15, 27},
          {17, 16, 28, 35, 36, 37},
          {18, 19, 20, 29, 38},
          {21, 22, 23, 24, 25, 31}}},
    };
    return rules[std::clamp(stage, 1, kStageCount) - 1];
}

StageRules::StageRules(int stage, int pathCount, int bossPath,
                       std::vector<std::vector<int>> pathsByGroup)
    : stage_(stage),
      pathCount_(pathCount),
      bossPath_(bossPath),
      pathsByGroup_(std::move(pathsByGroup)) {}

const std::vector<int>& StageRules::pathsStartedBy(int group) const {
    static const std::vector<int> none;
    if (group < 1 || group > static_cast<int>(pathsByGroup_.size())) return none;
    return pathsByGroup_[static_cast<size_t>(group - 1)];
}

int StageRules::groupStartingPath(int path) const {
    for (size_t g = 0; g < pathsByGroup_.size(); ++g) {
        const std::vector<int>& row = pathsByGroup_[g];
        if (std::find(row.begin(), row.end(), path) != row.end()) return static_cast<int>(g) + 1;
    }
    return 0;
}

StageFindings StageRules::check(const StageData& data) const {
    StageFindings found;
    bool hasBoss = false;
    bool hasLengthShip = false;
    int largeShips = 0;
    for (int g = 1; g <= StageData::kGroupCount; ++g) {
        const auto& ships = data.groups[static_cast<size_t>(g - 1)];
        for (size_t i = 0; i < ships.size(); ++i) {
            const StageShip& ship = ships[i];
            if (ship.name > kBossNameBase) {
                hasBoss = true;
                if (ship.movePoint != bossPath_) {
                    found.errors.push_back(shipAt(data, g, i) + " is the boss but flies path " +
                                           std::to_string(ship.movePoint) + ", not the boss path " +
                                           std::to_string(bossPath_));
                }
            } else if (isLarge(ship)) {
                ++largeShips;
                if (ship.name > 0 && ship.name % kLengthShipDivisor == 0) hasLengthShip = true;
            }
            if (ship.movePoint == 0) continue;
            // A ship waits where it was placed until its path starts; a later group's start
            // would leave it parked on screen for a whole wave.
            const int starter = groupStartingPath(ship.movePoint);
            if (starter != g) {
                found.errors.push_back(
                    shipAt(data, g, i) + " waits on path " + std::to_string(ship.movePoint) +
                    (starter == 0 ? ", which no group starts"
                                  : ", which group " + std::to_string(starter) + " starts"));
            }
        }
    }
    if (!hasBoss)
        found.errors.push_back(data.fileName + ": no boss (a ship whose name is above 100)");
    if (!hasLengthShip) {
        found.errors.push_back(data.fileName +
                               ": no large ship whose name is divisible by 5 (it sets the length)");
    }
    if (largeShips < kLargeShipsForWarning) {
        found.errors.push_back(data.fileName + ": " + std::to_string(largeShips) +
                               " large ship(s); the boss warning needs " +
                               std::to_string(kLargeShipsForWarning));
    }
    return found;
}

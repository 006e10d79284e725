#include "Game/StageRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Game/StageMotion.h"
#include "Game/StageReader.h"
#include "Utils/DesignSize.h"

namespace {

constexpr int kLengthShipDivisor = 5;

// The fly-in: the ship rises up the middle of the window and settles, out of the player's
// hands for kFramesBeforeControl frames. The first group is on the move from set-up, while the
// start screen may be read for as long as the player likes, and its paths repeat until
// the first tap; so every pass of the first group must keep out of the middle column on
// screen, and every ship it holds without a path must still be above the window when
// control comes. Map points of the design window; on a shorter window ships scale
// with the map, so the column and the screen's top keep their place in the design.
constexpr float kFlyInColumnHalfWidth = 60;  // ship centres keep this far from the middle
constexpr float kSampleStep = 4;             // points between tests along a pass

// Every large ship's picture is 120 × 104 points, drawn unscaled.
constexpr float kLargeShipWidth = 120;
constexpr float kLargeShipHeight = 104;

// Frames a ship whose centre stands at `x` drifts before it has left at the side it drifts
// to (its centre half its width past the edge); never without a drift.
float framesToSide(float x, float drift) {
    if (drift > 0) return (kDesignWidth + kLargeShipWidth / 2 - x) / drift;
    if (drift < 0) return (x + kLargeShipWidth / 2) / -drift;
    return INFINITY;
}

// How a large ship's drift takes it out at a side, if it does: the drift moves it every
// frame it is on screen. Without a path it scrolls with the map, at the starting speed at
// the slowest, until its top is below the window; on a path it is tested at each point of
// one pass, with the drift of the time the pass takes to get there.
std::optional<std::string> sideExit(const StageShip& ship, const std::vector<StagePath>& paths,
                                    int pathCount) {
    if (ship.moveDirection == 0 || ship.movePoint > pathCount) return std::nullopt;
    const char* side = ship.moveDirection > 0 ? "right" : "left";
    char text[160];
    if (ship.movePoint == 0) {
        const float onScreen = (kDesignHeight + kLargeShipHeight / 2) / kStageSpeedInitial;
        const float out = framesToSide(ship.x + kLargeShipWidth / 2, ship.moveDirection);
        if (out >= onScreen) return std::nullopt;
        std::snprintf(text, sizeof text,
                      "drifts out at the %s side after %.0f frames, before it has scrolled out "
                      "below (%.0f)",
                      side, static_cast<double>(out), static_cast<double>(onScreen));
        return text;
    }
    if (ship.movePoint > static_cast<int>(paths.size())) return std::nullopt;
    const StagePath& path = paths[static_cast<size_t>(ship.movePoint - 1)];
    const float passFrames = path.duration / static_cast<float>(loom::Controller::kTickSeconds);
    for (size_t i = 1; i < path.points.size(); ++i) {
        const float at =
            passFrames * static_cast<float>(i) / static_cast<float>(path.points.size() - 1);
        if (framesToSide(path.points[i].x, ship.moveDirection) >= at) continue;
        std::snprintf(text, sizeof text, "drifts out at the %s side during its pass of path %d",
                      side, ship.movePoint);
        return text;
    }
    return std::nullopt;
}

std::string shipAt(const StageData& data, int group, size_t index) {
    return data.fileName + ": object group Group" + std::to_string(group) + ": object " +
           std::to_string(index + 1) + " (\"" +
           std::to_string(data.groups[static_cast<size_t>(group - 1)][index].name) + "\")";
}

std::string pointText(loom::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// A point of a first-group pass seen before control: on screen at set-up, or brought on
// screen by the map's scroll during the fly-in.
bool seenBeforeControl(loom::Vec2 p) {
    return p.y - kFlyInScroll < kDesignHeight;
}

bool inFlyInColumn(loom::Vec2 p) {
    return std::fabs(p.x - kDesignWidth / 2) < kFlyInColumnHalfWidth;
}

// The first point of the pass (straight between its points) seen before control and
// meeting `test`, if any.
template <typename Test>
std::optional<loom::Vec2> firstSeen(const StagePath& path, Test test) {
    for (size_t i = 0; i < path.points.size(); ++i) {
        const loom::Vec2 a = path.points[i];
        const loom::Vec2 b = i + 1 < path.points.size() ? path.points[i + 1] : a;
        const int steps = 1 + static_cast<int>(a.distance(b) / kSampleStep);
        for (int k = 0; k < steps; ++k) {
            const loom::Vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
            if (seenBeforeControl(p) && test(p)) return p;
        }
    }
    return std::nullopt;
}

}  // namespace

bool StageRules::isBoss(int name) {
    return name > StageShip::kBossNameBase;
}

bool StageRules::isLarge(int name, const std::string& type) {
    return !isBoss(name) && type != "s" && type != "m";
}

bool StageRules::setsLength(int name, const std::string& type) {
    return isLarge(name, type) && name % kLengthShipDivisor == 0;
}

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

void StageRules::checkFlyIn(const StageData& data, size_t index, std::vector<bool>& pathReported,
                            StageFindings& found) const {
    const StageShip& ship = data.groups[0][index];
    const std::string where = shipAt(data, 1, index);
    // A ship on no path, or on one above the file's paths (it never starts), stays where
    // the map puts it: above the window is the only safe place for it.
    if (ship.movePoint == 0 || ship.movePoint > pathCount_) {
        if (ship.y < kDesignHeight + kFlyInScroll) {
            found.errors.push_back(where + " is on screen before the ship can steer (bottom at " +
                                   pointText({ship.x, ship.y}) + ")");
        }
        return;
    }
    if (ship.movePoint > static_cast<int>(data.paths.size()) || pathReported[ship.movePoint])
        return;
    const auto& path = data.paths[static_cast<size_t>(ship.movePoint - 1)];
    const bool smallAndStraight = ship.type == "s" && ship.moveDirection == 0;
    auto p = smallAndStraight ? firstSeen(path, inFlyInColumn)
                              : firstSeen(path, [](loom::Vec2) { return true; });
    if (!p) return;
    pathReported[ship.movePoint] = true;
    found.errors.push_back(where + " flies path " + std::to_string(ship.movePoint) +
                           (smallAndStraight
                                ? " through the fly-in at " + pointText(*p)
                                : " on screen before the ship can steer, at " + pointText(*p) +
                                      " (only small ships without a drift "
                                      "may, beside the fly-in)"));
}

StageFindings StageRules::check(const StageData& data) const {
    StageFindings found;
    bool hasBoss = false;
    bool hasLengthShip = false;
    int largeShips = 0;
    std::vector<bool> pathReported(data.paths.size() + 1, false);
    for (int g = 1; g <= StageData::kGroupCount; ++g) {
        const auto& ships = data.groups[static_cast<size_t>(g - 1)];
        for (size_t i = 0; i < ships.size(); ++i) {
            const StageShip& ship = ships[i];
            if (isBoss(ship.name)) {
                hasBoss = true;
                if (ship.movePoint != bossPath_) {
                    found.errors.push_back(shipAt(data, g, i) + " is the boss but flies path " +
                                           std::to_string(ship.movePoint) + ", not the boss path " +
                                           std::to_string(bossPath_));
                }
            } else if (isLarge(ship.name, ship.type)) {
                ++largeShips;
                if (ship.name > 0 && setsLength(ship.name, ship.type)) hasLengthShip = true;
                // The game counts it done all the same, so the stage still ends; the gauge
                // is designed around ships destroyed or scrolled out, so it is a warning.
                if (auto exit = sideExit(ship, data.paths, pathCount_)) {
                    found.warnings.push_back(shipAt(data, g, i) + " " + *exit +
                                             ": a large ship should scroll out below or stay "
                                             "until shot");
                }
            }
            if (g == 1) checkFlyIn(data, i, pathReported, found);
            if (ship.movePoint == 0 || ship.movePoint > pathCount_) continue;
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
    // The reader plays these as they stand, so they are a warning only.
    for (const StageUnstartedShip& ship : data.unstartedShips)
        found.warnings.push_back(ship.warning);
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

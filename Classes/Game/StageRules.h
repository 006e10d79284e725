#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Utils/Stages.h"

struct StageData;

// The boss warning may show once the gauge reads this percentage and this many large
// ships have been destroyed or scrolled out.
constexpr int kWarningPercent = 99;
constexpr int kLargeShipsForWarning = 5;

// What a stage file breaks: errors make it unplayable as designed, warnings point at
// content that plays but is probably a mistake. Each message names the file and the object.
struct StageFindings {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// One stage's fixed rules: how many paths its file carries, which path the boss flies and
// which paths start when each group is read. The game plays by them, the generators
// design against them and the checker holds the files to them.
class StageRules {
public:
    // Stages outside 1 to 3 get the nearest stage's rules.
    static const StageRules& forStage(int stage);

    // Ships named above StageShip::kBossNameBase are bosses; the others not of type "s" or
    // "m" are large. A large ship whose name is divisible by 5 sets the stage's length when its
    // group is read.
    static bool isBoss(int name);
    static bool isLarge(int name, const std::string& type);
    static bool setsLength(int name, const std::string& type);

    int stage() const { return stage_; }
    int pathCount() const { return pathCount_; }
    int bossPath() const { return bossPath_; }
    // The paths started when `group` (1 to 5) is read, in starting order; a path may be
    // named twice, the second start finding its ships already moving.
    const std::vector<int>& pathsStartedBy(int group) const;
    // The first group whose reading starts `path`, or 0 when none does.
    int groupStartingPath(int path) const;

    // The rules a file read by StageReader must still keep for the stage to play through;
    // the ships the reader found on a path that never starts are warnings.
    StageFindings check(const StageData& data) const;

    StageRules(int stage, int pathCount, int bossPath, std::vector<std::vector<int>> pathsByGroup);

private:
    void checkFlyIn(const StageData& data, size_t index, std::vector<bool>& pathReported,
                    StageFindings& found) const;

    int stage_;
    int pathCount_;
    int bossPath_;
    std::vector<std::vector<int>> pathsByGroup_;  // row g − 1: paths started with group g
};

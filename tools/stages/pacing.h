#pragma once

#include <string>
#include <vector>

#include "stage_model.h"

namespace stagegen {

// What a run of the stage looks like to a player who taps at once and shoots nothing:
// every ship flies its pass or scrolls out. Frames at 60 per second.
struct PacingReport {
    double windowHeight = 0;
    double length = 0;  // points of scroll from the first enemy on screen to 99 %
    int firstEnemyFrame = -1;
    int rocketFrame = -1;  // 92 %
    int fullFrame = -1;    // 99 %
    int warningFrame = -1;
    int bossHeldFrame = -1;
    double bossMinY = 1e9, bossMaxY = -1e9, bossMinX = 1e9, bossMaxX = -1e9;
    int largeShips = 0;
    struct Trigger {
        int group;
        int frame;
        int ship;  // name of the large ship that came on screen
    };
    std::vector<Trigger> triggers;
    // Ships that would fly their pass again, large ships that would leave at a side.
    std::vector<std::string> problems;
};

PacingReport estimatePacing(const Stage& stage, double windowHeight);

std::string describe(const Stage& stage, const PacingReport& report);

}  // namespace stagegen

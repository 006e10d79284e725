#pragma once

#include <array>
#include <string>
#include <vector>

#include "stage_model.h"

namespace stagegen {

// Turns a design written in screen terms into map coordinates. A path is drawn as the
// first ship of its wave should see it on a 568-point-high window; the builder adds the
// scroll the map will have made by the time that ship reaches each point.
class StageBuilder {
public:
    // The stage's path count comes from the game's rules for stage `number`.
    StageBuilder(int number, std::string decorTheme);

    // The scroll, in points, at which `group` is read (its trigger ship comes on screen).
    void setGroupStart(int group, double scroll);
    double groupStart(int group) const { return groupStarts_[group - 1]; }

    // Path `number`, started with `group`, flown by `ships` ships `delay` seconds apart.
    // `screen` holds the points as the first ship passes them, evenly spaced in time.
    // Points at or above the top edge are lifted so that later ships still enter unseen.
    // A path of a large ship stops scrolling once the ship is in the lower 80 % of the
    // window; `freezes` accounts for that.
    void path(int number, int group, double duration, double delay, int ships,
              std::vector<Point> screen, bool freezes = false);

    // A path given directly in map coordinates (the boss's loop).
    void mapPath(int number, double duration, double delay, std::vector<Point> points);

    // `count` ships of one kind waiting on path `number` (placed at its first point).
    void shipsOnPath(int group, int number, int count, int name, char type, int gunType = 0,
                     double moveDirection = 0);

    // A ship without a path: it scrolls with the map and reaches the top edge when the
    // map has scrolled `appearAt` points.
    void scroller(int group, int name, char type, double cx, double appearAt, int gunType = 0,
                  double moveDirection = 0);

    // The map is made tall enough for everything placed, plus `extra` points.
    Stage finish(double extra);

private:
    Stage stage_;
    std::array<double, 5> groupStarts_{};
    std::vector<bool> defined_;
};

}  // namespace stagegen

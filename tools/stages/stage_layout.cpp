/*
 * Converts a stage design from screen terms to map coordinates and collects it in one Stage.
 * Points and ships are placed relative to their group's start, so setGroupStart comes before the
 * calls that use that group. A path has to be defined before shipsOnPath puts ships on it, and
 * finish comes last because it needs every path defined and measures everything placed. A design
 * mistake caught by designError prints a message and ends the program with status 2.
 */
#include "stage_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Game/StageRules.h"

namespace stagegen {

namespace {

constexpr double kFreezeLine = 0.8 * kHeight;

[[noreturn]] void designError(int stage, const char* what, int number) {
    std::fprintf(stderr, "stage %d: %s %d\n", stage, what, number);
    std::exit(2);
}

}  // namespace

ShipSize shipSize(char type, int name) {
    // The name decides before the type: anything above 100 gets the boss size, whatever its
    // letter.
    if (name > 100) return {230, 166};
    switch (type) {
        case 's':
            return {36 * 0.7, 36 * 0.7};
        case 'm':
            return {64, 58};
        default:
            return {120, 104};
    }
}

StageBuilder::StageBuilder(int number, std::string decorTheme)
    : defined_(static_cast<size_t>(StageRules::forStage(number).pathCount()), false) {
    stage_.number = number;
    stage_.paths.resize(defined_.size());
    stage_.decorTheme = std::move(decorTheme);
}

// Groups count from 1 to 5 and the index is not checked. A group that is never set starts at
// scroll 0, as group 1 does.
void StageBuilder::setGroupStart(int group, double scroll) {
    groupStarts_[group - 1] = scroll;
}

void StageBuilder::path(int number, int group, double duration, double delay, int ships,
                        std::vector<Point> screen, bool freezes) {
    if (number < 1 || number > static_cast<int>(defined_.size()) || defined_[number - 1])
        designError(stage_.number, "bad or repeated path", number);
    if (screen.size() < 2) designError(stage_.number, "path needs two points:", number);
    // How far the map scrolls before the last ship sets off: 6 ships 0.5 s apart give 36 * 0.5 * 5
    // = 90 points. max keeps a count of 0 from giving a negative lift.
    const double lift = kScrollPerSecond * delay * std::max(0, ships - 1);
    const double step = duration / static_cast<double>(screen.size() - 1);
    const double start = groupStart(group);

    // Time (seconds into the pass) at which the path stops scrolling.
    double freezeTime = 1e9;
    if (freezes) {
        for (size_t i = 1; i < screen.size(); ++i) {
            const Point& a = screen[i - 1];
            const Point& b = screen[i];
            // Finds the first downward crossing of the line and interpolates within that segment.
            // From y 500 to 400 the line at 454.4 lies at f = 0.544, so with 1 s steps the first
            // segment freezes at 0.544 s.
            if (a.y >= kFreezeLine && b.y < kFreezeLine) {
                const double f = (a.y - kFreezeLine) / (a.y - b.y);
                freezeTime = step * (static_cast<double>(i - 1) + f);
                break;
            }
        }
    }

    Path& p = stage_.paths[number - 1];
    p.duration = duration;
    p.delay = delay;
    for (size_t i = 0; i < screen.size(); ++i) {
        // Points after the freeze all get the scroll reached at that moment.
        const double t = std::min(step * static_cast<double>(i), freezeTime);
        const double y = screen[i].y + (screen[i].y >= kHeight ? lift : 0);
        // In a group starting at 1300, a point at screen y 300 reached after 1.2 s lands at 300 +
        // 1300 + 43.2 = 1643.2.
        p.points.push_back({screen[i].x, y + start + kScrollPerSecond * t});
    }
    // Group 1 flies from the moment the stage is built, before the first tap starts the
    // scroll: an early pass must leave the screen even if the map has not moved yet.
    Point& last = p.points.back();
    // A six-point pass with 1.3 s steps ending at -90 would finish at -90 + 36 * 6.5 = 144, still
    // in view of an unmoved map; it is pulled back to -90.
    if (group == 1 && last.y < kHeight) last.y = std::min(last.y, screen.back().y);
    defined_[number - 1] = true;
}

// Shares its numbers with path(), so each may be defined once by either. Neither group start nor
// scroll is added. The list must not be empty if ships are placed on it, since shipsOnPath reads
// the first point.
void StageBuilder::mapPath(int number, double duration, double delay, std::vector<Point> points) {
    if (number < 1 || number > static_cast<int>(defined_.size()) || defined_[number - 1])
        designError(stage_.number, "bad or repeated path", number);
    Path& p = stage_.paths[number - 1];
    p.duration = duration;
    p.delay = delay;
    p.points = std::move(points);
    defined_[number - 1] = true;
}

void StageBuilder::shipsOnPath(int group, int number, int count, int name, char type, int gunType,
                               double moveDirection) {
    // A number outside the table makes at() throw; one inside it but not yet defined ends in
    // designError.
    if (!defined_.at(number - 1)) designError(stage_.number, "ships on undefined path", number);
    const Point first = stage_.paths[number - 1].points.front();
    const ShipSize size = shipSize(type, name);
    for (int i = 0; i < count; ++i) {
        Ship s;
        s.name = name;
        s.type = type;
        s.cx = first.x;
        // Path points mark the ship's centre, so half the height comes off. All ships of the wave
        // share this spot; the path's delay spaces them.
        s.bottom = first.y - size.h / 2;
        s.movePoint = number;
        s.gunType = gunType;
        s.moveDirection = moveDirection;
        stage_.groups[group - 1].push_back(s);
    }
}

void StageBuilder::scroller(int group, int name, char type, double cx, double appearAt, int gunType,
                            double moveDirection) {
    const ShipSize size = shipSize(type, name);
    Ship s;
    s.name = name;
    s.type = type;
    s.cx = cx;
    // Puts the ship's centre on the top edge once the map has scrolled `appearAt` points.
    s.bottom = appearAt + kHeight - size.h / 2;
    // The whole ship must be above the window when its group is read. A large ship is 104 high, so
    // in a group starting at 1300 `appearAt` must be at least 1352.
    if (s.bottom < groupStart(group) + kHeight)
        designError(stage_.number, "ship would appear on screen when read, group", group);
    s.gunType = gunType;
    s.moveDirection = moveDirection;
    stage_.groups[group - 1].push_back(s);
}

Stage StageBuilder::finish(double extra) {
    for (size_t i = 0; i < defined_.size(); ++i)
        if (!defined_[i])
            designError(stage_.number, "path never defined:", static_cast<int>(i + 1));
    double top = 0;
    for (const Path& p : stage_.paths)
        for (const Point& q : p.points) top = std::max(top, q.y);
    for (const auto& g : stage_.groups)
        for (const Ship& s : g) top = std::max(top, s.bottom + shipSize(s.type, s.name).h);
    // Rounds up to whole tiles: 7030 points become 440 tiles, 7040 points.
    stage_.mapHeight = std::ceil((top + extra) / kTilePoints) * kTilePoints;
    return stage_;
}

}  // namespace stagegen

/*
 * Plays a stage through frame by frame, without drawing and with no ship ever shot, to measure
 * when its main events fall. Run loads group 1 and then steps the world: the map scrolls, ships
 * scroll or follow splines, and a large ship coming on screen loads the next group. Scroll
 * distance gives a percentage, and that percentage with the count of finished large ships sets off
 * the boss warning. The steps write frame numbers and problems into one PacingReport, which
 * describe turns into text. Heights grow upward: scrolling lowers y, and a ship is gone once its
 * top is below 0.
 */
#include "pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Game/StageRules.h"
#include "Utils/DesignSize.h"
#include "actions/spline.h"

namespace stagegen {

namespace {

// One ship in flight. `source` points into the stage's groups, so the stage must outlive the run.
// `moving` means a path has been assigned; the ship still waits until `startFrame`, which may be
// fractional. `pass` stays -1 until the first pass begins, so that beginning is not taken for a
// repeat.
struct SimShip {
    const Ship* source;
    double w, h;
    double x, y;  // centre
    bool large;
    bool boss;
    bool alive = true;
    bool showed = false;
    bool moving = false;
    double startFrame = 0;
    int pass = -1;
    double driftX = 0;
};

// Good for a single run: the counters, the scrolled paths and the report are not reset afterwards.
class Run {
public:
    Run(const Stage& stage, double height)
        : stage_(stage), table_(StageRules::forStage(stage.number)), height_(height) {
        // Only heights are scaled to the window; x stays in the design's kWidth units.
        ry_ = static_cast<double>(
            designScaleRatio({static_cast<float>(kWidth), static_cast<float>(height)}).y);
        report_.windowHeight = height;
    }

    PacingReport run() {
        readGroup(1);
        // Eight minutes caps a stage whose boss is never held. Otherwise the run goes on 20 s
        // after the hold, so the boss's recorded extent covers its movement and not just its
        // arrival.
        const int limit = static_cast<int>(8 * 60 * kFps);
        int heldSince = -1;
        for (frame_ = 0; frame_ < limit; ++frame_) {
            step();
            if (report_.bossHeldFrame >= 0 && heldSince < 0) heldSince = frame_;
            if (heldSince >= 0 && frame_ - heldSince > 20 * kFps) break;
        }
        for (const SimShip& s : ships_)
            if (s.large) ++report_.largeShips;
        return report_;
    }

private:
    void readGroup(int g) {
        // A new group releases the path that a large ship or boss was holding.
        held_ = -1;
        for (const Ship& s : stage_.groups[g - 1]) {
            const ShipSize size = shipSize(s.type, s.name);
            const std::string type(1, s.type);
            SimShip sim{&s,
                        size.w,
                        size.h,
                        s.cx,
                        s.bottom * ry_ + mapY_ + size.h / 2,
                        StageRules::isLarge(s.name, type),
                        StageRules::isBoss(s.name)};
            if (StageRules::setsLength(s.name, type)) total_ = sim.y - 0.5 * height_;
            ships_.push_back(sim);
        }
        // All paths are loaded once, with group 1, and scroll from then on even if a later group's
        // ships use them.
        if (g == 1) {
            for (const Path& p : stage_.paths) {
                std::vector<loom::Vec2> pts;
                for (const Point& q : p.points)
                    pts.push_back({static_cast<float>(q.x), static_cast<float>(q.y * ry_)});
                paths_.push_back(pts);
            }
        }
        // Must follow the loading above, since start only finds ships already in ships_.
        for (int p : table_.pathsStartedBy(g)) start(p);
    }

    // Sends the path's ships off one after another: with a delay of 0.8 s at 60 frames a second
    // they start 0, 48 and 96 frames from now. Ships already moving are skipped and take up no
    // delay. Path numbers count from 1, hence the p - 1.
    void start(int p) {
        double acc = 0;
        for (SimShip& s : ships_) {
            if (s.source->movePoint != p || s.moving) continue;
            s.moving = true;
            s.startFrame = frame_ + acc * kFps;
            acc += stage_.paths[p - 1].delay;
        }
    }

    void place(SimShip& s) {
        if (!s.moving || frame_ < s.startFrame) return;
        const Path& def = stage_.paths[s.source->movePoint - 1];
        const double tau = (frame_ - s.startFrame) / kFps;
        // With a duration of 7 s, 15.4 s after the start is pass 2, and u is 1.4 / 7 = 0.2 of the
        // way along.
        const int pass = static_cast<int>(tau / def.duration);
        if (pass != s.pass) {
            if (s.pass >= 0 && s.alive && !s.boss) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "ship %d (%c) of path %d starts its pass again at %.1f s (y %.0f)",
                              s.source->name, s.source->type, s.source->movePoint, frame_ / kFps,
                              s.y);
                report_.problems.push_back(line);
            }
            s.pass = pass;
            // The spline starts over, so sideways drift from the last pass must not carry into the
            // new one.
            s.driftX = 0;
        }
        const double u = (tau - pass * def.duration) / def.duration;
        const loom::Vec2 q =
            loom::splinePoint(paths_[s.source->movePoint - 1], 0, static_cast<float>(u));
        s.x = static_cast<double>(q.x) + s.driftX;
        s.y = static_cast<double>(q.y);
    }

    // Whole percent, reaching 99 when the distance equals the length: 5600 of 6000 gives 92.4, so
    // 92. A length not yet set counts as 0.
    double score() const {
        if (total_ <= 0) return 0;
        return std::floor(std::min(100.0, distance_ / total_ * 99));
    }

    void step() {
        mapY_ -= speed_;
        for (size_t i = 0; i < ships_.size();) {
            SimShip& s = ships_[i];
            place(s);
            if (s.source->moveDirection != 0 && s.y <= height_) {
                s.x += s.source->moveDirection;
                // place overwrites x on the next frame, so a path ship's sideways movement has to
                // be kept separately to add up.
                s.driftX += s.source->moveDirection;
                if (s.alive && ((s.source->moveDirection > 0 && s.x > kWidth + s.w / 2) ||
                                (s.source->moveDirection < 0 && s.x < -s.w / 2))) {
                    // The game counts a large ship gone by a side as done, like one that
                    // scrolls out below; our maps let none go that way.
                    if (s.large) {
                        ++largeDone_;
                        char line[120];
                        std::snprintf(line, sizeof line, "large ship %d leaves at a side at %.1f s",
                                      s.source->name, frame_ / kFps);
                        report_.problems.push_back(line);
                    }
                    s.alive = false;
                }
            }
            // Ships without a path scroll by themselves; the others move through their path's
            // points, shifted further down.
            if (s.source->movePoint == 0) s.y -= speed_;
            if ((s.large || s.boss) && s.alive && s.y < 0.8 * height_) {
                // A ship without a path stores 0 here, which matches no path index below, so
                // nothing is held.
                held_ = s.source->movePoint;
                if (s.boss && report_.bossHeldFrame < 0) report_.bossHeldFrame = frame_;
            }
            if (s.boss && report_.bossHeldFrame >= 0) noteBoss(s);
            if (s.y + s.h / 2 < 0) {
                if (s.large && s.alive) ++largeDone_;
                s.alive = false;
            }
            const bool onScreen = s.y < height_;
            if (group_ <= 4 && onScreen && s.large && !s.showed) {
                s.showed = true;
                ++group_;
                report_.triggers.push_back({group_, frame_, s.source->name});
                readGroup(group_);  // appends to ships_: `s` is not valid after this
            }
            if (onScreen && !running_) {
                running_ = true;
                report_.firstEnemyFrame = frame_;
            }
            // Looks the ship up by index because readGroup may have moved the vector. After an
            // erase `i` stays put, as the next ship has slid into its place. The boss is kept even
            // when no longer alive.
            if (!ships_[i].alive && !ships_[i].boss)
                ships_.erase(ships_.begin() + static_cast<long>(i));
            else
                ++i;
        }
        for (size_t i = 0; i < paths_.size(); ++i) {
            if (static_cast<int>(i) == held_ - 1) continue;
            // At full progress, with too few large ships finished, the boss's path moves up
            // instead of down, keeping the boss away until the warning.
            const bool carried = score() >= kWarningPercent && largeDone_ < kLargeShipsForWarning &&
                                 !warning_ && static_cast<int>(i) == table_.bossPath() - 1;
            for (loom::Vec2& q : paths_[i]) q.y += static_cast<float>(carried ? speed_ : -speed_);
        }
        if (speedingUp_ && speed_ < 4.8) speed_ += 0.01;

        // Progress.
        if (distance_ >= total_) {
            distance_ = total_;
        } else {
            distance_ += speed_;
            if (running_) {
                if (!baseSet_) {
                    baseSet_ = true;
                    // The scroll before the first enemy is taken off the length: 5800 with 400
                    // already scrolled leaves 5400, counted from 0.
                    total_ -= distance_;
                    distance_ = 0;
                    report_.length = total_;
                }
                if (score() == 92 && report_.rocketFrame < 0) report_.rocketFrame = frame_;
                if (score() >= kWarningPercent && report_.fullFrame < 0) report_.fullFrame = frame_;
            }
        }
        if (score() >= kWarningPercent && largeDone_ >= kLargeShipsForWarning && warningAt_ < 0) {
            // Zeroing the count also keeps the boss's path moving up during the delay; warningAt_
            // prevents a second warning.
            largeDone_ = 0;
            warningAt_ = frame_ + static_cast<int>((stage_.number == 3 ? 2.5 : 1.5) * kFps);
        }
        if (frame_ == warningAt_) {
            warning_ = true;
            speedingUp_ = true;
            report_.warningFrame = frame_;
        }
    }

    void noteBoss(const SimShip& s) {
        report_.bossMinY = std::min(report_.bossMinY, s.y);
        report_.bossMaxY = std::max(report_.bossMaxY, s.y);
        report_.bossMinX = std::min(report_.bossMinX, s.x);
        report_.bossMaxX = std::max(report_.bossMaxX, s.x);
    }

    const Stage& stage_;
    const StageRules& table_;
    double height_;
    double ry_ = 1;
    PacingReport report_;
    std::vector<SimShip> ships_;
    std::vector<std::vector<loom::Vec2>> paths_;  // as the game holds them: scrolled, y scaled
    int frame_ = 0;
    double mapY_ = 0;
    double speed_ = kScrollPerFrame;
    double total_ = 0;
    double distance_ = 0;
    bool running_ = false;
    bool baseSet_ = false;
    int held_ = -1;
    int group_ = 1;
    int largeDone_ = 0;
    int warningAt_ = -1;
    bool warning_ = false;
    bool speedingUp_ = false;
};

}  // namespace

PacingReport estimatePacing(const Stage& stage, double windowHeight) {
    Run run(stage, windowHeight);
    return run.run();
}

std::string describe(const Stage& stage, const PacingReport& r) {
    std::ostringstream out;
    // Keeps -1 for an event that never happened instead of showing it as a time.
    auto sec = [](int frame) { return frame < 0 ? -1.0 : frame / kFps; };
    char line[256];
    std::snprintf(line, sizeof line,
                  "stage %d, window height %.0f: length %.0f pt, first enemy %.1f s, 99 %% at "
                  "%.1f s (%.2f min), warning %.1f s, boss held %.1f s\n",
                  stage.number, r.windowHeight, r.length, sec(r.firstEnemyFrame), sec(r.fullFrame),
                  sec(r.fullFrame) / 60, sec(r.warningFrame), sec(r.bossHeldFrame));
    out << line;
    if (stage.number > 1) {
        std::snprintf(line, sizeof line, "  92 %% (rockets) at %.1f s\n", sec(r.rocketFrame));
        out << line;
    }
    for (const auto& t : r.triggers) {
        std::snprintf(line, sizeof line, "  group %d read at %.1f s, brought in by large ship %d\n",
                      t.group, sec(t.frame), t.ship);
        out << line;
    }
    // Without a hold the extremes still have their huge starting values, so the line is left out.
    if (r.bossHeldFrame >= 0) {
        std::snprintf(line, sizeof line, "  boss held at x %.0f..%.0f, y %.0f..%.0f\n", r.bossMinX,
                      r.bossMaxX, r.bossMinY, r.bossMaxY);
        out << line;
    }
    for (const std::string& p : r.problems) out << "  problem: " << p << "\n";
    return out.str();
}

}  // namespace stagegen

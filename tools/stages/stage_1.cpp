// Grassland: the gentle first stage. Single streams of drones, a few gunships, one
// carrier per wave and a boss that cycles sun bursts, single sweeps and missile lines.
#include "stage_layout.h"
#include "stage_shapes.h"

namespace stagegen {

using namespace shapes;

namespace {

// Duration of a pass whose points are `step` seconds apart.
double timed(const Points& p, double step) {
    return step * static_cast<double>(p.size() - 1);
}

}  // namespace

Stage buildStage1() {
    StageBuilder b(1, "grass");
    b.setGroupStart(2, 1440);  // 40 s
    b.setGroupStart(3, 2700);  // 75 s
    b.setGroupStart(4, 3960);  // 110 s
    b.setGroupStart(5, 5040);  // 140 s

    auto stream = [&](int path, int group, int count, int name, Points p, double step,
                      double delay) {
        b.path(path, group, timed(p, step), delay, count, p);
        b.shipsOnPath(group, path, count, name, 's');
    };

    // Group 1: 0–40 s. It flies from set-up, while the start screen is still up: the first
    // passes stay beside the middle column the ship flies in by.
    stream(1, 1, 4, 1, flank(40, 90), 1.4, 0.8);
    stream(15, 1, 4, 2, later(4, flank(280, 230)), 1.4, 0.8);
    stream(2, 1, 5, 3, parked(8, zigzag(30, 90)), 1.3, 0.7);
    stream(4, 1, 6, 1, parked(14, sweepFromLeft(470)), 1.3, 0.6);
    stream(9, 1, 5, 4, parked(21, arc(40)), 1.3, 0.7);
    b.scroller(1, 1, 'm', 90, 400);   // one-sided gunship, 11 s
    b.scroller(1, 3, 'm', 230, 880);  // 24 s
    b.scroller(1, 2, 's', 40, 1050, 0, 0.5);
    b.scroller(1, 2, 's', 280, 1080, 0, -0.5);
    b.scroller(1, 1, 'l', 160, 1440);  // carrier with a fan: brings group 2
    b.scroller(1, 5, 'l', 160, 6196);  // ring carrier: sets the stage length (99 % at 180 s)

    // Group 2: 40–75 s.
    stream(16, 2, 5, 5, dive(60, 200), 1.3, 0.6);
    stream(17, 2, 5, 6, later(4, dive(260, 120)), 1.3, 0.6);
    stream(13, 2, 4, 2, parked(9, mirror(sweepFromLeft(500))), 1.3, 0.8);
    stream(10, 2, 5, 7, parked(13, zigzag(250, 90)), 1.3, 0.6);
    {
        const Points p = parked(16, hover(80, 120, 400));
        b.path(14, 2, timed(p, 1.2), 2.5, 2, p);
        b.shipsOnPath(2, 14, 2, 2, 'm');  // V gunships
    }
    stream(6, 2, 6, 8, parked(22, loop(160, 330)), 1.1, 0.5);
    b.scroller(2, 4, 'm', 240, 1900);
    b.scroller(2, 3, 's', 30, 2250, 0, 0.6);
    b.scroller(2, 3, 's', 290, 2300, 0, -0.6);
    b.scroller(2, 2, 'l', 110, 2700);  // brings group 3

    // Group 3: 75–110 s.
    stream(11, 3, 6, 9, dive(260, 80), 1.3, 0.6);
    stream(3, 3, 6, 10, later(6, zigzag(70, 240)), 1.3, 0.55);
    {
        const Points p = parked(12, hover(230, 190, 380));
        b.path(5, 3, timed(p, 1.2), 3.0, 2, p);
        b.shipsOnPath(3, 5, 2, 5, 'm');
    }
    b.scroller(3, 6, 'm', 100, 3300);
    for (int i = 0; i < 4; ++i) b.scroller(3, 4, 's', 20 + 25.0 * i, 3500 + 30.0 * i, 0, 0.7);
    b.scroller(3, 3, 'l', 210, 3960);  // brings group 4

    // Group 4: 110–140 s.
    stream(18, 4, 6, 1, arc(40), 1.3, 0.6);
    stream(19, 4, 6, 3, later(6, arc(280)), 1.3, 0.6);
    {
        const Points p = parked(10, hover(160, 120, 420));
        b.path(8, 4, timed(p, 1.2), 0, 1, p);
        b.shipsOnPath(4, 8, 1, 7, 'm');
    }
    b.scroller(4, 1, 'm', 250, 4500);
    for (int i = 0; i < 4; ++i) b.scroller(4, 5, 's', 300 - 25.0 * i, 4650 + 30.0 * i, 0, -0.7);
    b.scroller(4, 12, 'l', 160, 5040);  // side-point sweeper: brings group 5

    // Group 5: 140 s to the boss.
    stream(7, 5, 8, 6, later(3, zigzag(80, 240)), 1.2, 0.5);
    b.scroller(5, 4, 'l', 100, 5620);
    b.scroller(5, 3, 'm', 250, 5450);
    b.scroller(5, 8, 'm', 60, 5900);
    b.scroller(5, 7, 's', 40, 5800, 0, 0.5);
    b.scroller(5, 7, 's', 280, 5830, 0, -0.5);
    // The boss loops 760 points above where the screen's top stands at 99 %.
    b.mapPath(12, 6, 0, bossLoop(160, 6480 + 760));
    b.shipsOnPath(5, 12, 1, 101, 'l', 4);
    return b.finish(400);
}

}  // namespace stagegen

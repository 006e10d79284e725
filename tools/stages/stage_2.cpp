// Desert: denser streams, V-firing gunships, a sun carrier and a 16-missile ring, rockets
// at 92 % and a boss that sweeps, bursts growing suns and fires drifting missile lines.
#include <algorithm>

#include "stage_layout.h"
#include "stage_shapes.h"

namespace stagegen {

using namespace shapes;

Stage buildStage2() {
    StageBuilder b(2, "desert");
    b.setGroupStart(2, 1300);  // 36 s
    b.setGroupStart(3, 2700);  // 75 s
    b.setGroupStart(4, 4100);  // 114 s
    b.setGroupStart(5, 5300);  // 147 s

    // A wave of `count` ships on `path`, entering `wait` seconds after its group is read.
    auto wave = [&](int path, int group, int count, int name, char type, Points shape, double step,
                    double delay, double wait, double drift = 0) {
        const Points p = after(wait, step, std::move(shape));
        b.path(path, group, step * static_cast<double>(p.size() - 1), delay, count, p);
        b.shipsOnPath(group, path, count, name, type, 0, drift);
    };

    // Group 1: 0–36 s; the early passes keep beside the middle column the ship flies in by.
    wave(1, 1, 6, 1, 's', flank(45, 95), 1.3, 0.5, 0);
    wave(15, 1, 6, 2, 's', flank(275, 225), 1.3, 0.5, 4);
    wave(2, 1, 6, 3, 's', zigzag(290, 230), 1.2, 0.5, 10);
    wave(3, 1, 2, 2, 'm', hover(90, 130, 390), 1.2, 2.0, 15);
    wave(11, 1, 7, 4, 's', sweepFromLeft(480), 1.2, 0.45, 22);
    b.scroller(1, 1, 'm', 230, 500);
    b.scroller(1, 5, 's', 30, 650, 0, 0.7);
    b.scroller(1, 5, 's', 290, 650, 0, -0.7);
    b.scroller(1, 3, 'm', 80, 1000);
    b.scroller(1, 6, 'l', 170, 1300);   // double fan: brings group 2
    b.scroller(1, 10, 'l', 160, 6736);  // double ring: sets the stage length (99 % at 195 s)

    // Group 2: 36–75 s.
    wave(4, 2, 6, 5, 's', arc(40), 1.2, 0.5, 1);
    wave(22, 2, 6, 6, 's', arc(280), 1.2, 0.5, 6);
    wave(5, 2, 2, 6, 'm', hover(240, 200, 400), 1.2, 2.5, 12);
    wave(12, 2, 7, 7, 's', mirror(sweepFromLeft(470)), 1.2, 0.45, 20);
    b.scroller(2, 4, 'm', 70, 1900);
    b.scroller(2, 8, 's', 40, 2100, 0, 0.8);
    b.scroller(2, 8, 's', 280, 2150, 0, -0.8);
    b.scroller(2, 8, 's', 40, 2200, 0, 0.8);
    // Sun carrier: brings group 3. The carriers drift out by a side at mid-height: one
    // sinking to the bottom walls in a ship down there with its suns.
    b.scroller(2, 13, 'l', 160, 2700, 0, 0.12);

    // Group 3: 75–114 s.
    wave(6, 3, 6, 9, 's', zigzag(260, 60), 1.2, 0.5, 1);
    // The sun carrier above is still in view: the dives that follow it give a breath first.
    wave(21, 3, 5, 10, 's', dive(80, 240), 1.2, 0.5, 7);
    wave(7, 3, 5, 1, 's', dive(240, 80), 1.2, 0.5, 11);
    wave(8, 3, 1, 7, 'm', hover(160, 110, 420), 1.2, 0, 13);
    wave(18, 3, 7, 2, 's', loop(160, 320), 1.0, 0.4, 18);
    wave(17, 3, 6, 3, 's', sweepFromLeft(500), 1.2, 0.45, 24);
    wave(13, 3, 6, 4, 's', mirror(sweepFromLeft(440)), 1.2, 0.45, 28);
    b.scroller(3, 5, 'm', 240, 3300);
    b.scroller(3, 7, 'l', 100, 4100, 0, -0.12);  // double fan: brings group 4

    // Group 4: 114–147 s.
    wave(24, 4, 6, 5, 's', zigzag(60, 220), 1.2, 0.45, 1);
    wave(9, 4, 2, 8, 'm', hover(90, 150, 380), 1.2, 2.5, 8);
    wave(14, 4, 7, 6, 's', arc(280), 1.1, 0.45, 16);
    b.scroller(4, 1, 'm', 250, 4500);
    b.scroller(4, 9, 's', 30, 4700, 0, 0.9);
    b.scroller(4, 9, 's', 290, 4700, 0, -0.9);
    b.scroller(4, 14, 'l', 160, 5300, 0, 0.12);  // 16-missile ring: brings group 5

    // Group 5: 147 s to the boss, a wave every two to three seconds.
    struct Late {
        int path, count, name;
        char type;
        Points shape;
        double wait;
    };
    const Late late[] = {
        {19, 6, 1, 's', dive(70, 240), 1},
        {10, 6, 2, 's', dive(250, 80), 4},
        {37, 1, 9, 'm', hover(80, 120, 410), 7},
        {32, 6, 3, 's', zigzag(60, 250), 10},
        {33, 6, 4, 's', sweepFromLeft(480), 13},
        {38, 1, 3, 'm', hover(240, 200, 410), 16},
        {39, 6, 5, 's', arc(40), 19},
        {34, 6, 6, 's', arc(280), 22},
        {35, 7, 7, 's', loop(160, 330), 25},
        {36, 6, 8, 's', dive(60, 160), 27},
        {31, 6, 9, 's', dive(260, 160), 29},
        {25, 6, 10, 's', zigzag(250, 70), 31},
        {26, 1, 10, 'm', hover(160, 200, 430), 33},
        {27, 6, 1, 's', mirror(sweepFromLeft(470)), 35},
        {30, 6, 2, 's', sweepFromLeft(450), 37},
        {28, 6, 3, 's', dive(80, 240), 39},
        {29, 6, 4, 's', dive(240, 80), 41},
        {20, 7, 5, 's', zigzag(70, 250), 43},
    };
    // From 92 % the rocket launchers fire aimed rockets from above: the waves that meet
    // them come in pairs, so the barrage leaves a way through.
    constexpr double kRocketWait = 29;
    for (const Late& w : late) {
        const int count = w.wait >= kRocketWait ? std::min(w.count, 2) : w.count;
        wave(w.path, 5, count, w.name, w.type, w.shape, 1.2, w.type == 'm' ? 0 : 0.45, w.wait);
    }
    // The carriers scroll out below before the barrage starts: one sinking through it would
    // corner the ship between its fans and the rockets.
    b.scroller(5, 8, 'l', 220, 5800, 0, 0.12);
    b.scroller(5, 11, 'l', 100, 5650, 0, -0.12);  // triple fan
    b.scroller(5, 2, 'm', 60, 6000);
    // No group starts path 23: a spare path that flies nothing, kept so the numbering
    // stays whole.
    b.mapPath(23, 6, 0, {{160, 7500}, {160, 7300}});
    b.mapPath(16, 7, 0, bossLoop(160, 7020 + 760));
    b.shipsOnPath(5, 16, 1, 102, 'l', 5);
    return b.finish(400);
}

}  // namespace stagegen

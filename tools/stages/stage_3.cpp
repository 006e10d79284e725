// Snowy mountain: the hardest stage. Crossing streams, drifting gunship pairs, a circle
// sweeper, sun and growing-sun carriers, rockets at 92 % and a boss with double sweeps,
// growing suns and the shaking grid.
#include "stage_layout.h"
#include "stage_shapes.h"

namespace stagegen {

using namespace shapes;

Stage buildStage3() {
    StageBuilder b(3, "snow");
    b.setGroupStart(2, 1200);  // 33 s
    b.setGroupStart(3, 2600);  // 72 s
    b.setGroupStart(4, 4000);  // 111 s
    b.setGroupStart(5, 5400);  // 150 s

    auto wave = [&](int path, int group, int count, int name, char type, Points shape, double step,
                    double delay, double wait, double drift = 0) {
        const Points p = after(wait, step, std::move(shape));
        b.path(path, group, step * static_cast<double>(p.size() - 1), delay, count, p);
        b.shipsOnPath(group, path, count, name, type, 0, drift);
    };

    // Group 1: 0–33 s, streams crossing from both sides.
    // The early passes keep beside the middle column the ship flies in by.
    wave(1, 1, 5, 1, 's', flank(45, 95), 1.2, 0.5, 0);
    wave(2, 1, 5, 2, 's', flank(275, 225), 1.2, 0.5, 3.5);
    wave(32, 1, 5, 3, 's', mirror(sideSweep(480)), 1.1, 0.5, 6);
    wave(3, 1, 5, 3, 's', flank(30, 90), 1.1, 0.5, 9);
    wave(33, 1, 5, 4, 's', sideSweep(490), 1.1, 0.5, 12);
    wave(6, 1, 7, 5, 's', mirror(sweepFromLeft(460)), 1.1, 0.4, 15);
    wave(26, 1, 2, 7, 'm', hover(230, 190, 420), 1.2, 2.0, 18);
    wave(30, 1, 7, 6, 's', arc(40), 1.1, 0.4, 22);
    wave(34, 1, 7, 7, 's', arc(280), 1.1, 0.4, 25);
    b.scroller(1, 8, 's', 30, 450, 0, 0.8);
    b.scroller(1, 8, 's', 290, 450, 0, -0.8);
    b.scroller(1, 4, 'm', 160, 700);
    b.scroller(1, 9, 'l', 120, 1200);  // double fan: brings group 2
    // Growing sun: sets the stage length (99 % at 210 s), then drifts out before the boss.
    b.scroller(1, 15, 'l', 160, 7276, 0, 0.12);

    // Group 2: 33–72 s, twelve waves.
    wave(5, 2, 6, 8, 's', zigzag(250, 60), 1.1, 0.4, 1);
    wave(4, 2, 6, 9, 's', dive(80, 250), 1.1, 0.4, 3);
    wave(7, 2, 1, 8, 'm', hover(80, 60, 430), 1.2, 0, 5, 0.15);
    wave(8, 2, 1, 8, 'm', hover(240, 260, 430), 1.2, 0, 5, -0.15);
    wave(9, 2, 7, 10, 's', loop(160, 330), 1.0, 0.35, 8);
    wave(10, 2, 6, 1, 's', sweepFromLeft(500), 1.1, 0.4, 11);
    wave(11, 2, 6, 2, 's', mirror(sweepFromLeft(500)), 1.1, 0.4, 11);
    wave(13, 2, 2, 5, 'm', hover(160, 120, 390), 1.2, 2.0, 16);
    wave(12, 2, 7, 3, 's', arc(40), 1.1, 0.4, 20);
    wave(14, 2, 7, 4, 's', arc(280), 1.1, 0.4, 23);
    wave(15, 2, 7, 5, 's', zigzag(60, 260), 1.0, 0.35, 26);
    // The V-beam gunships that bring group 2's end hover in the middle, so their beams
    // part to both sides: hovering at the right, their down-left beams swept the lower left
    // and closed it against the bottom edge.
    wave(27, 2, 2, 9, 'm', hover(160, 190, 410), 1.2, 2.0, 29);
    b.scroller(2, 6, 's', 40, 2200, 0, 0.9);
    b.scroller(2, 6, 's', 280, 2230, 0, -0.9);
    // Circle sweeper: brings group 3. Like the other carriers it drifts out by a side at
    // mid-height: sinking to the bottom, its rings would close every gap down there.
    b.scroller(2, 12, 'l', 200, 2600, 0, 0.12);

    // Group 3: 72–111 s.
    wave(17, 3, 7, 6, 's', dive(50, 200), 1.1, 0.4, 1);
    wave(16, 3, 7, 7, 's', dive(270, 120), 1.1, 0.4, 4);
    wave(28, 3, 2, 10, 'm', hover(90, 60, 420), 1.2, 2.0, 9, 0.1);
    wave(35, 3, 7, 8, 's', zigzag(60, 250), 1.0, 0.35, 14);
    wave(36, 3, 7, 9, 's', sweepFromLeft(470), 1.0, 0.35, 19);
    wave(37, 3, 7, 10, 's', mirror(sweepFromLeft(470)), 1.0, 0.35, 24);
    b.scroller(3, 1, 'm', 240, 3200);
    b.scroller(3, 3, 'm', 80, 3500);
    b.scroller(3, 13, 'l', 160, 4000, 0, 0.12);  // sun carrier: brings group 4

    // Group 4: 111–150 s.
    wave(18, 4, 7, 1, 's', arc(40), 1.0, 0.35, 1);
    wave(19, 4, 7, 2, 's', arc(280), 1.0, 0.35, 5);
    wave(20, 4, 2, 6, 'm', hover(240, 200, 400), 1.2, 2.0, 10);
    wave(29, 4, 8, 3, 's', loop(160, 320), 1.0, 0.35, 16);
    wave(38, 4, 7, 4, 's', zigzag(250, 60), 1.0, 0.35, 23);
    b.scroller(4, 2, 'm', 70, 4700);
    b.scroller(4, 7, 's', 30, 4900, 0, 1.0);
    b.scroller(4, 7, 's', 290, 4900, 0, -1.0);
    b.scroller(4, 11, 'l', 110, 5400, 0, -0.12);  // triple fan: brings group 5

    // Group 5: 150 s to the boss.
    wave(21, 5, 7, 5, 's', dive(60, 240), 1.0, 0.35, 1);
    wave(22, 5, 7, 6, 's', dive(260, 80), 1.0, 0.35, 6);
    wave(23, 5, 2, 4, 'm', hover(100, 140, 420), 1.2, 2.0, 12);
    wave(24, 5, 8, 9, 's', zigzag(60, 250), 1.0, 0.3, 20);
    wave(25, 5, 8, 10, 's', sweepFromLeft(480), 1.0, 0.3, 28);
    b.scroller(5, 14, 'l', 200, 5850, 0, 0.12);  // 16-missile ring
    b.scroller(5, 8, 'l', 110, 6400, 0, -0.12);
    b.scroller(5, 5, 'm', 250, 6200);
    b.scroller(5, 10, 'm', 70, 6800);
    b.mapPath(31, 6, 0, bossLoop(160, 7560 + 760));
    b.shipsOnPath(5, 31, 1, 103, 'l');
    return b.finish(400);
}

}  // namespace stagegen

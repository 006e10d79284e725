#pragma once

#include "frame_stats.h"

// F3: the frame stats in a corner of whatever screen runs, over everything else.
class FrameStatsView {
public:
    void toggle();
    bool shown() const { return shown_; }
    // Before the frame is drawn: the label on the running scene, its text renewed twice a
    // second (a text changed every frame could not be read).
    void beforeDraw();
    // After the frame was shown, with the time since the one before.
    void frameShown(double seconds);

private:
    FrameStats stats_;
    bool shown_ = false;
    double sinceText_ = 0;
    bool textDue_ = true;
};

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How the window runs, over the frames of the last two seconds or so: frames per second and
// the 99th-percentile time between two shown frames, which shows a stutter the average hides.
class FrameStats {
public:
    static constexpr size_t kFramesKept = 120;

    // The time since the frame before was shown.
    void frameShown(double seconds);
    // Zero until a frame was timed.
    double framesPerSecond() const;
    double slowestPercentileMs(double percentile = 99.0) const;
    // "60 fps  99%: 17.1 ms", what F3 shows.
    std::string text() const;

private:
    std::vector<double> intervals_;  // a ring of the last kFramesKept
    size_t next_ = 0;
};

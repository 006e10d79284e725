#pragma once

#include "base/geometry.h"

namespace loom {
class BarGauge;
class Node;
class TextLabel;
}  // namespace loom

// How much of the stage has been flown: the distance scrolled since the first ship came
// on screen, against the stage's length, shown at the top left as a bar and a percentage.
class DistanceGauge {
public:
    struct Tags {
        int frame;
        int bar;
        int label;
    };
    // Adds the frame, the bar and the label to `layer`, each at z-order and tag of its own.
    // Without their pictures or font the percentage is still kept.
    void create(loom::Node& layer, loom::Size winSize, Tags tags);

    // The stage's length, set from the ship that ends it; what scrolls before the first
    // ship comes on screen is taken off it later.
    void setTotalDistance(float length) { totalDistance = length; }
    float getTotalDistance() const { return totalDistance; }
    // One frame's scroll by `speed`; the gauge moves once `shipsOnScreen` has held. True when
    // it moved (to at most 99: only the boss's end shows 100).
    bool advance(float speed, bool shipsOnScreen);

    // Sets the bar and the label (0 to 100).
    void setPercentage(float percent);
    // The percentage, truncated.
    int getScore() const { return static_cast<int>(percentage); }

private:
    float totalDistance = 0;
    float distance = 0;
    bool isBaseSet = false;            // the distance counts from the first ship on screen
    loom::BarGauge* bar = nullptr;     // child of the layer
    loom::TextLabel* label = nullptr;  // child of the layer, missing without fonts
    float percentage = 0;              // kept without the picture too
    int shownPercent = 0;              // what the label shows
};

#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"

namespace loom {
class Node;
}

// One run the way a player makes it, from the title and back: the title's start
// button, the stage's area in stage select, the loading overlay's play button, the
// stage itself (flown by the autopilot, which the caller steps), the result screen's
// title button. Every tap goes through the touch dispatcher at the button's centre.
class RoundTrip {
public:
    enum class State { Running, Done, Stuck };

    // The title screen must be showing when the trip starts.
    explicit RoundTrip(int stage);

    // Call before each tick: taps the next button once its screen is ready.
    State step();
    // What the trip was waiting for when it got stuck.
    const std::string& stuckReason() const { return stuckReason_; }

private:
    enum class Leg { Title, Select, Loading, Play, Result, BackToTitle };

    void enter(Leg leg);
    // Taps the node's centre; false when there is no such node yet.
    bool tapOn(const loom::Node* node);
    State stuck(const char* waitingFor);

    int stage_;
    Leg leg_ = Leg::Title;
    uint64_t ticksInLeg_ = 0;
    std::string stuckReason_;
};

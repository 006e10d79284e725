#pragma once

#include <SDL.h>

#include <optional>

// The game's fixed 1/60 s ticks that real time says are due, from SDL's performance counter.
// A slow frame runs at most kMaxTicksPerFrame; the rest of the backlog is dropped, so the game
// slows down instead of leaping ahead. Time starts at the first call, not while loading.
class RealTimeTicks {
public:
    static constexpr int kMaxTicksPerFrame = 4;

    RealTimeTicks();
    // The ticks due now.
    int due();
    // The time left until the next tick is due, in seconds, or a negative one when it is late.
    double untilNext() const;

private:
    double frequency_;
    std::optional<Uint64> last_;
    double due_ = 0;
};

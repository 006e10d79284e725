/*
 * Turns elapsed performance-counter time into whole fixed ticks and carries the unspent remainder
 * in due_ from one call to the next.
 */
#include "real_time_ticks.h"

#include <algorithm>

#include "core/controller.h"

RealTimeTicks::RealTimeTicks() : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

int RealTimeTicks::due() {
    const Uint64 now = SDL_GetPerformanceCounter();
    due_ += static_cast<double>(now - last_.value_or(now)) / frequency_;
    last_ = now;
    int ticks = 0;
    while (due_ >= loom::Controller::kTickSeconds && ticks < kMaxTicksPerFrame) {
        due_ -= loom::Controller::kTickSeconds;
        ++ticks;
    }
    // Hitting the cap keeps at most one tick of backlog: with 10 due, 4 run and 1 stays, not 6.
    if (ticks == kMaxTicksPerFrame) due_ = std::min(due_, loom::Controller::kTickSeconds);
    return ticks;
}

double RealTimeTicks::untilNext() const {
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - last_.value_or(0)) / frequency_;
    return loom::Controller::kTickSeconds - due_ - spent;
}

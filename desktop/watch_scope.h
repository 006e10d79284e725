#pragma once

#include <memory>

#include "base/geometry.h"

namespace loom {
class Store;
}

// What a recorded run watched in the middle of a session (RANKING's WATCH, the title's demo)
// sets aside for as long as it plays, and gives back: the saves (a store in memory stands
// in, so nothing the run does is kept), the host (none: a watched run calls no host method)
// and the frame size (the run plays in the frame it was recorded in, or it would go another
// way). The window keeps its viewport, so a run of another shape is drawn slightly squeezed.
class WatchScope {
public:
    WatchScope(loom::Size frame, bool logHostCalls);
    ~WatchScope();
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;

private:
    loom::Size frame_;  // the session's own
    std::unique_ptr<loom::Store> saves_;
    bool logHostCalls_;
};

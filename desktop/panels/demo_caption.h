#pragma once

#include <cstdint>

// The DEMO caption over a demo's run, blinking with the session's ticks: call every tick
// while the demo plays (a new scene gets it too).
void showDemoCaption(uint64_t tick);

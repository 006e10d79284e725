#pragma once

#include "core/geometry.h"

// Flies the ship for demos and headless runs. Call step() before each tick: when the
// running scene is a GameScene it lifts a finger once to start, then holds one down
// (so the ship fires), keeps the ship under the lowest live enemy on screen and slips
// away from enemy bullets close to it, by moving the finger (steering is relative).
class AutoPilot {
public:
    void step();

private:
    const void* scene = nullptr;  // identity of the scene being flown, never dereferenced
    bool started = false;
    bool holding = false;
    loom::Vec2 finger;
};

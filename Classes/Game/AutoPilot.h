#pragma once

#include <unordered_map>
#include <vector>

#include "base/geometry.h"

class GameLayer;

// Flies the ship for demos and headless runs. Call step() before each tick: when the
// running scene is a GameScene it lifts a finger once to start, then holds one down
// (so the ship fires), keeps the ship under the lowest live enemy on screen and slips
// away from enemy bullets close to it, by moving the finger (steering is relative).
class AutoPilot {
public:
    void step();

private:
    // Something that can hit the ship: where it is, how it moves per frame, its half size.
    struct Threat {
        loom::Vec2 position;
        loom::Vec2 velocity;
        loom::Vec2 half;
        bool body;  // an enemy ship (tested against the ship's body box)
    };
    void collectThreats(GameLayer& layer);
    loom::Vec2 chooseMove(GameLayer& layer);

    const void* scene = nullptr;  // identity of the scene being flown, never dereferenced
    bool started = false;
    bool holding = false;
    loom::Vec2 finger;
    std::vector<Threat> threats;
    std::vector<const Threat*> nearPath;  // the threats that may come close to one move's path
    std::unordered_map<const void*, loom::Vec2> lastSeen;  // positions one frame ago
};

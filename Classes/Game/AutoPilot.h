#pragma once

#include <array>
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
        loom::Vec2 growth;  // of the half size, per frame
        bool body;          // an enemy ship (tested against the ship's body box)
    };
    static constexpr int kHorizon = 30;                 // frames looked ahead
    using Path = std::array<loom::Vec2, kHorizon + 1>;  // the ship now and in each frame ahead

    void collectThreats(GameLayer& layer);
    loom::Vec2 chooseMove(GameLayer& layer);
    // What flying `path` risks: hits and near misses, sooner ones weighing more, and the
    // distance from the goal.
    float pathCost(const Path& path);

    const void* scene = nullptr;  // identity of the scene being flown, never dereferenced
    bool started = false;
    bool holding = false;
    loom::Vec2 finger;
    std::vector<Threat> threats;
    std::vector<const Threat*> nearPath;  // the threats that may come close to one path
    // Of the move being chosen: where the ship should be, and its boxes (centre offset and
    // half sizes: bullets meet the narrow hit box, ships the body).
    loom::Vec2 goal;
    loom::Vec2 hitOffset;
    loom::Vec2 hitHalf;
    loom::Vec2 bodyHalf;
    // What was seen of a threat: its centre a frame ago, the largest half size it has shown
    // and how fast that grows.
    struct Sighting {
        loom::Vec2 centre;
        loom::Vec2 half;
        loom::Vec2 growth;
    };
    std::unordered_map<const void*, Sighting> lastSeen;
};

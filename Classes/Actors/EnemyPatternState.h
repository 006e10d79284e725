#pragma once

// What an enemy's firing patterns keep from one frame to the next.

// A pattern's gate: `timer` runs while the pattern is called, and a volley is due once it
// passes `delay`.
struct Gate {
    float timer = 0;
    float delay = 0;
};

// Volleys of the main gun points: small, medium and large ships, the boss's lines and the
// rocket launchers.
struct FireState {
    Gate gate;
    int burstCount = 0;
    bool mediumSide = false;  // the side the one-sided medium ships fire to
};

// The boss's sun rings.
struct SunState {
    Gate gate;
    int burstCount = 0;
};

// The boss's circle sweeps.
struct CircleState {
    Gate gate;
    int index = 0;
    bool withMissle = false;
};

// The boss's grid phases.
struct GridState {
    Gate gate;
    int volleyCount = 0;
    bool withMissle = false;
};

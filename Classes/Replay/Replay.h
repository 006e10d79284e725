#pragma once

#include <cstdint>
#include <vector>

// One recorded run of a stage: enough to play it again tick for tick.
// Touch locations are whole multiples of 1/64 point (the controller snaps them),
// so they are stored exactly.
struct ReplayEvent {
    enum Kind : uint8_t { Began, Moved, Ended, Cancelled, Background, Foreground };

    uint32_t tick = 0;  // ticks since the run's scene entered
    Kind kind = Began;
    int32_t x64 = 0;  // location × 64, design points
    int32_t y64 = 0;
    uint8_t finger = 0;  // which finger: 0 unless others were down when it came down

    bool operator==(const ReplayEvent&) const = default;
};

// A fingerprint of the game state after a tick (see GameDigest).
struct ReplayDigest {
    uint32_t tick = 0;
    uint64_t hash = 0;

    bool operator==(const ReplayDigest&) const = default;
};

struct Replay {
    static constexpr uint32_t kDigestInterval = 300;

    uint8_t stage = 1;
    uint64_t seed = 0;
    uint16_t frameWidth = 640;
    uint16_t frameHeight = 1136;
    uint32_t ticks = 0;  // length of the recording
    bool cleared = false;
    bool invincible = false;  // recorded with enemy harm switched off (demos, tests)
    int64_t score = 0;
    std::vector<ReplayEvent> events;
    std::vector<ReplayDigest> digests;

    bool operator==(const Replay&) const = default;
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Replay.h"
#include "base/result.h"

namespace loom {
class Application;
}

// Plays a recorded run again: the same stage, frame and seed, the same touches
// on the same ticks, and checks the digests on the way.
//
// The loop calls beginTick() (delivers the tick's input), Controller::tick(),
// then endTick(), until done().
class ReplayPlayer {
public:
    // `app` receives the recorded background/foreground events (may be null).
    ReplayPlayer(Replay replay, loom::Application* app);

    // Builds the game scene for the recorded stage and makes it the running scene.
    // The caller has set the controller's frame size to the recorded one.
    loom::Result<void> start();
    void beginTick();
    void endTick();
    bool done() const { return tick_ >= replay_.ticks; }

    // The tick of the first digest that did not match, if any.
    std::optional<uint32_t> firstMismatch() const { return mismatch_; }
    uint32_t digestsChecked() const { return checked_; }
    const Replay& replay() const { return replay_; }

private:
    Replay replay_;
    loom::Application* app_;
    size_t nextEvent_ = 0;
    size_t nextDigest_ = 0;
    uint32_t tick_ = 0;
    uint32_t checked_ = 0;
    std::optional<uint32_t> mismatch_;
};

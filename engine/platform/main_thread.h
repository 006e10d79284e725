#pragma once

#include <functional>

namespace loom {

// The engine runs on one thread. Work that arrives on another (a host callback,
// say) is posted here and runs on the engine thread at the start of the next tick.

// Makes the calling thread the engine thread (start-up does this; the drain too).
void markEngineThread();
bool isEngineThread();
// Runs `work` now when called on the engine thread, otherwise queues it.
void runOnEngineThread(std::function<void()> work);
// Runs every queued piece of work, in the order posted. Called by Controller::tick.
void drainEngineThreadWork();

}  // namespace loom

#pragma once

#include <cstddef>
#include <functional>

namespace loom {

// The engine runs on one thread. Work that arrives on another (a host callback,
// say) is posted here and runs on the engine thread at the start of the next tick.

// Makes the calling thread the engine thread (start-up does this).
void markEngineThread();
bool isEngineThread();

// Whether later work makes a piece of queued work needless (a finger's move, which
// the next move overtakes), so it may be dropped when the queue is full.
enum class Overtaken { Never, ByLaterWork };

// At most this many pieces of work wait for the engine thread. A host that stops
// ticking while its other threads go on posting must not grow the queue without end.
inline constexpr size_t kMaxQueuedWork = 4096;

// Runs `work` now when called on the engine thread, otherwise queues it. When the
// queue is full the oldest overtaken piece goes (the oldest of all when none is),
// with one warning until the queue has been drained.
void runOnEngineThread(std::function<void()> work, Overtaken overtaken = Overtaken::Never);
// Runs every queued piece of work, in the order posted. Called by Controller::tick
// on the engine thread.
void drainEngineThreadWork();

}  // namespace loom

/*
 * Hands work from other threads to the engine thread through one locked queue. runOnEngineThread
 * calls the work directly when it is already on the engine thread and queues it otherwise;
 * drainEngineThreadWork takes the whole queue and runs it in order. markEngineThread sets which
 * thread the others compare against.
 */
#include "platform/main_thread.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/log.h"

namespace loom {
namespace {

// Until start-up says otherwise, the thread that loaded the program.
std::atomic<std::thread::id> gEngineThread{std::this_thread::get_id()};

struct Posted {
    std::function<void()> work;
    Overtaken overtaken;
};

struct Queue {
    std::mutex mutex;
    std::deque<Posted> posted;
    bool warnedFull = false;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

// Called with the queue locked and full.
void dropOldest(Queue& q) {
    auto oldest = std::find_if(q.posted.begin(), q.posted.end(), [](const Posted& p) {
        return p.overtaken == Overtaken::ByLaterWork;
    });
    // The queue is full here, so begin() is a real element and the erase is valid.
    if (oldest == q.posted.end()) oldest = q.posted.begin();
    q.posted.erase(oldest);
    if (q.warnedFull) return;
    q.warnedFull = true;
    logLine(LogLevel::Warn, "main_thread",
            "%zu calls from other threads wait for the engine thread, which has not ticked; "
            "dropping the oldest finger moves",
            kMaxQueuedWork);
}

}  // namespace

void markEngineThread() {
    gEngineThread.store(std::this_thread::get_id());
}

bool isEngineThread() {
    return gEngineThread.load() == std::this_thread::get_id();
}

void runOnEngineThread(std::function<void()> work, Overtaken overtaken) {
    // Direct calls bypass the queue, so they run ahead of work other threads posted earlier.
    if (isEngineThread()) {
        work();
        return;
    }
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    if (q.posted.size() >= kMaxQueuedWork) dropOldest(q);
    q.posted.push_back({std::move(work), overtaken});
}

void drainEngineThreadWork() {
    std::deque<Posted> batch;
    {
        Queue& q = queue();
        std::lock_guard lock(q.mutex);
        // Swapping the queue out lets the work run without the lock, so other threads can go on
        // posting meanwhile.
        batch.swap(q.posted);
        q.warnedFull = false;
    }
    // Work posted while this batch runs waits for the next tick.
    for (Posted& posted : batch) posted.work();
}

}  // namespace loom

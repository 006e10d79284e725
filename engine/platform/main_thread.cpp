#include "platform/main_thread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace loom {
namespace {

// Until start-up says otherwise, the thread that loaded the program.
std::atomic<std::thread::id> gEngineThread{std::this_thread::get_id()};

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

}  // namespace

void markEngineThread() {
    gEngineThread.store(std::this_thread::get_id());
}

bool isEngineThread() {
    return gEngineThread.load() == std::this_thread::get_id();
}

void runOnEngineThread(std::function<void()> work) {
    if (isEngineThread()) {
        work();
        return;
    }
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

void drainEngineThreadWork() {
    markEngineThread();
    std::vector<std::function<void()>> batch;
    {
        Queue& q = queue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.work);
    }
    // Work posted while this batch runs waits for the next tick.
    for (auto& work : batch) work();
}

}  // namespace loom

/*
 * Checks that a native call arrives on the engine thread, with one atomic flag to limit the
 * warnings.
 */
#include "engine_thread.h"

#include <atomic>

#include "platform/log.h"
#include "platform/main_thread.h"

namespace {

std::atomic<bool> gWarnedOffThread{false};

}  // namespace

bool onEngineThread(const char* call) {
    if (loom::isEngineThread()) {
        gWarnedOffThread.store(false);
        return true;
    }
    // exchange() returns the earlier value, so when several threads are refused at once only one
    // of them logs.
    if (!gWarnedOffThread.exchange(true)) {
        loom::logLine(loom::LogLevel::Warn, "main",
                      "%s: called on a thread other than the one that called nativeInit; "
                      "refused (the engine runs on one thread)",
                      call);
    }
    return false;
}

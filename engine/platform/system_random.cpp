#include "platform/system_random.h"

#include <unistd.h>

#include <chrono>

namespace loom {

uint32_t systemRandom() {
    uint32_t value = 0;
    // getentropy cannot fail for a few bytes on any kernel or browser the game runs on;
    // should it, the clock still gives a seed that differs from run to run.
    if (getentropy(&value, sizeof value) != 0) {
        value = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return value;
}

}  // namespace loom

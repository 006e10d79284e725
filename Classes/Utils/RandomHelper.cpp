#include "Utils/RandomHelper.h"

#include <cstdio>
#include <cstdlib>

#include "platform/system_random.h"

namespace {

// PCG32 (permuted congruential generator, XSH RR output): small, fast and fully
// determined by its 64-bit state, which is what replays need.
struct Pcg32 {
    static constexpr uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr uint64_t kIncrement = 1442695040888963407ull;
    uint64_t state = 0;

    void seed(uint64_t value) {
        state = 0;
        next();
        state += value;
        next();
    }
    uint32_t next() {
        const uint64_t old = state;
        state = old * kMultiplier + kIncrement;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
    }
};

Pcg32 gSeeded;
bool gUseSeeded = false;

uint32_t draw() {
    return gUseSeeded ? gSeeded.next() : loom::systemRandom();
}

}  // namespace

int RandomHelper::getRandInt(int min, int max) {
    // Always on, also in release builds: a caller with max <= min is a bug to stop at.
    if (!(max > min)) {
        std::fprintf(stderr,
                     "Classes/Utils/RandomHelper.cpp:%d: %s: Assertion `max > min' failed.\n",
                     __LINE__, __PRETTY_FUNCTION__);
        std::abort();
    }
    // In 64 bits, so that even the full int range (2^32 values) cannot overflow.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min + 1);
    return static_cast<int>(min + static_cast<int64_t>(draw() % span));
}

int RandomHelper::getRandPercent() {
    return getRandInt(0, 99);
}

void RandomHelper::seed(uint64_t value) {
    gSeeded.seed(value);
    gUseSeeded = true;
}

void RandomHelper::useSystem() {
    gUseSeeded = false;
}

bool RandomHelper::isSeeded() {
    return gUseSeeded;
}

uint64_t RandomHelper::state() {
    return gUseSeeded ? gSeeded.state : 0;
}

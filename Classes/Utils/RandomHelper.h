#pragma once

#include <cstdint>

// The game's one source of randomness. By default the system's random source;
// a seeded deterministic generator can be installed for --seed, tests and replays.
class RandomHelper {
public:
    // Uniform in [min, max], both ends included. Asserts "max > min".
    static int getRandInt(int min, int max);
    // Uniform in 0..99, from the same generator, for percentage chances.
    static int getRandPercent();

    // Installs a deterministic generator seeded with `seed` (same seed, same draws).
    static void seed(uint64_t seed);
    // Goes back to the system generator.
    static void useSystem();
    // Whether the seeded generator is installed.
    static bool isSeeded();
    // The seeded generator's state (for replay digests); 0 with the system generator.
    static uint64_t state();
};

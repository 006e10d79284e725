#pragma once

#include <cstdint>

namespace loom {

// 32 unpredictable bits from the operating system's random source (the browser's
// crypto source in a page). For seeds, not for a stream of game draws.
uint32_t systemRandom();

}  // namespace loom

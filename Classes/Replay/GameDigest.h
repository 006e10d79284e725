#pragma once

#include <cstdint>

// A fingerprint of the running play state: the ship's position, the live enemy
// and bullet counts, the score and the random source's state. Two runs that
// agree on it every few seconds are, for all a player can see, the same run.
namespace GameDigest {

uint64_t ofRunningScene(uint32_t tick);

}  // namespace GameDigest

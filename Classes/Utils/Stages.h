#pragma once

#include <cstdint>

// The game's stages are numbered 1 to kStageCount.
inline constexpr int kStageCount = 3;
// A score of this many per cent (the boss destroyed) clears a stage.
inline constexpr int64_t kClearScore = 100;

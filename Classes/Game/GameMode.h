#pragma once

// The run's mode; each keeps its own best-score table. Every start uses normal.
enum GameMode : int {
    GameModeNormal = 0,
    GameModePremium = 1,
};

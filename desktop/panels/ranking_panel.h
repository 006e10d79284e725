#pragma once

#include <functional>
#include <string>

// RANKING: the best of each stage with its clear mark, and WATCH for each stage whose best
// run is kept in the save folder's replays (none without a save folder).
void openRankingPanel(const std::string& saveFolder, std::function<void(int stage)> watch);

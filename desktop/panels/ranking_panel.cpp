/*
 * Makes a row for each stage from its best score, adds WATCH where the file of the best run
 * exists, and opens the panel with the sheet its clear marks come from.
 */
#include "panels/ranking_panel.h"

#include <filesystem>
#include <vector>

#include "Game/GameScene.h"
#include "Replay/ReplayLibrary.h"
#include "Screens/SelectScene.h"
#include "Utils/Stages.h"
#include "panels/panel.h"

namespace {

constexpr const char* kClearMark = "main_select_clear.png";

}  // namespace

void openRankingPanel(const std::string& saveFolder, std::function<void(int stage)> watch) {
    std::vector<Panel::Row> rows;
    const ReplayLibrary library(saveFolder);
    bool anyToWatch = false;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const int64_t best = GameScene::getBestPoint(GameModeNormal, stage);
        Panel::Row row;
        row.text = "Stage " + std::to_string(stage) + "   " + std::to_string(best) + "%";
        if (best >= kClearScore) row.mark = kClearMark;
        // Picks the overload that does not throw: a path that cannot be examined counts as no run
        // to watch.
        std::error_code error;
        if (!saveFolder.empty() &&
            std::filesystem::is_regular_file(library.bestPath(stage), error)) {
            row.button = "WATCH";
            // Captured by value, because the button can be pressed long after this function has
            // returned.
            row.pressed = [watch, stage] { watch(stage); };
            anyToWatch = true;
        }
        rows.push_back(std::move(row));
    }
    if (!anyToWatch)
        rows.push_back({"Your best run of each stage is kept here to watch.", "", "", {}});
    Panel::open("RANKING", std::move(rows), SelectScene::kSheet);
}

/*
 * Writes one tileset per stage from that stage's painters, stopping at the first error, and names
 * the file a stage's map refers to.
 */
#include "landmark_tiles.h"

#include <vector>

#include "Utils/Stages.h"
#include "landmark_painters.h"

namespace stagegen {

std::string landmarkTileset(int stage) {
    return "landmarks_" + std::to_string(stage) + ".tsx";
}

std::string writeLandmarkTilesets(const std::string& dir) {
    constexpr int kColumns = 4;
    const std::vector<TilePainter> stages[] = {grasslandLandmarks(), desertLandmarks(),
                                               mountainLandmarks()};
    // Stages count from 1 but the lists from 0, so kStageCount must not exceed the number of lists
    // above.
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const std::vector<TilePainter>& own = stages[stage - 1];
        // Maps pick a tile by its enum value modulo kLandmarksPerStage: kPalm is 10, so index 2,
        // the third desert painter. Only the count is checked here, not the order.
        if (static_cast<int>(own.size()) != kLandmarksPerStage)
            return "landmarks_" + std::to_string(stage) + ": " + std::to_string(own.size()) +
                   " painters for " + std::to_string(kLandmarksPerStage) + " tiles";
        const std::string name = "landmarks_" + std::to_string(stage);
        if (std::string err = writeTileset(dir, name, kLandmarkTilePixels, kColumns, own);
            !err.empty())
            return err;
    }
    return {};
}

}  // namespace stagegen

/*
 * Stores a finished run as its stage's last replay, then compares it with the best file on disk to
 * decide whether it replaces that too; the object itself holds only the folder path.
 */
#include "ReplayLibrary.h"

#include <filesystem>
#include <system_error>

#include "ReplayFile.h"
#include "platform/log.h"

ReplayLibrary::ReplayLibrary(std::string saveFolder)
    : folder_(std::move(saveFolder) + "/replays") {}

std::string ReplayLibrary::lastPath(int stage) const {
    return folder_ + "/stage_" + std::to_string(stage) + "_last.brvr";
}

std::string ReplayLibrary::bestPath(int stage) const {
    return folder_ + "/stage_" + std::to_string(stage) + "_best.brvr";
}

loom::Result<void> ReplayLibrary::keep(const Replay& replay) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error)
        return loom::Result<void>::failure(folder_ + ": cannot create (" + error.message() + ")");

    // Written before the best is considered, so a failure here returns early and leaves the best
    // file untouched.
    auto saved = ReplayFile::save(replay, lastPath(replay.stage));
    if (!saved) return saved;

    // A run the enemies could not harm proves nothing, so it never stands as the best.
    if (replay.invincible) return {};
    const std::string best = bestPath(replay.stage);
    bool better = true;
    if (std::filesystem::exists(best)) {
        auto kept = ReplayFile::load(best);
        if (kept) {
            // Strictly higher: against a kept score of 80, another 80 leaves the older file in
            // place and 81 replaces it.
            better = replay.score > kept->score;
        } else {
            loom::logLine(loom::LogLevel::Warn, "replay", "%s; replacing it", kept.error().c_str());
        }
    }
    return better ? ReplayFile::save(replay, best) : loom::Result<void>{};
}

/*
 * Picks the next replay for the demo: kept best runs stage by stage, then the shipped recording
 * when no stage yields a readable one.
 */
#include "demo_runs.h"

#include <filesystem>

#include "Replay/ReplayFile.h"
#include "Replay/ReplayLibrary.h"
#include "Utils/Stages.h"
#include "core/controller.h"
#include "data/search_paths.h"
#include "platform/log.h"

namespace {

std::optional<Replay> read(const std::string& path) {
    auto loaded = ReplayFile::load(path);
    if (loaded) return std::move(loaded.value());
    loom::logLine(loom::LogLevel::Warn, "desktop", "demo: %s", loaded.error().c_str());
    return std::nullopt;
}

}  // namespace

std::optional<Replay> DemoRuns::next() {
    if (!saveFolder_.empty()) {
        const ReplayLibrary library(saveFolder_);
        for (int tried = 0; tried < kStageCount; ++tried) {
            // turn_ outlives the call and moves on for skipped stages too, so the next call starts
            // after the last stage tried; turn_ 0 gives stage 1.
            const int stage = turn_++ % kStageCount + 1;
            std::error_code error;
            // With the error_code overload a failed lookup does not throw and counts as no file.
            if (!std::filesystem::is_regular_file(library.bestPath(stage), error)) continue;
            if (auto run = read(library.bestPath(stage))) return run;
        }
    }
    const std::string root = loom::Controller::instance().getSearchPaths().getRoot();
    return read((std::filesystem::path(root) / kShipped).string());
}

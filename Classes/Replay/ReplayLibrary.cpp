#include "ReplayLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ReplayFile.h"
#include "platform/log.h"

namespace {

// Makes the replay folder if it is missing and checks that it is a folder of its own, not a
// link: a "replays" link planted in the save folder would carry the files wherever it points.
loom::Result<void> makeOwnFolder(const std::string& saveFolder, const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(saveFolder, error);
    if (error)
        return loom::Result<void>::failure(saveFolder + ": cannot create (" + error.message() +
                                           ")");
    // mkdir never follows a link that stands at the name; it only says that the name is taken.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return loom::Result<void>::failure(folder + ": cannot create (" + std::strerror(errno) +
                                           ")");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const bool planted = errno == ELOOP || errno == ENOTDIR;
        return loom::Result<void>::failure(
            folder + (planted ? ": a link or a file, not a folder; nothing is written there"
                              : ": cannot open (" + std::string(std::strerror(errno)) + ")"));
    }
    ::close(fd);
    return {};
}

}  // namespace

ReplayLibrary::ReplayLibrary(std::string saveFolder)
    : saveFolder_(std::move(saveFolder)), folder_(saveFolder_ + "/replays") {}

std::string ReplayLibrary::lastPath(int stage) const {
    return folder_ + "/stage_" + std::to_string(stage) + "_last.brvr";
}

std::string ReplayLibrary::bestPath(int stage) const {
    return folder_ + "/stage_" + std::to_string(stage) + "_best.brvr";
}

loom::Result<void> ReplayLibrary::keep(const Replay& replay) const {
    if (auto folder = makeOwnFolder(saveFolder_, folder_); !folder) return folder;

    auto saved = ReplayFile::save(replay, lastPath(replay.stage));
    if (!saved) return saved;

    // A run the enemies could not harm proves nothing, so it never stands as the best.
    if (replay.invincible) return {};
    const std::string best = bestPath(replay.stage);
    bool better = true;
    if (std::filesystem::exists(best)) {
        auto kept = ReplayFile::load(best);
        if (kept) {
            better = replay.score > kept->score;
        } else {
            loom::logLine(loom::LogLevel::Warn, "replay", "%s; replacing it", kept.error().c_str());
        }
    }
    return better ? ReplayFile::save(replay, best) : loom::Result<void>{};
}

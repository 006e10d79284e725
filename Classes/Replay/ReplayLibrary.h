#pragma once

#include <string>

#include "Replay.h"
#include "base/result.h"

// The replays kept in the save folder: the last and the best run of each stage,
// as "<folder>/replays/stage_<n>_last.brvr" and "…_best.brvr".
class ReplayLibrary {
public:
    explicit ReplayLibrary(std::string saveFolder);

    std::string lastPath(int stage) const;
    std::string bestPath(int stage) const;

    // Saves the run as the stage's last, and as its best when it scores higher than the
    // kept best (or no readable best exists) and was played without --invincible. A
    // damaged best file is reported and replaced. A "replays" that is a link or a file is
    // refused, and nothing is written.
    loom::Result<void> keep(const Replay& replay) const;

private:
    std::string saveFolder_;
    std::string folder_;
};

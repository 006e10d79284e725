#pragma once

#include <optional>
#include <string>

#include "Replay/Replay.h"

// The runs the title's demo plays: the player's own best runs, a stage at a time in turn,
// or the recording shipped with the content while none is kept.
class DemoRuns {
public:
    // The shipped recording, under the content folder.
    static constexpr const char* kShipped = "demo/demo.brvr";

    explicit DemoRuns(std::string saveFolder) : saveFolder_(std::move(saveFolder)) {}

    // The next run to show; none when neither a kept run nor the shipped one can be read
    // (each failure is logged).
    std::optional<Replay> next();

private:
    std::string saveFolder_;
    int turn_ = 0;
};

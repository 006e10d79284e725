#pragma once

#include <memory>
#include <string>

#include "base/result.h"

namespace loom {
class SdlRenderer;
}

// The engine as `brevlin --headless` sets it up, for a soak inside this process: SDL on
// the dummy video driver, the software frame, the real mixer on SDL's dummy audio driver
// (every sound decoded and mixed as for a player, heard by no one), the committed content,
// and a save folder of its own that goes with it.
class SoakEngine {
public:
    static loom::Result<std::unique_ptr<SoakEngine>> start();
    ~SoakEngine();
    SoakEngine(const SoakEngine&) = delete;
    SoakEngine& operator=(const SoakEngine&) = delete;

private:
    SoakEngine() = default;

    std::string saveFolder_;
    std::unique_ptr<loom::SdlRenderer> renderer_;
    bool sdlStarted_ = false;
};

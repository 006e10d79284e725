#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/controller.h"
#include "data/result.h"
#include "options.h"
#include "script.h"

namespace loom {
class Renderer;
}

// A running game as both loops drive it: the application object, the play
// switches, the script, the autopilot and the reasons to stop.
class Session {
public:
    // Starts the game (the engine must be set up) and applies --seed, --stage,
    // --invincible and --autoplay. Fails, with the reason, when the game cannot start.
    static loom::Result<std::unique_ptr<Session>> start(const Options& options,
                                                        loom::Renderer& renderer,
                                                        std::vector<ScriptCommand> script);
    ~Session();

    // Runs the script commands due now, then the autopilot. Call before each tick.
    void beforeTick();
    // Counts the tick that just ran.
    void afterTick();
    bool finished() const { return exitStatus_.has_value(); }
    int exitStatus() const { return exitStatus_.value_or(0); }
    void quit(int status);
    uint64_t ticks() const { return ticks_; }

    // The app losing or regaining the foreground; repeated calls are ignored.
    void enterBackground();
    void enterForeground();

private:
    Session(const Options& options, loom::Renderer& renderer, std::vector<ScriptCommand> script);
    void run(const ScriptCommand& command);
    void takeShot(const std::string& path);
    void onRunEnd(int stage, long long score, bool cleared);

    bool headless_;
    loom::Renderer& renderer_;
    std::vector<ScriptCommand> script_;
    size_t nextCommand_ = 0;
    std::optional<uint64_t> maxTicks_;
    std::optional<uint64_t> quitAtTick_;
    uint64_t ticks_ = 0;
    bool inBackground_ = false;
    bool shotFailed_ = false;
    std::optional<int> exitStatus_;
    std::unique_ptr<loom::Application> app_;
    std::function<void()> pilotStep_;
    unsigned quitListener_ = 0;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Replay/Replay.h"
#include "base/result.h"
#include "core/controller.h"
#include "options.h"
#include "script.h"

namespace loom {
class Renderer;
}
class ReplayPlayer;
class ReplayRecorder;

// What a session plays besides the player's own hand.
struct SessionPlan {
    std::vector<ScriptCommand> script;
    // A recorded run played instead of the player's input; nothing is recorded then.
    std::optional<Replay> replay;
    // Where finished runs are kept as replays; empty keeps none.
    std::string saveFolder;
};

// A running game as both loops drive it: the application object, the play
// switches, the script, the autopilot, the replay being recorded or played,
// and the reasons to stop.
class Session {
public:
    // Starts the game (the engine must be set up) and applies --seed, --stage,
    // --invincible and --autoplay, or starts the plan's replay. Fails, with the
    // reason, when the game cannot start.
    static loom::Result<std::unique_ptr<Session>> start(const Options& options,
                                                        loom::Renderer& renderer, SessionPlan plan);
    ~Session();

    // Runs the script commands due now, then the autopilot or the replay's input.
    // Call before each tick.
    void beforeTick();
    // Counts the tick that just ran.
    void afterTick();
    bool finished() const { return exitStatus_.has_value(); }
    int exitStatus() const { return exitStatus_.value_or(0); }
    void quit(int status);
    // The player closed the window or the process was asked to stop (SIGINT, SIGTERM).
    void stop();
    uint64_t ticks() const { return ticks_; }
    // While a replay plays, the player's touches, keys and focus changes are not
    // the game's: they would steer it away from the recording.
    bool isReplaying() const { return player_ != nullptr; }

    // The app losing or regaining the foreground; repeated calls are ignored.
    void enterBackground();
    void enterForeground();

private:
    Session(const Options& options, loom::Renderer& renderer, SessionPlan plan);
    loom::Result<void> startPlay(const Options& options);
    void startRecording();
    void run(const ScriptCommand& command);
    void takeShot(const std::string& path);
    void onRunEnd(int stage, long long score, bool cleared);
    void onReplayEnd();

    bool headless_;
    bool verifying_;
    loom::Renderer& renderer_;
    SessionPlan plan_;
    size_t nextCommand_ = 0;
    std::optional<uint64_t> maxTicks_;
    std::optional<uint64_t> quitAtTick_;
    uint64_t ticks_ = 0;
    bool inBackground_ = false;
    bool shotFailed_ = false;
    bool replayEnded_ = false;
    std::optional<int> exitStatus_;
    std::unique_ptr<loom::Application> app_;
    std::function<void()> pilotStep_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    unsigned quitListener_ = 0;
};

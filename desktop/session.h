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
#include "demo_runs.h"
#include "exit_status.h"
#include "master_volume.h"
#include "options.h"
#include "panels/notice_board.h"
#include "play_input.h"
#include "script.h"
#include "session_end.h"
#include "watch_scope.h"

namespace loom {
class Renderer;
}
class ReplayPlayer;
class RunRecording;

// What a session plays besides the player's own hand, and when it ends by itself.
struct SessionPlan {
    std::vector<ScriptCommand> script;
    // A recorded run played instead of the player's input; nothing is recorded then.
    std::optional<Replay> replay;
    // Where finished runs are kept as replays; empty keeps none.
    std::string saveFolder;
    // The session ends after this many ticks.
    std::optional<uint64_t> maxTicks;
    // The session ends shortly after a run (or a replay) ends, once the result is stored
    // and shown: nobody is there to choose the next screen.
    bool quitAfterRun = false;
    // The replay is checked against its digests: the session ends at its end with the
    // verdict, and a stop before then is a failure.
    bool verifyReplay = false;
    // The title plays a demo after this many ticks with no input; none: never (the
    // desktop window asks for one, unless --no-demo).
    std::optional<uint64_t> demoAfterTicks;
};

// The ending the options ask for: --max-seconds, --verify-replay, and quitting after the
// run when headless. The script and the replay are the caller's to load.
SessionPlan planFromOptions(const Options& options);

// A running game as both loops drive it: the application object, the play
// switches, the script, the autopilot, the replay being recorded or played,
// and when it ends.
class Session {
public:
    // Starts the game (the engine must be set up) and applies --seed, --stage,
    // --invincible and --autoplay, or starts the plan's replay. Fails, with the
    // reason, when the game cannot start.
    static loom::Result<std::unique_ptr<Session>> start(const Options& options,
                                                        loom::Renderer& renderer, SessionPlan plan);
    ~Session();

    // One tick of the game with what the session plays around it: the script commands due
    // now, the replay's input or else the keys', the pad's and the autopilot's, the tick,
    // then recording and the checks for the end. False when the session has finished (a
    // script's quit ends it before the tick runs).
    bool step();
    bool finished() const { return end_.finished(); }
    ExitStatus exitStatus() const { return end_.status(); }
    void quit(ExitStatus status) { end_.quit(status); }
    // The player closed the window or the process was asked to stop (SIGINT, SIGTERM).
    void stop() { end_.stop(); }
    uint64_t ticks() const { return ticks_; }
    // Where finished runs and screenshots go; empty when saves stay in memory.
    const std::string& saveFolder() const { return plan_.saveFolder; }
    // While a replay plays, the player's touches, keys and focus changes are not
    // the game's: they would steer it away from the recording.
    bool isReplaying() const { return player_ != nullptr; }

    // Plays a recorded run in the middle of the session (RANKING's WATCH, the title's demo)
    // with the saves and the host set aside, then comes back to the title. Nothing happens
    // while a replay plays or a run is in play.
    void watch(Replay replay, bool demo);
    bool isWatching() const { return watchScope_ != nullptr; }
    // The player pressed a key, a button or the screen: the title's idle time starts again,
    // and a watched run stops at once. True when the press did that and goes no further.
    bool onPlayerInput();

    // The keyboard and the pad. The window hands its key and pad events here and
    // scripts their key and pad commands; each tick steers from them.
    PlayInput& input() { return input_; }

    // The app losing or regaining the foreground; repeated calls are ignored.
    void enterBackground();
    void enterForeground();

private:
    Session(loom::Renderer& renderer, SessionPlan plan);
    loom::Result<void> startPlay(const Options& options);
    void beforeTick();
    void afterTick();
    void run(const ScriptCommand& command);
    void takeShot(const std::string& path);
    void onRunEnd(int stage, long long score, bool cleared);
    void onReplayEnd();
    void listen(const char* event, std::function<void(void*)> onEvent);
    void stepVolume(int direction);
    void watchBest(int stage);
    void stopWatching();
    void countIdleTitle();

    loom::Renderer& renderer_;
    SessionPlan plan_;
    SessionEnd end_;
    size_t nextCommand_ = 0;
    uint64_t ticks_ = 0;
    bool inBackground_ = false;
    bool replayEnded_ = false;
    std::unique_ptr<loom::Application> app_;
    std::function<void()> pilotStep_;
    std::unique_ptr<RunRecording> recording_;
    std::unique_ptr<ReplayPlayer> player_;
    PlayInput input_;
    std::optional<MasterVolume> volume_;
    NoticeBoard notices_;
    std::unique_ptr<WatchScope> watchScope_;
    bool demo_ = false;
    uint64_t idleTicks_ = 0;
    DemoRuns demoRuns_;
    bool logHostCalls_ = false;
    bool invincible_ = false;
    std::vector<unsigned> listeners_;
};

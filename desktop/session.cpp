/*
 * Runs the game one tick at a time and arranges input, recording, replay and ending around each
 * tick. start() hooks up the listeners, launches the application, then starts either the plan's
 * replay or a play that is recorded. step() runs the script commands due, feeds the replay's input
 * or the player's, ticks the controller, and lets afterTick() close the recording, notice a
 * replay's end and ask end_ whether to stop. Watching a run in mid-session drops recording_ and
 * sets up watchScope_ and player_; stopWatching() removes those two and starts a new recording.
 */
#include "session.h"

#include <cmath>
#include <cstdio>

#include "Game/AutoPilot.h"
#include "Game/GameScene.h"
#include "Game/PlayControls.h"
#include "GameApp.h"
#include "GameProcess.h"
#include "Replay/ReplayFile.h"
#include "Replay/ReplayLibrary.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/RunRecording.h"
#include "Screens/DesktopKeys.h"
#include "Screens/TitleLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/RandomHelper.h"
#include "graphics/renderer.h"
#include "host_notice.h"
#include "input/event_dispatcher.h"
#include "panels/demo_caption.h"
#include "panels/panel.h"
#include "panels/ranking_panel.h"
#include "platform/log.h"

namespace {

constexpr const char* kTag = "desktop";

using SessionResult = loom::Result<std::unique_ptr<Session>>;

}  // namespace

SessionPlan planFromOptions(const Options& options) {
    SessionPlan plan;
    if (options.maxSeconds) {
        // Rounded to whole ticks: at 1/60 s a tick, 2 seconds become 120.
        plan.maxTicks = static_cast<uint64_t>(
            std::llround(*options.maxSeconds / loom::Controller::kTickSeconds));
    }
    plan.quitAfterRun = options.headless;
    plan.verifyReplay = !options.verifyReplay.empty();
    return plan;
}

// end_ and demoRuns_ read plan_, not the parameter, which has been moved from by then. This relies
// on plan_ being declared before both in the class.
Session::Session(loom::Renderer& renderer, SessionPlan plan)
    : renderer_(renderer), plan_(std::move(plan)), end_(plan_), demoRuns_(plan_.saveFolder) {}

Session::~Session() {
    // The saves and the host come back first.
    player_.reset();
    watchScope_.reset();
    // Before the game goes: a run cut short by quitting is kept as the stage's last run.
    recording_.reset();
    loom::Controller& controller = loom::Controller::instance();
    // The callbacks hold a raw pointer to this session, while the dispatcher belongs to the shared
    // controller and outlives it; a callback left behind would reach a destroyed object.
    for (unsigned listener : listeners_) controller.getEventDispatcher().removeListener(listener);
    resetGameProcessState();
}

SessionResult Session::start(const Options& options, loom::Renderer& renderer, SessionPlan plan) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Session> session(new Session(renderer, std::move(plan)));
    loom::Controller& controller = loom::Controller::instance();
    // The callbacks keep this pointer. It stays good when the unique_ptr is handed to the caller,
    // since the Session itself does not move.
    Session* s = session.get();
    s->listen(DesktopKeys::kQuit, [s](void*) { s->quit(ExitStatus::Ok); });
    s->listen(MasterVolume::kQuieter, [s](void*) { s->stepVolume(-1); });
    s->listen(MasterVolume::kLouder, [s](void*) { s->stepVolume(1); });
    s->listen(kNoticeEvent,
              [s](void* text) { s->notices_.show(*static_cast<const std::string*>(text)); });
    s->listen(kRankingEvent, [s](void*) {
        openRankingPanel(s->plan_.saveFolder, [s](int stage) { s->watchBest(stage); });
    });
    s->logHostCalls_ = options.logHost;
    s->invincible_ = options.invincible;
    // stepVolume() uses volume_ without checking it, so it must be filled before a volume event is
    // dispatched.
    s->volume_.emplace(controller.getStore(), options.volume);
    s->volume_->applyTo(controller.getAudio());
    loom::logLine(loom::LogLevel::Debug, kTag, "volume: %d%%", s->volume_->percent());
    PlayControls::setRunEndListener([s = session.get()](int stage, long long score, bool cleared) {
        s->onRunEnd(stage, score, cleared);
    });

    session->app_ = std::make_unique<GameApp>();
    session->app_->applicationDidFinishLaunching();

    // A planned replay returns from this branch: startPlay() is skipped, so the seed, stage and
    // autoplay options are not applied, and recording_ stays null.
    if (session->plan_.replay) {
        session->player_ =
            std::make_unique<ReplayPlayer>(std::move(*session->plan_.replay), session->app_.get());
        // Moving the value out leaves the optional engaged; the reset is what makes it empty.
        session->plan_.replay.reset();
        if (auto started = session->player_->start(); !started)
            return SessionResult::failure(started.error());
        return session;
    }
    if (auto started = session->startPlay(options); !started)
        return SessionResult::failure(started.error());
    session->recording_ = std::make_unique<RunRecording>(session->plan_.saveFolder);
    return session;
}

loom::Result<void> Session::startPlay(const Options& options) {
    // Seeded before the stage is built, so that numbers drawn from RandomHelper during the build
    // already follow the seed.
    if (options.seed) RandomHelper::seed(*options.seed);
    PlayControls::setInvincible(options.invincible);
    if (options.stage) {
        // As stage select does: the stage played is the stored current stage.
        PrivateUserDefault::setCurrentStage(*options.stage);
        auto game = GameScene::build(GameModeNormal);
        if (!game) {
            return loom::Result<void>::failure("stage " + std::to_string(*options.stage) +
                                               " cannot start: " + game.error());
        }
        loom::Controller::instance().replaceScene(game.value());
    }
    // std::function needs a copyable callable, hence a shared_ptr for the pilot: a lambda holding
    // a unique_ptr would not compile.
    if (options.autoplay) pilotStep_ = [pilot = std::make_shared<AutoPilot>()] { pilot->step(); };
    return {};
}

void Session::watch(Replay replay, bool demo) {
    // Only from the menus: never over a run in play, nor over another replay.
    if (player_ || dynamic_cast<GameScene*>(loom::Controller::instance().getRunningScene())) return;
    // Copied out because replay is moved into the player before the log line below needs the
    // stage.
    const int stage = replay.stage;
    // The watched run is not the player's: nothing is recorded or kept, and the next run
    // is recorded afresh.
    recording_.reset();
    // Reads the frame size from replay, so it has to come before the move into the player.
    watchScope_ = std::make_unique<WatchScope>(
        loom::Size(static_cast<float>(replay.frameWidth), static_cast<float>(replay.frameHeight)),
        logHostCalls_);
    player_ = std::make_unique<ReplayPlayer>(std::move(replay), app_.get());
    // watchScope_ is already set here, so after a failed start stopWatching() makes the full way
    // back: title shown, recording begun again.
    if (auto started = player_->start(); !started) {
        loom::logLine(loom::LogLevel::Warn, kTag, "%s", started.error().c_str());
        stopWatching();
        return;
    }
    demo_ = demo;
    loom::logLine(loom::LogLevel::Info, kTag, "%s: stage %d", demo ? "demo" : "watching", stage);
}

void Session::watchBest(int stage) {
    const std::string path = ReplayLibrary(plan_.saveFolder).bestPath(stage);
    auto loaded = ReplayFile::load(path);
    if (!loaded) {
        loom::logLine(loom::LogLevel::Warn, kTag, "%s", loaded.error().c_str());
        notices_.show("That run cannot be played: the file is damaged.");
        return;
    }
    watch(std::move(loaded.value()), false);
}

// Undoes watch(). A replay from the plan has no watchScope_, so this leaves it alone.
void Session::stopWatching() {
    if (!watchScope_) return;
    player_.reset();
    watchScope_.reset();
    demo_ = false;
    idleTicks_ = 0;
    PlayControls::setInvincible(invincible_);
    loom::logLine(loom::LogLevel::Info, kTag, "back to the title");
    // At once, with no fade: a fading run would still be on screen, and be recorded.
    loom::Controller::instance().replaceScene(TitleLayer::scene());
    recording_ = std::make_unique<RunRecording>(plan_.saveFolder);
}

bool Session::onPlayerInput() {
    idleTicks_ = 0;
    if (!watchScope_) return false;
    stopWatching();
    return true;
}

// Counts the ticks in a row on the bare title. Another scene, a transition, a panel or the help
// overlay puts the count back to 0. With demoAfterTicks at 600, the 600th quiet tick starts the
// demo.
void Session::countIdleTitle() {
    if (!plan_.demoAfterTicks || watchScope_) return;
    loom::Controller& controller = loom::Controller::instance();
    auto* title = dynamic_cast<TitleLayer*>(controller.getRunningScene());
    if (!title || controller.isInTransition() || Panel::shown() ||
        title->getChildByTag(TitleLayer::kTagHelpOverlay)) {
        idleTicks_ = 0;
        return;
    }
    if (++idleTicks_ < *plan_.demoAfterTicks) return;
    idleTicks_ = 0;
    if (std::optional<Replay> run = demoRuns_.next()) {
        watch(std::move(*run), true);
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag, "no run to show as a demo");
    // Emptying the limit turns demos off for the rest of the session, so the search is not
    // repeated after each idle spell.
    plan_.demoAfterTicks.reset();
}

void Session::listen(const char* event, std::function<void(void*)> onEvent) {
    // The id is kept because the destructor needs it to remove the listener.
    listeners_.push_back(
        loom::Controller::instance().getEventDispatcher().addCustomListener(event, onEvent));
}

void Session::stepVolume(int direction) {
    volume_->step(direction);
    volume_->applyTo(loom::Controller::instance().getAudio());
    loom::logLine(loom::LogLevel::Info, kTag, "volume: %d%%", volume_->percent());
    notices_.show("Volume " + std::to_string(volume_->percent()) + "%");
}

void Session::onRunEnd(int stage, long long score, bool cleared) {
    // A watched run's end is not the player's.
    if (watchScope_) return;
    std::printf("result: stage=%d score=%lld outcome=%s\n", stage, score,
                cleared ? "cleared" : "died");
    // Output to a pipe or a file is normally held in a buffer; the flush lets a waiting reader see
    // the result at once.
    std::fflush(stdout);
    // During a planned replay onReplayEnd() may report an end too, but the first report sets the
    // quitting tick. With quitAfterRun, an end at tick 1000 allows the quit from tick 1150, once
    // the script is done.
    end_.runEnded(ticks_);
}

bool Session::step() {
    if (finished()) return false;
    beforeTick();
    if (finished()) return false;
    loom::Controller::instance().tick();
    afterTick();
    return !finished();
}

void Session::beforeTick() {
    // Comes before the script, so that a background or foreground command run below reaches a
    // recording whose tick has begun.
    if (recording_) recording_->beginTick();
    // A command for tick 30 runs when 30 ticks are complete, just before the next one. All
    // commands due go out in order, unless one of them finishes the session; the index moves on
    // before the command acts.
    while (!finished() && nextCommand_ < plan_.script.size() &&
           plan_.script[nextCommand_].tick <= ticks_) {
        run(plan_.script[nextCommand_++]);
    }
    if (finished()) return;
    // Tested only after the script has run, because a press in it can stop a watched run and
    // destroy player_. The tick then takes the player's input instead.
    if (player_) {
        player_->beginTick();
        return;
    }
    input_.step();
    if (pilotStep_) pilotStep_();
}

void Session::afterTick() {
    // Raised first, so the checks below see the number of completed ticks: a limit of 120 ends the
    // session after exactly 120.
    ++ticks_;
    notices_.step();
    if (demo_) showDemoCaption(ticks_);
    if (recording_) recording_->endTick();
    if (player_) {
        player_->endTick();
        // stopWatching() destroys player_, so the other branch must stay an else: it would
        // otherwise use a null pointer. A planned replay keeps its player after the end, and
        // replayEnded_ makes sure that end is handled once.
        if (watchScope_ && player_->done()) {
            stopWatching();
        } else if (player_->done() && !replayEnded_) {
            onReplayEnd();
        }
    }
    countIdleTitle();
    // An empty script counts as done from the first tick.
    end_.afterTick(ticks_, nextCommand_ >= plan_.script.size());
}

void Session::onReplayEnd() {
    replayEnded_ = true;
    const uint32_t checked = player_->digestsChecked();
    if (plan_.verifyReplay) {
        const std::optional<uint32_t> mismatch = player_->firstMismatch();
        if (mismatch) {
            std::printf("replay: desync at tick %u (%u digests checked)\n", *mismatch, checked);
        } else {
            std::printf("replay: %u digests match over %u ticks\n", checked,
                        player_->replay().ticks);
        }
        std::fflush(stdout);
        // Finishes the session at once, without the wait that follows a run. Even a match ends as
        // Failed if a screenshot could not be saved earlier.
        end_.verdict(!mismatch);
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag, "replay finished after %u ticks",
                  player_->replay().ticks);
    // A recording cut short by quitting has no run end to wait for.
    end_.runEnded(ticks_);
}

void Session::enterBackground() {
    if (inBackground_ || player_) return;
    inBackground_ = true;
    if (recording_) recording_->onLifecycle(true);
    if (app_) app_->applicationDidEnterBackground();
}

void Session::enterForeground() {
    if (!inBackground_ || player_) return;
    inBackground_ = false;
    if (recording_) recording_->onLifecycle(false);
    if (app_) app_->applicationWillEnterForeground();
}

void Session::run(const ScriptCommand& command) {
    loom::Controller& controller = loom::Controller::instance();
    using Kind = ScriptCommand::Kind;
    // What counts as the player's press: a tap, a touch down, a pad button going down, or a key
    // going down that is not a volume key. Moves, releases and axis values do not stop a watched
    // run.
    const bool presses =
        command.kind == Kind::Tap || command.kind == Kind::Down ||
        ((command.kind == Kind::Key || command.kind == Kind::Pad) && command.pressed &&
         (command.kind == Kind::Pad || volumeStepOf(command.code) == 0));
    // The press that stops a watched run is used up by it: a tap, for example, is not delivered to
    // the title as well.
    if (presses && onPlayerInput()) return;
    switch (command.kind) {
        case Kind::Tap:
            // Both phases go out before the tick runs, so no tick falls between press and release.
            controller.deliverTouch(loom::TouchPhase::Began, command.point);
            controller.deliverTouch(loom::TouchPhase::Ended, command.point);
            break;
        case Kind::Down:
            controller.deliverTouch(loom::TouchPhase::Began, command.point);
            break;
        case Kind::Move:
            controller.deliverTouch(loom::TouchPhase::Moved, command.point);
            break;
        case Kind::Up:
            controller.deliverTouch(loom::TouchPhase::Ended, command.point);
            break;
        case Kind::Background:
            enterBackground();
            break;
        case Kind::Foreground:
            enterForeground();
            break;
        case Kind::Shot:
            takeShot(command.file);
            break;
        case Kind::Quit:
            quit(ExitStatus::Ok);
            break;
        case Kind::Key:
            // As in a window, a replay's run takes no keys or pad; the volume keys still work.
            if (player_ && volumeStepOf(command.code) == 0) break;
            if (command.pressed) {
                input_.keyDown(command.code);
            } else {
                input_.keyUp(command.code);
            }
            break;
        case Kind::Pad:
            if (player_) break;
            // The kind decides how code is read. parseInput() refuses unknown names, so for a
            // parsed script this is a real button.
            input_.padButton(static_cast<SDL_GameControllerButton>(command.code), command.pressed);
            break;
        case Kind::PadAxis:
            if (player_) break;
            input_.padAxis(static_cast<SDL_GameControllerAxis>(command.code), command.value);
            break;
    }
}

void Session::takeShot(const std::string& path) {
    // Commands run before their tick, so the scene is drawn afresh here and the picture shows the
    // state after ticks_ completed ticks.
    loom::Controller::instance().draw();
    if (auto saved = renderer_.saveScreenshot(path); !saved) {
        loom::logLine(loom::LogLevel::Error, kTag, "%s", saved.error().c_str());
        // The session goes on, but a later quit with Ok will end as Failed.
        end_.shotFailed();
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag, "screenshot %s at %.3f s", path.c_str(),
                  static_cast<double>(ticks_) * loom::Controller::kTickSeconds);
}

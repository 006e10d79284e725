#include "session.h"

#include <cmath>
#include <cstdio>

#include "Game/AutoPilot.h"
#include "Game/GameScene.h"
#include "Game/PlayControls.h"
#include "GameApp.h"
#include "GameProcess.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/RunRecording.h"
#include "Screens/DesktopKeys.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/RandomHelper.h"
#include "graphics/renderer.h"
#include "input/event_dispatcher.h"
#include "platform/log.h"

namespace {

constexpr const char* kTag = "desktop";

using SessionResult = loom::Result<std::unique_ptr<Session>>;

}  // namespace

SessionPlan planFromOptions(const Options& options) {
    SessionPlan plan;
    if (options.maxSeconds) {
        plan.maxTicks = static_cast<uint64_t>(
            std::llround(*options.maxSeconds / loom::Controller::kTickSeconds));
    }
    plan.quitAfterRun = options.headless;
    plan.verifyReplay = !options.verifyReplay.empty();
    return plan;
}

Session::Session(loom::Renderer& renderer, SessionPlan plan)
    : renderer_(renderer), plan_(std::move(plan)), end_(plan_) {}

Session::~Session() {
    // Before the game goes: a run cut short by quitting is kept as the stage's last run.
    recording_.reset();
    loom::Controller& controller = loom::Controller::instance();
    controller.getEventDispatcher().removeListener(quitListener_);
    resetGameProcessState();
}

SessionResult Session::start(const Options& options, loom::Renderer& renderer, SessionPlan plan) {
    std::unique_ptr<Session> session(new Session(renderer, std::move(plan)));
    loom::Controller& controller = loom::Controller::instance();
    session->quitListener_ = controller.getEventDispatcher().addCustomListener(
        DesktopKeys::kQuit, [s = session.get()](void*) { s->quit(ExitStatus::Ok); });
    PlayControls::setRunEndListener([s = session.get()](int stage, long long score, bool cleared) {
        s->onRunEnd(stage, score, cleared);
    });

    session->app_ = std::make_unique<GameApp>();
    session->app_->applicationDidFinishLaunching();

    if (session->plan_.replay) {
        session->player_ =
            std::make_unique<ReplayPlayer>(std::move(*session->plan_.replay), session->app_.get());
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
    if (options.autoplay) pilotStep_ = [pilot = std::make_shared<AutoPilot>()] { pilot->step(); };
    return {};
}

void Session::onRunEnd(int stage, long long score, bool cleared) {
    std::printf("result: stage=%d score=%lld outcome=%s\n", stage, score,
                cleared ? "cleared" : "died");
    std::fflush(stdout);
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
    if (recording_) recording_->beginTick();
    while (!finished() && nextCommand_ < plan_.script.size() &&
           plan_.script[nextCommand_].tick <= ticks_) {
        run(plan_.script[nextCommand_++]);
    }
    if (finished()) return;
    if (player_) {
        player_->beginTick();
        return;
    }
    input_.step();
    if (pilotStep_) pilotStep_();
}

void Session::afterTick() {
    ++ticks_;
    if (recording_) recording_->endTick();
    if (player_) {
        player_->endTick();
        if (player_->done() && !replayEnded_) onReplayEnd();
    }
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
    switch (command.kind) {
        case Kind::Tap:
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
            // As in a window, a replay's run takes no keys or pad.
            if (player_) break;
            if (command.pressed) {
                input_.keyDown(command.code);
            } else {
                input_.keyUp(command.code);
            }
            break;
        case Kind::Pad:
            if (player_) break;
            input_.padButton(static_cast<SDL_GameControllerButton>(command.code), command.pressed);
            break;
        case Kind::PadAxis:
            if (player_) break;
            input_.padAxis(static_cast<SDL_GameControllerAxis>(command.code), command.value);
            break;
    }
}

void Session::takeShot(const std::string& path) {
    loom::Controller::instance().draw();
    if (auto saved = renderer_.saveScreenshot(path); !saved) {
        loom::logLine(loom::LogLevel::Error, kTag, "%s", saved.error().c_str());
        end_.shotFailed();
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag, "screenshot %s at %.3f s", path.c_str(),
                  static_cast<double>(ticks_) * loom::Controller::kTickSeconds);
}

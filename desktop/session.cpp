#include "session.h"

#include <cmath>
#include <cstdio>

#include "input/event_dispatcher.h"
#include "platform/log.h"
#include "render/renderer.h"

#if __has_include("GameApp.h")
#include "GameApp.h"
#define BREVLIN_HAS_GAME 1
#endif
#if __has_include("Game/GameScene.h") && __has_include("Utils/PrivateUserDefault.h")
#include "Game/GameScene.h"
#include "Game/StageReader.h"
#include "Utils/PrivateUserDefault.h"
#define BREVLIN_HAS_STAGES 1
#endif
#if __has_include("Game/PlayControls.h")
#include "Game/PlayControls.h"
#define BREVLIN_HAS_PLAY_CONTROLS 1
#endif
#if __has_include("Game/AutoPilot.h")
#include "Game/AutoPilot.h"
#define BREVLIN_HAS_AUTOPILOT 1
#endif
#if __has_include("Utils/RandomHelper.h")
#include "Utils/RandomHelper.h"
#define BREVLIN_HAS_SEED 1
#endif

namespace {

constexpr const char* kTag = "desktop";
// After a run ends, headless play goes on long enough for the score to be
// reported and stored and the result screen to come up (1.25 s + a 0.3 s fade).
constexpr uint64_t kTicksAfterRunEnd = 150;
// Sent by the screens when the player asks to leave.
constexpr const char* kQuitEvent = "app:quit";

using SessionResult = loom::Result<std::unique_ptr<Session>>;

}  // namespace

Session::Session(const Options& options, loom::Renderer& renderer,
                 std::vector<ScriptCommand> script)
    : headless_(options.headless), renderer_(renderer), script_(std::move(script)) {
    if (options.maxSeconds) {
        maxTicks_ = static_cast<uint64_t>(
            std::llround(*options.maxSeconds / loom::Controller::kTickSeconds));
    }
}

Session::~Session() {
    loom::Controller::instance().getEventDispatcher().removeListener(quitListener_);
#ifdef BREVLIN_HAS_PLAY_CONTROLS
    PlayControls::setRunEndListener({});
#endif
}

SessionResult Session::start(const Options& options, loom::Renderer& renderer,
                             std::vector<ScriptCommand> script) {
    std::unique_ptr<Session> session(new Session(options, renderer, std::move(script)));
    loom::Controller& controller = loom::Controller::instance();
    session->quitListener_ = controller.getEventDispatcher().addCustomListener(
        kQuitEvent, [s = session.get()](void*) { s->quit(0); });

    if (options.seed) {
#ifdef BREVLIN_HAS_SEED
        RandomHelper::seed(*options.seed);
#else
        return SessionResult::failure("--seed is not available in this build");
#endif
    }
#ifdef BREVLIN_HAS_PLAY_CONTROLS
    PlayControls::setInvincible(options.invincible);
    PlayControls::setRunEndListener([s = session.get()](int stage, long long score, bool cleared) {
        s->onRunEnd(stage, score, cleared);
    });
#else
    if (options.invincible)
        return SessionResult::failure("--invincible is not available in this build");
#endif

#ifdef BREVLIN_HAS_GAME
    session->app_ = std::make_unique<GameApp>();
    session->app_->applicationDidFinishLaunching();
#else
    loom::logLine(loom::LogLevel::Warn, kTag, "built without the game: an empty screen");
#endif

    if (options.stage) {
#ifdef BREVLIN_HAS_STAGES
        // As stage select does: the stage played is the stored current stage.
        PrivateUserDefault::setCurrentStage(*options.stage);
        GameScene* game = GameScene::sceneWithGameMode(GameModeNormal);
        if (!game) {
            return SessionResult::failure("stage " + std::to_string(*options.stage) +
                                          " cannot start: " + StageReader::lastError());
        }
        controller.replaceScene(game);
#else
        return SessionResult::failure("--stage is not available in this build");
#endif
    }

    if (options.autoplay) {
#ifdef BREVLIN_HAS_AUTOPILOT
        session->pilotStep_ = [pilot = std::make_shared<AutoPilot>()] { pilot->step(); };
#else
        return SessionResult::failure("--autoplay is not available in this build");
#endif
    }
    return session;
}

void Session::onRunEnd(int stage, long long score, bool cleared) {
    std::printf("result: stage=%d score=%lld outcome=%s\n", stage, score,
                cleared ? "cleared" : "died");
    std::fflush(stdout);
    if (headless_ && !quitAtTick_) quitAtTick_ = ticks_ + kTicksAfterRunEnd;
}

void Session::beforeTick() {
    while (!finished() && nextCommand_ < script_.size() && script_[nextCommand_].tick <= ticks_) {
        run(script_[nextCommand_++]);
    }
    if (!finished() && pilotStep_) pilotStep_();
}

void Session::afterTick() {
    ++ticks_;
    if (finished()) return;
    // A script with commands still to play goes on past the end of a run (it plays
    // the menus after it); the quit comes once they are done.
    const bool scriptDone = nextCommand_ >= script_.size();
    if ((maxTicks_ && ticks_ >= *maxTicks_) ||
        (quitAtTick_ && ticks_ >= *quitAtTick_ && scriptDone))
        quit(0);
}

void Session::quit(int status) {
    if (finished()) return;
    exitStatus_ = shotFailed_ && status == 0 ? 1 : status;
}

void Session::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (app_) app_->applicationDidEnterBackground();
}

void Session::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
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
            quit(0);
            break;
    }
}

void Session::takeShot(const std::string& path) {
    loom::Controller::instance().draw();
    if (auto saved = renderer_.saveScreenshot(path); !saved) {
        loom::logLine(loom::LogLevel::Error, kTag, "%s", saved.error().c_str());
        shotFailed_ = true;
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag, "screenshot %s at %.3f s", path.c_str(),
                  static_cast<double>(ticks_) * loom::Controller::kTickSeconds);
}

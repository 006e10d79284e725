#include "window_loop.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "core/controller.h"
#include "data_dir.h"
#include "engine_setup.h"
#include "frame_layout.h"
#include "frame_stats_view.h"
#include "fullscreen_toggle.h"
#include "gamepad.h"
#include "graphics/sdl_renderer.h"
#include "platform/log.h"
#include "pointer_visibility.h"
#include "real_time_ticks.h"
#include "run.h"
#include "session.h"
#include "video_start.h"
#include "window_input.h"
#include "window_placement.h"

namespace {

constexpr const char* kTag = "window";
// 20 s on the title with no input.
constexpr uint64_t kDemoAfterTicks = 20 * 60;

// Real time in the window: its events, its frame inside the drawable area, the ticks that
// real time says are due, and the frames shown.
class WindowClock : public Clock {
public:
    WindowClock(SDL_Window* window, loom::SdlRenderer& renderer)
        : window_(window),
          renderer_(renderer),
          startFrame_(renderer.getViewport()),
          input_(window, renderer),
          fullscreen_(window) {}

    int ticksDue(Session& session) override;
    void present(Session& session) override;
    void toggleFullscreen();
    WindowPlacement placement() const { return {fullscreen_.windowedRect(), fullscreen_.isFull()}; }

private:
    void handle(Session& session, const SDL_Event& event);
    void handleWindowEvent(Session& session, const SDL_WindowEvent& event);
    void handleKey(Session& session, const SDL_KeyboardEvent& event);
    void relayout();
    void saveScreenshot(const std::string& folder);

    SDL_Window* window_;
    loom::SdlRenderer& renderer_;
    SDL_Rect startFrame_{};
    bool screenshotDue_ = false;
    bool presentedOnce_ = false;
    WindowInput input_;
    FullscreenToggle fullscreen_;
    PointerVisibility pointer_;
    FrameStatsView frameStats_;
    std::optional<Uint64> lastShown_;
    Gamepads pads_;
    RealTimeTicks ticks_;
};

void WindowClock::relayout() {
    int dw = 0;
    int dh = 0;
    SDL_GetRendererOutputSize(renderer_.getSdlRenderer(), &dw, &dh);
    const PixelRect frame = fitFrame(dw, dh, startFrame_.w, startFrame_.h);
    renderer_.setViewport(SDL_Rect{frame.x, frame.y, frame.w, frame.h});
}

void WindowClock::toggleFullscreen() {
    fullscreen_.toggle();
    relayout();
}

void WindowClock::handleKey(Session& session, const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
        case SDLK_F11:
            if (down) toggleFullscreen();
            return;
        case SDLK_F12:
            if (down) screenshotDue_ = true;
            return;
        case SDLK_F3:
            if (down) frameStats_.toggle();
            return;
        default:
            // A replay's run takes no keys; the volume is the watcher's own.
            if (session.isReplaying() && volumeStepOf(event.keysym.sym) == 0) return;
            if (down) {
                session.input().keyDown(event.keysym.sym);
            } else {
                session.input().keyUp(event.keysym.sym);
            }
    }
}

void WindowClock::handleWindowEvent(Session& session, const SDL_WindowEvent& event) {
    // The window may have lost what it showed (exposed, resized, shown again), so the
    // next frame is drawn even when the game looks the same.
    renderer_.redrawNextFrame();
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            relayout();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.cancel();
            // Keys let go while another window has the keyboard never come back up here.
            session.input().releaseKeys();
            session.enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            session.enterForeground();
            break;
        default:
            break;
    }
}

// A press that stops a watched run and restarts the title's idle time: any key but the
// window's own and the volume's, a mouse button, a finger, a pad button.
bool isPlayerPress(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            return event.key.repeat == 0 && key != SDLK_F3 && key != SDLK_F11 && key != SDLK_F12 &&
                   volumeStepOf(key) == 0;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

void WindowClock::handle(Session& session, const SDL_Event& event) {
    if (isPlayerPress(event) && session.onPlayerInput()) return;
    // While a replay plays the run is the recording's: the player's touches and
    // keys are not passed on (the session ignores focus changes itself).
    if (!session.isReplaying() && input_.handle(event)) return;
    if (!session.isReplaying() && pads_.handle(event, session.input())) return;
    switch (event.type) {
        case SDL_QUIT:
            session.stop();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(session, event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(session, event.key);
            break;
        default:
            break;
    }
}

int WindowClock::ticksDue(Session& session) {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(session, event);
    return ticks_.due();
}

void WindowClock::saveScreenshot(const std::string& folder) {
    const std::string path = screenshotPath(folder, std::time(nullptr));
    if (auto saved = renderer_.saveScreenshot(path); saved) {
        loom::logLine(loom::LogLevel::Info, kTag, "screenshot saved to %s", path.c_str());
    } else {
        loom::logLine(loom::LogLevel::Error, kTag, "%s", saved.error().c_str());
    }
}

void WindowClock::present(Session& session) {
    loom::Controller& controller = loom::Controller::instance();
    pointer_.update();
    // While the game is in the background its loop is stopped and nothing is
    // drawn; presenting then would show an undefined back buffer.
    if (!controller.isAnimationRunning()) {
        SDL_Delay(static_cast<Uint32>(loom::Controller::kTickSeconds * 1000.0));
        return;
    }
    frameStats_.beforeDraw();
    controller.draw();
    if (screenshotDue_) {
        screenshotDue_ = false;
        saveScreenshot(session.saveFolder());
    }
    // A frame that repeats the one on screen is neither drawn nor presented.
    if (renderer_.drewLastFrame()) {
        renderer_.present();
        // The end of start-up as the player sees it (the bench times it).
        if (!presentedOnce_) loom::logLine(loom::LogLevel::Debug, kTag, "first frame presented");
        presentedOnce_ = true;
    }
    // The stats time the loop's frames, shown or repeated: a still screen runs as smoothly
    // as a busy one, and F3's own text changes twice a second anyway.
    const Uint64 shown = SDL_GetPerformanceCounter();
    if (lastShown_) {
        frameStats_.frameShown(static_cast<double>(shown - *lastShown_) /
                               static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    lastShown_ = shown;

    // Without vsync, or when nothing was presented, wait for the next tick. Waking early
    // would only spin through an undrawn frame.
    const double wait = ticks_.untilNext();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000.0)));
}

}  // namespace

ExitStatus runWindow(const Options& options, const std::string& resources, SessionPlan plan) {
    // Fingers arrive as finger events and the mouse as the mouse; no copies either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (const std::string failure = startVisibleVideo(); !failure.empty()) {
        std::fprintf(stderr, "brevlin: %s\n", failure.c_str());
        return ExitStatus::CannotStart;
    }
    // Without a pad subsystem the game plays on with keys and the mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        loom::logLine(loom::LogLevel::Warn, kTag, "no game controllers: %s", SDL_GetError());
    }
    ExitStatus status = ExitStatus::Failed;
    // The window comes back where the player left it, unless --window asks for a size.
    const std::optional<WindowPlacement> kept =
        options.windowGiven ? std::nullopt : loadWindowPlacement(options);
    const SDL_Rect opening = kept ? kept->windowed
                                  : SDL_Rect{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                             static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                             options.window.width, options.window.height};
    SDL_Window* window = SDL_CreateWindow("Brevlin", opening.x, opening.y, opening.w, opening.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "brevlin: cannot open a window: %s\n", SDL_GetError());
    } else if (auto renderer = loom::SdlRenderer::createForWindow(window, nullptr, true)) {
        renderer->releasePixelsOnUpload();
        renderer->skipUnchangedFrames();
        int dw = 0;
        int dh = 0;
        SDL_GetRendererOutputSize(renderer->getSdlRenderer(), &dw, &dh);
        // A replay is shown in the shape of the frame it was played in.
        const PixelRect frame = plan.replay
                                    ? fitFrame(dw, dh, options.frame.width, options.frame.height)
                                    : startFrame(dw, dh);
        renderer->setViewport(SDL_Rect{frame.x, frame.y, frame.w, frame.h});
        loom::logLine(loom::LogLevel::Info, kTag, "%s renderer, frame %dx%d",
                      renderer->getDriverName(), frame.w, frame.h);
        const loom::Size gameFrame =
            plan.replay ? loom::Size(static_cast<float>(options.frame.width),
                                     static_cast<float>(options.frame.height))
                        : loom::Size(static_cast<float>(frame.w), static_cast<float>(frame.h));
        WindowClock clock(window, *renderer);
        if (kept && kept->full) clock.toggleFullscreen();
        plan.saveFolder = setUpEngine(options, resources, gameFrame, *renderer, true);
        // The title's demo is the desktop window's: nobody watches a headless run, and a
        // replay shows its own run.
        if (!options.noDemo && !plan.replay) plan.demoAfterTicks = kDemoAfterTicks;
        status = play(options, *renderer, std::move(plan), clock);
        tearDownEngine();
        saveWindowPlacement(options, clock.placement());
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

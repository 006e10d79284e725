#include "window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "core/controller.h"
#include "data_dir.h"
#include "engine_setup.h"
#include "frame_layout.h"
#include "graphics/sdl_renderer.h"
#include "input/event_dispatcher.h"
#include "platform/log.h"
#include "session.h"
#include "video_start.h"
#include "window_input.h"

namespace {

constexpr const char* kTag = "window";
// A slow frame runs at most this many ticks; the rest of the backlog is dropped,
// so the game slows down instead of leaping ahead.
constexpr int kMaxTicksPerFrame = 4;

// "key:escape", "key:p", "key:left_shift".
std::string keyEventName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "key:" + name;
}

// The window: its events, its frame inside the drawable area, and the frame loop.
class WindowDriver {
public:
    WindowDriver(SDL_Window* window, loom::SdlRenderer& renderer, Session& session,
                 std::string dataDir)
        : window_(window),
          renderer_(renderer),
          session_(session),
          dataDir_(std::move(dataDir)),
          startFrame_(renderer.getViewport()),
          input_(window, renderer) {}

    void run();

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void relayout();
    void toggleFullscreen();

    SDL_Window* window_;
    loom::SdlRenderer& renderer_;
    Session& session_;
    std::string dataDir_;
    SDL_Rect startFrame_{};
    bool screenshotDue_ = false;
    WindowInput input_;
};

void WindowDriver::relayout() {
    int dw = 0;
    int dh = 0;
    SDL_GetRendererOutputSize(renderer_.getSdlRenderer(), &dw, &dh);
    const PixelRect frame = fitFrame(dw, dh, startFrame_.w, startFrame_.h);
    renderer_.setViewport(SDL_Rect{frame.x, frame.y, frame.w, frame.h});
}

void WindowDriver::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    relayout();
}

void WindowDriver::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    switch (event.keysym.sym) {
        case SDLK_F11:
            toggleFullscreen();
            return;
        case SDLK_F12:
            screenshotDue_ = true;
            return;
        default:
            if (session_.isReplaying()) return;
            loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(
                keyEventName(event.keysym.sym));
    }
}

void WindowDriver::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            relayout();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.cancel();
            session_.enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            session_.enterForeground();
            break;
        default:
            break;
    }
}

void WindowDriver::handle(const SDL_Event& event) {
    // While a replay plays the run is the recording's: the player's touches and
    // keys are not passed on (the session ignores focus changes itself).
    if (!session_.isReplaying() && input_.handle(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            session_.stop();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        default:
            break;
    }
}

void WindowDriver::run() {
    loom::Controller& controller = loom::Controller::instance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double due = 0;
    while (!session_.finished()) {
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);

        const Uint64 now = SDL_GetPerformanceCounter();
        due += static_cast<double>(now - last) / frequency;
        last = now;
        int ran = 0;
        while (due >= loom::Controller::kTickSeconds && ran < kMaxTicksPerFrame &&
               !session_.finished()) {
            session_.beforeTick();
            if (session_.finished()) break;
            controller.tick();
            session_.afterTick();
            due -= loom::Controller::kTickSeconds;
            ++ran;
        }
        if (ran == kMaxTicksPerFrame) due = std::min(due, loom::Controller::kTickSeconds);

        // While the game is in the background its loop is stopped and nothing is
        // drawn; presenting then would show an undefined back buffer.
        if (!controller.isAnimationRunning()) {
            SDL_Delay(static_cast<Uint32>(loom::Controller::kTickSeconds * 1000.0));
            continue;
        }
        controller.draw();
        if (screenshotDue_) {
            screenshotDue_ = false;
            const std::string path = screenshotPath(dataDir_, std::time(nullptr));
            if (auto saved = renderer_.saveScreenshot(path); saved) {
                loom::logLine(loom::LogLevel::Info, kTag, "screenshot saved to %s", path.c_str());
            } else {
                loom::logLine(loom::LogLevel::Error, kTag, "%s", saved.error().c_str());
            }
        }
        renderer_.present();

        // Without vsync (or while nothing is drawn) wait for the next tick.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        const double wait = loom::Controller::kTickSeconds - due - spent;
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

int play(const Options& options, SDL_Window* window, loom::SdlRenderer& renderer,
         SessionPlan plan) {
    const std::string dataDir = plan.saveFolder;
    auto started = Session::start(options, renderer, std::move(plan));
    if (!started) {
        std::fprintf(stderr, "brevlin: %s\n", started.error().c_str());
        return 2;
    }
    WindowDriver driver(window, renderer, *started.value(), dataDir);
    driver.run();
    return started.value()->exitStatus();
}

}  // namespace

int runWindow(const Options& options, const std::string& resources, SessionPlan plan) {
    // Fingers arrive as finger events and the mouse as the mouse; no copies either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (const std::string failure = startVisibleVideo(); !failure.empty()) {
        std::fprintf(stderr, "brevlin: %s\n", failure.c_str());
        return 2;
    }
    int status = 1;
    SDL_Window* window = SDL_CreateWindow("Brevlin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.window.width, options.window.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "brevlin: cannot open a window: %s\n", SDL_GetError());
    } else if (auto renderer = loom::SdlRenderer::createForWindow(window, nullptr, true)) {
        renderer->releasePixelsOnUpload();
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
        plan.saveFolder = setUpEngine(options, resources, gameFrame, *renderer, true);
        status = play(options, window, *renderer, std::move(plan));
        tearDownEngine();
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

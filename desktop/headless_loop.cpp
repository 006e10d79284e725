#include "headless_loop.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/controller.h"
#include "gl_window.h"
#include "graphics/sdl_renderer.h"
#include "platform/log.h"
#include "run.h"

namespace {

// Frames drawn every tick may be this far ahead of the accelerated renderer before the loop
// waits for it: nothing else throttles an offscreen renderer, and frames it has yet to draw
// pile up in memory.
constexpr uint64_t kFramesInFlight = 2;

// SDL turns SIGINT and SIGTERM into a quit event; looking for it twice a game second keeps
// Ctrl-C prompt without pumping events at every tick.
constexpr uint64_t kTicksBetweenQuitChecks = 30;

// One tick at a time, as fast as the CPU allows; frames are drawn only for screenshots, or
// every tick with --headless-draw.
class HeadlessClock : public Clock {
public:
    HeadlessClock(loom::SdlRenderer& renderer, bool drawEveryTick)
        : renderer_(renderer), drawEveryTick_(drawEveryTick) {}

    int ticksDue(Session& session) override {
        if (session.ticks() % kTicksBetweenQuitChecks == 0 && SDL_QuitRequested()) session.stop();
        return 1;
    }

    void present(Session& session) override {
        if (!drawEveryTick_) return;
        loom::Controller::instance().draw();
        if (session.ticks() % kFramesInFlight == 0) (void)renderer_.readPixel(0, 0);
        // An accelerated renderer keeps the frame's commands queued until it presents.
        renderer_.present();
    }

private:
    loom::SdlRenderer& renderer_;
    bool drawEveryTick_;
};

// A frame of the given size drawn by the accelerated renderer on SDL's offscreen video
// driver (no display needed), as a player's window draws it; null when there is none.
// SDL is started on that driver when it succeeds.
std::unique_ptr<loom::SdlRenderer> acceleratedFrame(PixelSize frame, SDL_Window*& window) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return nullptr;
    if (auto renderer = openGlWindow(frame, SDL_WINDOW_HIDDEN, window)) return renderer;
    loom::logLine(loom::LogLevel::Warn, "desktop",
                  "no accelerated offscreen renderer; drawing in software");
    SDL_Quit();
    return nullptr;
}

}  // namespace

ExitStatus runHeadless(const Options& options, const std::string& resources, SessionPlan plan) {
    // Drawing every tick measures drawing speed, so it takes the accelerated path when there
    // is one. Otherwise the frame is a software surface (the same pixels on every machine),
    // so any video driver will do; dummy needs no display.
    SDL_Window* window = nullptr;
    std::unique_ptr<loom::SdlRenderer> renderer;
    if (options.headlessDraw) renderer = acceleratedFrame(options.frame, window);
    if (!renderer) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            std::fprintf(stderr, "brevlin: cannot start SDL: %s\n", SDL_GetError());
            return ExitStatus::Failed;
        }
        renderer = loom::SdlRenderer::createOffscreen(options.frame.width, options.frame.height);
    }
    ExitStatus status = ExitStatus::Failed;
    if (renderer) {
        renderer->releasePixelsOnUpload();
        if (runsUntilStopped(options)) {
            loom::logLine(loom::LogLevel::Warn, "desktop",
                          "headless with no --script, --max-seconds, replay or --stage with "
                          "--autoplay: runs until stopped");
        }
        // Headless runs are silent unless the environment names an audio driver.
        const bool withSound = std::getenv("SDL_AUDIODRIVER") != nullptr;
        const loom::Size frame(static_cast<float>(options.frame.width),
                               static_cast<float>(options.frame.height));
        HeadlessClock clock(*renderer, options.headlessDraw);
        status = play(options, resources, frame, *renderer, withSound, std::move(plan), clock);
    }
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

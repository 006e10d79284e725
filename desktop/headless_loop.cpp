#include "headless_loop.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/controller.h"
#include "graphics/sdl_renderer.h"
#include "headless_engine.h"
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

}  // namespace

ExitStatus runHeadless(const Options& options, const std::string& resources, SessionPlan plan) {
    Options withContent = options;
    withContent.resources = resources;
    // Headless runs are silent unless the environment names an audio driver.
    HeadlessSetup setup{HeadlessTarget::SoftwareFrame, std::getenv("SDL_AUDIODRIVER") != nullptr,
                        false};
    // Drawing every tick measures drawing speed, so it takes the accelerated path when there
    // is one. Otherwise the frame is a software surface (the same pixels on every machine).
    std::unique_ptr<HeadlessEngine> engine;
    if (options.headlessDraw) {
        setup.target = HeadlessTarget::OffscreenGl;
        if (auto started = HeadlessEngine::start(withContent, setup); started) {
            engine = std::move(started.value());
        } else {
            loom::logLine(loom::LogLevel::Warn, "desktop",
                          "no accelerated offscreen renderer; drawing in software");
        }
    }
    if (!engine) {
        setup.target = HeadlessTarget::SoftwareFrame;
        auto started = HeadlessEngine::start(withContent, setup);
        if (!started) {
            std::fprintf(stderr, "brevlin: %s\n", started.error().c_str());
            return ExitStatus::Failed;
        }
        engine = std::move(started.value());
    }
    engine->renderer().releasePixelsOnUpload();
    if (runsUntilStopped(options)) {
        loom::logLine(loom::LogLevel::Warn, "desktop",
                      "headless with no --script, --max-seconds, replay or --stage with "
                      "--autoplay: runs until stopped");
    }
    plan.saveFolder = engine->saveFolder();
    HeadlessClock clock(engine->renderer(), options.headlessDraw);
    return play(options, engine->renderer(), std::move(plan), clock);
}

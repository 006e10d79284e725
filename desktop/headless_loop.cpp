#include "headless_loop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "core/controller.h"
#include "engine_setup.h"
#include "platform/log.h"
#include "render/sdl_renderer.h"
#include "session.h"

namespace {

int play(const Options& options, loom::Renderer& renderer, SessionPlan plan) {
    if (plan.script.empty() && !plan.replay && !options.maxSeconds && !options.stage) {
        loom::logLine(loom::LogLevel::Warn, "desktop",
                      "headless with no --script, --max-seconds, --stage or replay: runs until "
                      "stopped");
    }
    auto started = Session::start(options, renderer, std::move(plan));
    if (!started) {
        std::fprintf(stderr, "brevlin: %s\n", started.error().c_str());
        return 2;
    }
    loom::Controller& controller = loom::Controller::instance();
    Session& session = *started.value();
    while (true) {
        session.beforeTick();
        if (session.finished()) break;
        controller.tick();
        if (options.headlessDraw) controller.draw();
        session.afterTick();
        if (session.finished()) break;
    }
    return session.exitStatus();
}

}  // namespace

int runHeadless(const Options& options, const std::string& resources, SessionPlan plan) {
    // The frame is a software surface, so any video driver will do; dummy needs no display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "brevlin: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    if (auto renderer =
            loom::SdlRenderer::createOffscreen(options.frame.width, options.frame.height)) {
        // Headless runs are silent unless the environment names an audio driver.
        const bool withSound = std::getenv("SDL_AUDIODRIVER") != nullptr;
        const loom::Size frame(static_cast<float>(options.frame.width),
                               static_cast<float>(options.frame.height));
        plan.saveFolder = setUpEngine(options, resources, frame, *renderer, withSound);
        status = play(options, *renderer, std::move(plan));
        tearDownEngine();
    }
    SDL_Quit();
    return status;
}

// brevlin in a browser page: the options come from the page's address (web/page/brevlin.js),
// the canvas is the window, and the browser calls one frame at a time.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Replay/ReplayFile.h"
#include "engine_setup.h"
#include "exit_status.h"
#include "graphics/sdl_renderer.h"
#include "options.h"
#include "platform/log.h"
#include "save_sync.h"
#include "session.h"
#include "web_clock.h"

namespace {

// The frame the headless program plays in by default, so a seeded run here plays as it does
// there; the page scales the canvas to the browser window and letterboxes it.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 1136;

struct Page {
    SDL_Window* window = nullptr;
    std::unique_ptr<loom::SdlRenderer> renderer;
    std::unique_ptr<WebClock> clock;
    std::unique_ptr<Session> session;
    std::unique_ptr<SaveSync> saves;
};

Page gPage;

void frame(void*) {
    const bool goesOn = runFrame(*gPage.session, *gPage.clock);
    gPage.saves->afterFrame();
    if (goesOn) return;
    emscripten_cancel_main_loop();
    tearDownEngine();
    gPage.saves->afterFrame();
    EM_ASM({ Module.brevlinEnded($0); }, exitCode(gPage.session->exitStatus()));
}

int fail(const std::string& why) {
    std::fprintf(stderr, "brevlin: %s\n", why.c_str());
    EM_ASM({ Module.brevlinFailed(UTF8ToString($0)); }, why.c_str());
    return exitCode(ExitStatus::CannotStart);
}

}  // namespace

// The page calls these.
extern "C" {

EMSCRIPTEN_KEEPALIVE void brevlin_page_hidden(int hidden) {
    if (gPage.session) gPage.clock->setHidden(*gPage.session, hidden != 0);
}

EMSCRIPTEN_KEEPALIVE double brevlin_page_draws() {
    return gPage.clock ? static_cast<double>(gPage.clock->draws()) : 0.0;
}
}

int main(int argc, char** argv) {
    auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) return fail(parsed.error());
    Options& options = parsed.value();
    loom::setLogThreshold(options.logLevel);
    auto resources = findResources(options);
    if (!resources) return fail(resources.error());
    SessionPlan plan = planFromOptions(options);
    if (!options.replay.empty()) {
        auto loaded = ReplayFile::load(options.replay);
        if (!loaded) return fail(loaded.error());
        plan.replay = std::move(loaded.value());
    }

    // Fingers arrive as finger events and the mouse as the mouse; no copies either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("no canvas: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        loom::logLine(loom::LogLevel::Warn, "web", "no game controllers: %s", SDL_GetError());
    }
    gPage.window = SDL_CreateWindow("Brevlin", 0, 0, kFrameWidth, kFrameHeight, 0);
    if (!gPage.window) return fail(std::string("cannot use the canvas: ") + SDL_GetError());
    gPage.renderer = loom::SdlRenderer::createForWindow(gPage.window, nullptr, true);
    if (!gPage.renderer) return fail(std::string("cannot draw on the canvas: ") + SDL_GetError());
    gPage.renderer->releasePixelsOnUpload();
    gPage.renderer->setViewport(SDL_Rect{0, 0, kFrameWidth, kFrameHeight});
    loom::logLine(loom::LogLevel::Info, "web", "%s renderer, frame %dx%d",
                  gPage.renderer->getDriverName(), kFrameWidth, kFrameHeight);

    const loom::Size frameSize(static_cast<float>(kFrameWidth), static_cast<float>(kFrameHeight));
    plan.saveFolder = setUpEngine(options, resources.value(), frameSize, *gPage.renderer, true);
    gPage.saves = std::make_unique<SaveSync>(plan.saveFolder);
    auto started = Session::start(options, *gPage.renderer, std::move(plan));
    if (!started) return fail(started.error());
    gPage.session = std::move(started.value());
    gPage.clock = std::make_unique<WebClock>(gPage.window, *gPage.renderer);
    EM_ASM(Module.brevlinStarted());
    // At the browser's own frame rate; main returns into the browser and is never back.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
    return exitCode(ExitStatus::Ok);
}

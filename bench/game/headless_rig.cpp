/*
 * Brings up the engine for a benchmark without a visible desktop, then starts a game session on
 * it. A rig is built in steps: a temporary save folder, the resources, SDL with a renderer for the
 * chosen target, and last the engine. startBenchGame() puts a session on top and reports a failure
 * on stderr. A step that fails returns early, and the rig's destructor undoes what was reached.
 */
#include "headless_rig.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "engine_setup.h"
#include "gl_window.h"

loom::Result<std::unique_ptr<HeadlessRig>> HeadlessRig::create(RigTarget target) {
    using Failure = loom::Result<std::unique_ptr<HeadlessRig>>;
    std::unique_ptr<HeadlessRig> rig(new HeadlessRig());
    rig->options_.headless = true;

    std::string folder = (std::filesystem::temp_directory_path() / "brevlin-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string holds the real folder name afterwards.
    if (!mkdtemp(folder.data())) return Failure::failure("cannot make a save folder in " + folder);
    rig->options_.dataDir = folder;

    auto resources = findResources(rig->options_);
    if (!resources) return Failure::failure(resources.error());
    rig->options_.resources = resources.value();

    if (auto opened = rig->openTarget(target); !opened) return Failure::failure(opened.error());
    const PixelSize frame = rig->options_.frame;
    setUpEngine(rig->options_, rig->options_.resources,
                {static_cast<float>(frame.width), static_cast<float>(frame.height)},
                *rig->renderer_, false);
    return rig;
}

loom::Result<void> HeadlessRig::openTarget(RigTarget target) {
    using Failure = loom::Result<void>;
    const char* driver = target == RigTarget::SoftwareFrame ? "dummy"
                         : target == RigTarget::OffscreenGl ? "offscreen"
                                                            : "x11";
    // Override priority beats an SDL_VIDEODRIVER set in the environment. The hint has to come
    // before SDL_Init, which picks the driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return Failure::failure(std::string("cannot start SDL on ") + driver + ": " +
                                SDL_GetError());
    sdlStarted_ = true;
    const PixelSize frame = options_.frame;
    if (target == RigTarget::SoftwareFrame) {
        renderer_ = loom::SdlRenderer::createOffscreen(frame.width, frame.height);
        if (!renderer_) return Failure::failure("cannot make the offscreen frame");
        return {};
    }
    renderer_ = openGlWindow(frame, SDL_WINDOW_SHOWN, window_);
    if (!renderer_) {
        return Failure::failure(std::string("no OpenGL window on the ") + driver +
                                " video driver: " + SDL_GetError());
    }
    return {};
}

HeadlessRig::~HeadlessRig() {
    // Teardown runs against the order of setup: the engine was handed the renderer, the renderer
    // draws into the window, and both need SDL running.
    if (renderer_) tearDownEngine();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(options_.dataDir, ignored);
}

std::unique_ptr<BenchGame> startBenchGame(const char* program, RigTarget target,
                                          const std::function<void(Options&)>& adjust) {
    auto game = std::make_unique<BenchGame>();
    auto rig = HeadlessRig::create(target);
    if (!rig) {
        std::fprintf(stderr, "%s: %s\n", program, rig.error().c_str());
        return nullptr;
    }
    game->rig = std::move(rig.value());
    Options options = game->rig->options();
    // The fixed seed is set before adjust runs, so a caller can still replace it. These options
    // are a copy, and the rig's own stay unchanged.
    options.seed = 1;
    if (adjust) adjust(options);
    auto session = Session::start(options, game->rig->renderer(), planFromOptions(options));
    if (!session) {
        std::fprintf(stderr, "%s: %s\n", program, session.error().c_str());
        return nullptr;
    }
    game->session = std::move(session.value());
    return game;
}

std::string HeadlessRig::describeTarget() const {
    return std::string(renderer_->getDriverName()) + " on the " + SDL_GetCurrentVideoDriver() +
           " video driver";
}

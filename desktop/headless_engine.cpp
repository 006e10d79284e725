/*
 * Brings up SDL, a frame to draw into and the game engine without a player's window, and takes
 * them down again. start() settles the folders first, then opens the frame, then sets the engine
 * up on the renderer that openFrame() made. Each step notes in the object what it has brought up,
 * and the destructor goes by those notes, so a start that fails half way undoes just the steps it
 * had reached.
 */
#include "headless_engine.h"

#include <stdlib.h>

#include <filesystem>

#include "engine_setup.h"
#include "gl_window.h"

namespace {

// llvmpipe starts a rasteriser thread per core. A frame of this game keeps two busy; more
// only wait on each other, and on a machine shared with other work they cost CPU for the
// same pixels.
constexpr const char* kHeadlessDrawThreads = "2";

const char* videoDriver(HeadlessTarget target) {
    switch (target) {
        case HeadlessTarget::SoftwareFrame:
            return "dummy";  // the frame is a surface: no display needed
        case HeadlessTarget::OffscreenGl:
            return "offscreen";
        case HeadlessTarget::WindowGl:
            return "x11";
    }
    // Reached just for a value outside the enum; the switch returns for its three targets.
    return "dummy";
}

}  // namespace

loom::Result<std::unique_ptr<HeadlessEngine>> HeadlessEngine::start(Options options,
                                                                    HeadlessSetup setup) {
    using Failure = loom::Result<std::unique_ptr<HeadlessEngine>>;
    // Owned from the first line on, so each early return below runs the destructor on what exists
    // by then.
    std::unique_ptr<HeadlessEngine> engine(new HeadlessEngine());
    options.headless = true;
    if (setup.ownSaveFolder) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "brevlin-headless-XXXXXX").string();
        // mkdtemp writes the real name over the six X's in place, hence the writable data(); after
        // success `folder` is the folder that was made.
        if (!mkdtemp(folder.data()))
            return Failure::failure("cannot make a save folder in " + folder);
        // Noted before anything else can fail, so a later failure still removes the folder.
        engine->ownFolder_ = folder;
        options.dataDir = folder;
    }
    if (options.resources.empty()) {
        auto resources = findResources(options);
        if (!resources) return Failure::failure(resources.error());
        options.resources = resources.value();
    }
    // Must come before openFrame(), which reads the frame's size from options_.
    engine->options_ = options;

    // At this normal priority the hint gives way to an SDL_AUDIODRIVER in the environment.
    if (setup.withSound) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (auto opened = engine->openFrame(setup.target); !opened)
        return Failure::failure(opened.error());
    const PixelSize frame = options.frame;
    engine->saveFolder_ =
        setUpEngine(options, options.resources,
                    {static_cast<float>(frame.width), static_cast<float>(frame.height)},
                    *engine->renderer_, setup.withSound);
    engine->engineSetUp_ = true;
    return engine;
}

loom::Result<void> HeadlessEngine::openFrame(HeadlessTarget target) {
    using Failure = loom::Result<void>;
    const char* driver = videoDriver(target);
    // What the user set is theirs to measure with.
    if (target == HeadlessTarget::OffscreenGl) setenv("LP_NUM_THREADS", kHeadlessDrawThreads, 0);
    // Override priority beats an SDL_VIDEODRIVER in the environment: the target alone decides the
    // driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return Failure::failure(std::string("cannot start SDL on the ") + driver +
                                " video driver: " + SDL_GetError());
    sdlStarted_ = true;
    const PixelSize frame = options_.frame;
    if (target == HeadlessTarget::SoftwareFrame) {
        renderer_ = loom::SdlRenderer::createOffscreen(frame.width, frame.height);
        if (!renderer_) return Failure::failure("cannot make the offscreen frame");
        return {};
    }
    const Uint32 shown = target == HeadlessTarget::WindowGl ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    renderer_ = openGlWindow(frame, shown, window_);
    if (!renderer_) {
        return Failure::failure(std::string("no OpenGL window on the ") + driver +
                                " video driver: " + SDL_GetError());
    }
    return {};
}

HeadlessEngine::~HeadlessEngine() {
    // The engine was set up on *renderer_, so it goes before the renderer, the renderer before its
    // window, and SDL after both.
    if (engineSetUp_) tearDownEngine();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
    if (!ownFolder_.empty()) {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(ownFolder_, ignored);
    }
}

std::string HeadlessEngine::describeTarget() const {
    return std::string(renderer_->getDriverName()) + " on the " + SDL_GetCurrentVideoDriver() +
           " video driver";
}

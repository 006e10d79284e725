/*
 * Brings the game engine up inside the soak process: a temporary save folder, SDL, an offscreen
 * frame, then the engine drawing on it. Each stage is noted in the object once it succeeds, so an
 * early return lets the destructor undo what was reached. The destructor goes in reverse order.
 */
#include "soak_engine.h"

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>

#include "engine_setup.h"
#include "graphics/sdl_renderer.h"
#include "options.h"

loom::Result<std::unique_ptr<SoakEngine>> SoakEngine::start() {
    using Failure = loom::Result<std::unique_ptr<SoakEngine>>;
    std::unique_ptr<SoakEngine> engine(new SoakEngine());
    Options options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "brevlin-soak-XXXXXX").string();
    if (!mkdtemp(options.dataDir.data()))
        return Failure::failure("cannot make a save folder in " + options.dataDir);
    // Copied after mkdtemp, which replaces the XXXXXX in place with the real name.
    engine->saveFolder_ = options.dataDir;
    auto resources = findResources(options);
    if (!resources) return Failure::failure(resources.error());

    // SDL picks its video driver in SDL_Init, so the hint comes first; override priority beats an
    // SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return Failure::failure(std::string("cannot start SDL: ") + SDL_GetError());
    engine->sdlStarted_ = true;
    engine->renderer_ =
        loom::SdlRenderer::createOffscreen(options.frame.width, options.frame.height);
    if (!engine->renderer_) return Failure::failure("cannot make the offscreen frame");
    setUpEngine(options, resources.value(),
                {static_cast<float>(options.frame.width), static_cast<float>(options.frame.height)},
                *engine->renderer_, true);
    return engine;
}

SoakEngine::~SoakEngine() {
    // The engine was given this renderer by reference, so it is torn down before the renderer
    // goes.
    if (renderer_) tearDownEngine();
    renderer_.reset();
    if (sdlStarted_) SDL_Quit();
    std::error_code ignored;
    std::filesystem::remove_all(saveFolder_, ignored);
}

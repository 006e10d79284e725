/*
 * Starts the engine first, then a session on its renderer, and returns both in one object; an
 * error at either step is printed and gives null.
 */
#include "headless_rig.h"

#include <cstdio>

std::unique_ptr<BenchGame> startBenchGame(const char* program, HeadlessTarget target,
                                          const std::function<void(Options&)>& adjust) {
    auto game = std::make_unique<BenchGame>();
    auto rig = HeadlessEngine::start(Options(), {target, false, true});
    if (!rig) {
        std::fprintf(stderr, "%s: %s\n", program, rig.error().c_str());
        return nullptr;
    }
    game->rig = std::move(rig.value());
    Options options = game->rig->options();
    // Set before adjust runs, so a caller's adjust can still choose another seed.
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

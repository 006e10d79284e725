#pragma once

#include <functional>
#include <memory>

#include "headless_engine.h"
#include "options.h"
#include "session.h"

// A headless engine (no sound, a save folder of its own) with the game started on it
// through the program's own session, seeded so runs repeat: the title is up. The session
// goes before the engine.
struct BenchGame {
    std::unique_ptr<HeadlessEngine> rig;
    std::unique_ptr<Session> session;
};

// Null, with the reason printed under the program's name, when either cannot start.
// `adjust` changes the options the session starts with (stage, autoplay, ...).
std::unique_ptr<BenchGame> startBenchGame(const char* program, HeadlessTarget target,
                                          const std::function<void(Options&)>& adjust = {});

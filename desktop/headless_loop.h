#pragma once

#include <string>

#include "exit_status.h"
#include "options.h"
#include "session.h"

// Runs the game without a window: fixed 1/60 s ticks as fast as the CPU
// allows, drawing only for screenshots (or every tick with --headless-draw).
ExitStatus runHeadless(const Options& options, const std::string& resources, SessionPlan plan);

#pragma once

#include <string>

#include "exit_status.h"
#include "options.h"
#include "session.h"

// Runs the game in a resizable portrait window in real time.
//
// Keys: F11 toggles desktop fullscreen, F12 writes a screenshot into the save
// folder; the other keys and the game controllers go to the session's play input.
// The custom event "app:quit" closes the game.
ExitStatus runWindow(const Options& options, const std::string& resources, SessionPlan plan);

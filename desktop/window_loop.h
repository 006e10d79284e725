#pragma once

#include <string>

#include "exit_status.h"
#include "options.h"
#include "session.h"

// Runs the game in a resizable portrait window in real time.
//
// Keys: F11 toggles desktop fullscreen, F12 writes a screenshot into the save
// folder; every other key press is sent to the game as the custom event
// "key:<name>" — the SDL key name in lower case, spaces as '_' ("key:escape",
// "key:p", "key:space", "key:left_shift"). The custom event "app:quit" closes the game.
ExitStatus runWindow(const Options& options, const std::string& resources, SessionPlan plan);

#pragma once

#include <string>

#include "data/result.h"

// The save folder: $XDG_DATA_HOME/brevlin, else ~/.local/share/brevlin; empty
// when neither variable leads anywhere.
std::string defaultDataDir();

// Creates the folder (and its parents) when missing; the error names it.
loom::Result<void> prepareDataDir(const std::string& dir);

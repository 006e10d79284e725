#pragma once

#include <ctime>
#include <string>

#include "base/result.h"

// The save folder: $XDG_DATA_HOME/brevlin, else ~/.local/share/brevlin; empty
// when neither variable leads anywhere.
std::string defaultDataDir();

// Creates the folder (and its parents) when missing; the error names it.
loom::Result<void> prepareDataDir(const std::string& dir);

// Where a screenshot taken at `now` goes: "brevlin-YYYYMMDD-HHMMSS.png" in the
// save folder (the working folder when it is empty), with "-2", "-3", ... added
// when that name is taken, so shots within one second do not overwrite each other.
std::string screenshotPath(const std::string& dataDir, std::time_t now);

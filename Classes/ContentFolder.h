#pragma once

#include <string>

#include "base/result.h"

// Whether `root` can be the content root: a folder holding at least one of the game's
// search folders. One that holds none (a typo'd path, the repository's root) would start
// a game without a picture. The failure names the folder and what is wrong with it.
loom::Result<void> checkContentFolder(const std::string& root);

#pragma once

#include <string>

// Tells the player what a host button did, as a desktop program does: a message box
// over the game's window, or only the log line when no window is shown (headless).
void showNotice(const std::string& text);

// The best of each stage, one line each, for the RANKING button.
std::string bestsText();

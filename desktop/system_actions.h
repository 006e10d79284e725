#pragma once

#include <string>

// What the host's buttons ask of the system around the game. The desktop program and the
// browser page (web/) each have their own.

// Opens an http(s) address (checked by the caller) in the browser.
void openInBrowser(const std::string& url);

// Puts the text on the clipboard and tells the player whether it is there.
void copyToClipboard(const std::string& text);

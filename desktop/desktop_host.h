#pragma once

// Registers the desktop stand-in for every host method the game calls: sharing
// goes to the clipboard and standard output, "appinfo" opens BREVLIN_APP_PAGE in
// the browser, the rest is logged. With logCalls each call is printed on standard
// output as `host: NAME(ARGS)`.
void installDesktopHost(bool logCalls);

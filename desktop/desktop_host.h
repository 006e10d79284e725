#pragma once

// Registers the desktop stand-in for every host method the game calls: sharing
// goes to the clipboard and standard output and says "copied" in a note over the game,
// the ranking opens a panel with the best of each stage, "appinfo" opens BREVLIN_APP_PAGE
// in the browser or says in a panel that there is none. The rest is logged. With logCalls
// each call is printed on standard output as `host: NAME(ARGS)`.
void installDesktopHost(bool logCalls);

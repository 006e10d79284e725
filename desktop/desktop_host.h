#pragma once

// Registers the desktop stand-in for every host method the game calls: sharing
// goes to the clipboard and standard output and says "copied", the ranking shows
// the best of each stage, "appinfo" opens BREVLIN_APP_PAGE in the browser or says
// there is none; the notes show in a message box over the window. The rest is logged. With logCalls
// each call is printed on standard output as `host: NAME(ARGS)`.
void installDesktopHost(bool logCalls);

// The host's buttons in a browser page: a link opens in a new tab, a shared text goes to the
// clipboard through the browser (the page's SDL keeps a clipboard of its own that nothing
// outside can read), and the player is told either way.
#include "system_actions.h"

#include <emscripten.h>

void openInBrowser(const std::string& url) {
    // The caller let only an http(s) address through; the page checks it once more, as
    // window.open would also run a javascript: one.
    EM_ASM({ Module.brevlinOpenLink(UTF8ToString($0)); }, url.c_str());
}

void copyToClipboard(const std::string& text) {
    EM_ASM({ Module.brevlinCopy(UTF8ToString($0)); }, text.c_str());
}

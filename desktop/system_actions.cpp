#include "system_actions.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host_notice.h"
#include "platform/log.h"

namespace {

constexpr const char* kTag = "DesktopHost";

}  // namespace

// Hands the address to the desktop's opener as one argument, never through a
// shell. The opener runs in a grandchild so that no zombie is left behind.
void openInBrowser(const std::string& url) {
    const pid_t child = fork();
    if (child < 0) {
        loom::logLine(loom::LogLevel::Warn, kTag, "cannot open %s: fork failed", url.c_str());
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                                  nullptr};
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

void copyToClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        loom::logLine(loom::LogLevel::Warn, kTag, "clipboard: %s", SDL_GetError());
        showNotice("The text could not be copied.");
        return;
    }
    showNotice("Copied to the clipboard:\n" + text);
}

/*
 * Routes the game's host calls to desktop actions. installDesktopHost walks the declared methods
 * and registers a closure for each, with its body looked up once beforehand. When the game makes a
 * call, the closure prints it if asked to, then runs the body or, for a method without one, writes
 * a debug log line. The bodies return nothing; their effects go out through the clipboard, the
 * browser, a panel or an event.
 */
#include "desktop_host.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Bridge/HostMethods.h"
#include "core/controller.h"
#include "host_notice.h"
#include "host_registry.h"
#include "input/event_dispatcher.h"
#include "panels/panel.h"
#include "platform/log.h"
#include "system_actions.h"

namespace {

constexpr const char* kTag = "DesktopHost";
constexpr const char* kAppInfoPage = "appinfo";
constexpr const char* kAppPageVariable = "BREVLIN_APP_PAGE";

// Arguments are joined with ", ", so a call without any reads "NAME()".
std::string describe(const char* method, const std::vector<loom::HostArg>& args) {
    std::string text = std::string(method) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i].toString();
    }
    return text + ")";
}

// Only web pages: anything else (a file path, an option-like "-x") is not ours to open.
bool isWebAddress(const std::string& url) {
    // A search that may start only at position 0 is a prefix test: an address further into the
    // text does not count.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// Expects the page name in args[0]. The checks go from page name to variable to address, and the
// first that fails ends the call before the browser is reached.
void launchWebView(const std::vector<loom::HostArg>& args) {
    const std::string& page = args[0].asString();
    const char* configured = std::getenv(kAppPageVariable);
    if (page != kAppInfoPage) {
        loom::logLine(loom::LogLevel::Debug, kTag, "no page to open for \"%s\"", page.c_str());
        return;
    }
    // getenv gives null for an unset variable, so that test has to come before the first character
    // is read; an empty value counts as unset.
    if (!configured || !*configured) {
        loom::logLine(loom::LogLevel::Info, kTag,
                      "There is no page of more apps to open (set %s to one).", kAppPageVariable);
        Panel::open("MORE APPS", {{"There are no more games to show here yet.", "", "", {}}});
        return;
    }
    if (!isWebAddress(configured)) {
        loom::logLine(loom::LogLevel::Warn, kTag, "%s is not an http(s) address: %s",
                      kAppPageVariable, configured);
        loom::logLine(loom::LogLevel::Info, kTag, "%s is not a web page; nothing was opened.",
                      kAppPageVariable);
        Panel::open("MORE APPS", {{"The page of more games cannot be opened.", "", "", {}}});
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag, "Opening %s in the browser.", configured);
    showNotice("The page of more games opens in your browser.");
    openInBrowser(configured);
}

void share(const std::vector<loom::HostArg>& args) {
    const std::string& text = args[0].asString();
    std::printf("share: %s\n", text.c_str());
    // Standard output is usually buffered in blocks when piped, so without the flush a reader
    // would see the line late.
    std::fflush(stdout);
    copyToClipboard(text);
}

// Logs the bests as text, then only announces the request: what appears on screen is up to the
// listeners of kRankingEvent.
void showBests(const std::vector<loom::HostArg>&) {
    loom::logLine(loom::LogLevel::Info, kTag, "%s", bestsText().c_str());
    loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(kRankingEvent);
}

void logOnly(const char* method, const std::vector<loom::HostArg>& args) {
    loom::logLine(loom::LogLevel::Debug, kTag, "%s", describe(method, args).c_str());
}

using MethodBody = void (*)(const std::vector<loom::HostArg>&);

// What the desktop does for a host method; the methods not named here are logged only.
MethodBody bodyOf(const HostMethodDecl& method) {
    // Matches by address, not by name, so the argument must be the declared object itself; a copy
    // would fall through to nullptr and be logged only.
    if (&method == &HostMethods::rankingShowLeaderBoard) return showBests;
    if (&method == &HostMethods::launchWebView) return launchWebView;
    if (&method == &HostMethods::launchTwitterWithMessage) return share;
    return nullptr;
}

}  // namespace

void installDesktopHost(bool logCalls) {
    HostRegistry& registry = HostRegistry::install();
    for (const HostMethodDecl* method : HostMethods::all) {
        const MethodBody body = bodyOf(*method);
        const char* name = method->name;
        // The closure keeps the name as a bare pointer, so the declaration's text must live as
        // long as the registration.
        registry.registerMethod(kHostClass, name, method->signature,
                                [name, body, logCalls](const std::vector<loom::HostArg>& args) {
                                    if (logCalls) {
                                        std::printf("host: %s\n", describe(name, args).c_str());
                                        std::fflush(stdout);
                                    }
                                    if (body) {
                                        body(args);
                                    } else {
                                        logOnly(name, args);
                                    }
                                });
    }
}

// brevlin: the desktop game. Parses the options, then hands over to the window
// loop or the headless loop.
#include <cstdio>
#include <string>
#include <vector>

#include "Replay/ReplayFile.h"
#include "engine_setup.h"
#include "exit_status.h"
#include "headless_loop.h"
#include "options.h"
#include "platform/log.h"
#include "script.h"
#include "session.h"
#include "window_loop.h"

// Whatever the command line names is parsed, found and loaded before either loop starts, so a bad
// option, script or recording ends here with one line on stderr and CannotStart. Help and version
// return earlier still and need no resources.
int main(int argc, char** argv) {
    auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fprintf(stderr, "brevlin: %s\n", parsed.error().c_str());
        return exitCode(ExitStatus::CannotStart);
    }
    Options& options = parsed.value();
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return exitCode(ExitStatus::Ok);
    }
    if (options.version) {
        std::printf("brevlin %s\n", BREVLIN_VERSION);
        return exitCode(ExitStatus::Ok);
    }
    loom::setLogThreshold(options.logLevel);

    auto resources = findResources(options);
    if (!resources) {
        std::fprintf(stderr, "brevlin: %s\n", resources.error().c_str());
        return exitCode(ExitStatus::CannotStart);
    }
    SessionPlan plan = planFromOptions(options);
    if (!options.script.empty()) {
        auto loaded = loadScript(options.script);
        if (!loaded) {
            std::fprintf(stderr, "brevlin: %s\n", loaded.error().c_str());
            return exitCode(ExitStatus::CannotStart);
        }
        plan.script = std::move(loaded.value());
    }
    // At most one of the two names is set, as parseOptions() refuses both together. Watching and
    // verifying load the recording in the same way.
    if (const std::string& file = options.replay.empty() ? options.verifyReplay : options.replay;
        !file.empty()) {
        auto loaded = ReplayFile::load(file);
        if (!loaded) {
            std::fprintf(stderr, "brevlin: %s\n", loaded.error().c_str());
            return exitCode(ExitStatus::CannotStart);
        }
        // The layout depends on the frame's shape, so the run needs the frame it was played in.
        options.frame = {loaded->frameWidth, loaded->frameHeight};
        // The move comes last because the frame size above is read from the same object. That size
        // replaces one given with --frame.
        plan.replay = std::move(loaded.value());
    }
    // Only the chosen branch runs, so the plan is moved once.
    return exitCode(options.headless ? runHeadless(options, resources.value(), std::move(plan))
                                     : runWindow(options, resources.value(), std::move(plan)));
}

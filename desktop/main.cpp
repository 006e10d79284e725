// brevlin: the desktop game. Parses the options, then hands over to the window
// loop or the headless loop.
#include <cstdio>
#include <string>
#include <vector>

#include "engine_setup.h"
#include "headless_loop.h"
#include "options.h"
#include "platform/log.h"
#include "script.h"
#include "window_loop.h"

namespace {

constexpr int kBadUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fprintf(stderr, "brevlin: %s\n", parsed.error().c_str());
        return kBadUsage;
    }
    const Options& options = parsed.value();
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("brevlin %s\n", BREVLIN_VERSION);
        return 0;
    }
    if (!options.replay.empty() || !options.verifyReplay.empty()) {
        std::fprintf(stderr, "brevlin: replays are not available yet\n");
        return kBadUsage;
    }
    loom::setLogThreshold(options.logLevel);

    auto resources = findResources(options);
    if (!resources) {
        std::fprintf(stderr, "brevlin: %s\n", resources.error().c_str());
        return kBadUsage;
    }
    std::vector<ScriptCommand> script;
    if (!options.script.empty()) {
        auto loaded = loadScript(options.script);
        if (!loaded) {
            std::fprintf(stderr, "brevlin: %s\n", loaded.error().c_str());
            return kBadUsage;
        }
        script = std::move(loaded.value());
    }
    return options.headless ? runHeadless(options, resources.value(), std::move(script))
                            : runWindow(options, resources.value(), std::move(script));
}

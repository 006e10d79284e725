#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/log.h"

// Pixel sizes given as WxH on the command line.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;

    bool headless = false;
    bool headlessDraw = false;  // draw every tick in headless runs (benchmarks)
    PixelSize frame{640, 1136};
    PixelSize window{540, 960};
    bool windowGiven = false;  // --window: the kept window size and place are not used
    std::string resources;     // empty: the default next to the program
    std::string dataDir;       // empty: the XDG data folder
    std::string script;
    std::optional<double> maxSeconds;
    std::optional<uint64_t> seed;
    loom::LogLevel logLevel = loom::LogLevel::Info;
    bool logHost = false;

    std::optional<int> stage;
    bool autoplay = false;
    bool invincible = false;
    std::string replay;
    std::string verifyReplay;

    std::optional<int> volume;  // --volume: 0-100 %
    bool noDemo = false;        // --no-demo: the title plays no demo
};

// Reads argv[1..]; the error names the option and what was wrong with it.
loom::Result<Options> parseOptions(const std::vector<std::string>& args);

// True when nothing in the options ends a headless run by itself: no script, replay or
// --max-seconds, and no --stage played by --autoplay (a stage without it waits on its
// start screen for a touch that never comes).
bool runsUntilStopped(const Options& options);

// The --help text.
std::string usageText();

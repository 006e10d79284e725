#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/result.h"

// One timed line of a --script file.
struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Background, Foreground, Shot, Quit, Key, Pad, PadAxis };

    uint64_t tick = 0;  // round(seconds × 60): fires before that tick runs
    Kind kind = Kind::Quit;
    loom::Vec2 point;  // design points, for the touch commands
    std::string file;  // for shot
    // key and pad: SDL's key code, controller button or controller axis.
    int code = 0;
    bool pressed = false;  // key and pad: down rather than up
    float value = 0;       // pad axis: -1..1
    int line = 0;
};

// Parses script text; `name` starts every error ("s.txt:3: unknown command \"jump\"").
// Commands come back in time order; lines with the same time keep their order.
loom::Result<std::vector<ScriptCommand>> parseScript(const std::string& text,
                                                     const std::string& name);
loom::Result<std::vector<ScriptCommand>> loadScript(const std::string& path);

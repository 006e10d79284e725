#pragma once

// What the brevlin program tells its caller when it ends.
enum class ExitStatus {
    // Played until quit, stopped or out of time; a verified replay matched.
    Ok = 0,
    // Something went wrong while running: a screenshot was not written, a replay desynced or
    // was stopped before its verdict, SDL or the renderer would not start.
    Failed = 1,
    // The run could not begin: bad options, script or replay file, no content, no display,
    // or the game itself failed to start.
    CannotStart = 2,
};

inline int exitCode(ExitStatus status) {
    return static_cast<int>(status);
}

#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "base/result.h"
#include "graphics/sdl_renderer.h"
#include "options.h"
#include "session.h"

// Where a rig draws its 640 × 1136 frame.
enum class RigTarget {
    SoftwareFrame,  // brevlin --headless's own: a software surface, drawn only when asked
    OffscreenGl,    // the accelerated renderer on SDL's offscreen video driver (no X server)
    WindowGl,       // the accelerated renderer in an X window (under Xvfb)
};

// The engine as brevlin sets it up, inside a benchmark process: SDL, the frame on the
// chosen target, no sound, the committed content, and a save folder of the rig's own that
// is removed with it.
class HeadlessRig {
public:
    static loom::Result<std::unique_ptr<HeadlessRig>> create(RigTarget target);
    ~HeadlessRig();
    HeadlessRig(const HeadlessRig&) = delete;
    HeadlessRig& operator=(const HeadlessRig&) = delete;

    // The options the engine was set up with; copy and extend them for a Session.
    const Options& options() const { return options_; }
    loom::SdlRenderer& renderer() { return *renderer_; }
    // What draws the frame: "opengl on the x11 video driver".
    std::string describeTarget() const;

private:
    HeadlessRig() = default;
    loom::Result<void> openTarget(RigTarget target);

    Options options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<loom::SdlRenderer> renderer_;
    bool sdlStarted_ = false;
};

// A rig with the game started on it through the program's own session, seeded so runs
// repeat: the title is up. The session goes before the rig.
struct BenchGame {
    std::unique_ptr<HeadlessRig> rig;
    std::unique_ptr<Session> session;
};

// Null, with the reason printed under the program's name, when either cannot start.
// `adjust` changes the options the session starts with (stage, autoplay, ...).
std::unique_ptr<BenchGame> startBenchGame(const char* program, RigTarget target,
                                          const std::function<void(Options&)>& adjust = {});

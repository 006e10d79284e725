#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "base/result.h"
#include "graphics/sdl_renderer.h"
#include "options.h"

// Where a headless engine draws its frame of `Options::frame` pixels.
enum class HeadlessTarget {
    SoftwareFrame,  // a software surface: the same pixels on every machine, drawn when asked
    OffscreenGl,    // the accelerated renderer on SDL's offscreen video driver (no X server)
    WindowGl,       // the accelerated renderer in a shown X window (under Xvfb)
};

// What a headless engine brings up besides its frame.
struct HeadlessSetup {
    HeadlessTarget target = HeadlessTarget::SoftwareFrame;
    // The real mixer, on SDL's dummy audio driver (every sound decoded and mixed, heard by
    // no one) unless the environment names a driver.
    bool withSound = false;
    // Saves go to a fresh folder of the engine's own, removed with it, instead of the
    // options' save folder.
    bool ownSaveFolder = false;
};

// The engine without a player's window, as brevlin --headless, the soak and the benchmarks
// run it: SDL's hints and start on the target's video driver, the frame, then everything
// setUpEngine does (store, sound, host, content). All of it is taken down again, in
// reverse order, when the engine goes; sessions must be gone by then.
class HeadlessEngine {
public:
    // The content is found as the program finds it when `options.resources` is empty.
    static loom::Result<std::unique_ptr<HeadlessEngine>> start(Options options,
                                                               HeadlessSetup setup);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // The options the engine was set up with, its content and save folder filled in; copy
    // and extend them for a Session.
    const Options& options() const { return options_; }
    loom::SdlRenderer& renderer() { return *renderer_; }
    // Where finished runs go; empty when saves stay in memory.
    const std::string& saveFolder() const { return saveFolder_; }
    // What draws the frame: "opengl on the x11 video driver".
    std::string describeTarget() const;

private:
    HeadlessEngine() = default;
    loom::Result<void> openFrame(HeadlessTarget target);

    Options options_;
    std::string ownFolder_;  // removed with the engine
    std::string saveFolder_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<loom::SdlRenderer> renderer_;
    bool engineSetUp_ = false;
};

#pragma once

#include <optional>
#include <string>

#include "ReplayLibrary.h"
#include "ReplayRecorder.h"

// The life of every run of a stage, whichever host drives the game: a fresh seed
// from the game's random source when the run starts, its touches and lifecycle
// changes recorded, and the finished run kept in the save folder's replay library.
// The desktop program and the library for a JVM host each hold one while the
// game plays, so the same seed and the same touches make the same runs in both.
//
// The host's loop calls beginTick() before it delivers the tick's input, then
// Controller::tick(), then endTick(). Touches are seen through the controller.
class RunRecording {
public:
    // An empty saveFolder records and seeds the runs but keeps them nowhere.
    explicit RunRecording(std::string saveFolder);
    // A run cut short (the program quits, the host shuts the game down) is still kept
    // as the stage's last run.
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    void beginTick() { recorder_.beginTick(); }
    void endTick() { recorder_.endTick(); }
    void onLifecycle(bool background) { recorder_.onLifecycle(background); }

private:
    void keep(const Replay& replay) const;

    std::optional<ReplayLibrary> library_;
    ReplayRecorder recorder_;
};

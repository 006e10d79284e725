#pragma once

#include <functional>

#include "Replay.h"
#include "base/ref.h"
#include "core/controller.h"

class GameScene;

// Records every run of a stage while the game is played: notices a game scene
// coming in, gives the run a fresh seed, keeps the touches as they were
// delivered and a digest every few seconds, and hands the finished replay over.
//
// The loop calls beginTick() before it delivers the tick's input, then
// Controller::tick(), then endTick(); the controller's touch observer calls onTouch.
class ReplayRecorder {
public:
    using Finished = std::function<void(const Replay&)>;

    explicit ReplayRecorder(Finished onFinished);
    ~ReplayRecorder();

    void beginTick();
    void endTick();
    void onTouch(loom::TouchPhase phase, loom::Vec2 location, int finger);
    void onLifecycle(bool background);
    // Ends a recording in progress (the program is quitting).
    void finish();
    bool isRecording() const { return scene_.get() != nullptr; }

private:
    void start(GameScene* scene);

    Finished onFinished_;
    loom::RefPtr<GameScene> scene_;
    Replay replay_;
    uint32_t tick_ = 0;
};

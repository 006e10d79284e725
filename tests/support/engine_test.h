#pragma once

#include <gtest/gtest.h>

#include "base/geometry.h"
#include "core/controller.h"
#include "printers.h"
#include "recording_audio.h"

namespace loom {
class Scene;
}

namespace loom::test {

// A freshly reset engine as the game sets it up: a 640 × 1136 frame with a 320
// design width (so the window is 320 × 568 points), content scale 2, the
// Resources folder with its five search folders, an in-memory store and a
// recording audio engine. Touches go through Controller::deliverTouch, so they
// take the path a real finger takes (and are dropped during fades).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Controller& controller() { return Controller::instance(); }
    RecordingAudio& audio() { return *audio_; }

    // Runs `n` fixed ticks.
    void tick(int n = 1);
    // Makes an empty scene and runs it (or replaces the running one at once).
    Scene* runEmptyScene();

    void down(float x, float y) { touch(TouchPhase::Began, x, y); }
    void move(float x, float y) { touch(TouchPhase::Moved, x, y); }
    void up(float x, float y) { touch(TouchPhase::Ended, x, y); }
    // Down and up at the same point, without a tick between.
    void tap(float x, float y);
    void touch(TouchPhase phase, float x, float y);

private:
    RecordingAudio* audio_ = nullptr;  // owned by the controller
};

}  // namespace loom::test

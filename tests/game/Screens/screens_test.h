#pragma once

#include "core/node.h"
#include "engine_test.h"
#include "recording_host.h"

namespace loom {
class Scene;
}

// The engine as start-up leaves it for the screens (start-up sheets cached, the
// sound switches read from the in-memory store, a seeded random source) with a
// recording host.
class ScreensTest : public loom::test::EngineTest {
protected:
    static constexpr int kTicksPerSecond = 60;

    void SetUp() override;
    void TearDown() override;

    // Runs the scene as the first one and lets it take its first tick.
    void start(loom::Scene* scene);
    // Replaces the running scene with a fade and runs the fade to its end.
    void fadeTo(loom::Scene* scene, float seconds);
    // Ticks until no fade runs (at most `limit`).
    void finishFade(int limit = 120);

    static loom::Vec2 worldCenter(const loom::Node* node);
    // A tap at the node's centre, through the controller's touch path.
    void tapOn(const loom::Node* node);
    // The running scene's child chain by tags (null if any is missing).
    static loom::Node* find(loom::Node* from, std::initializer_list<int> tags);
    loom::Node* findInScene(std::initializer_list<int> tags);

    RecordingHost host;
};

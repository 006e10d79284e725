#pragma once

#include <functional>

#include "GameApp.h"
#include "engine_test.h"

// For hosts that fail: the game launched as the JVM host starts it, then one run of
// stage 1 from the title to the result screen, the ship left idle until it is shot down,
// and a trip to the background and back.
class HostFaultRun : public loom::test::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fails the test when a screen does not come up in time.
    void playARun();

private:
    // Ticks until `done`, at most `limit` ticks; false when it never was.
    bool tickUntil(const std::function<bool()>& done, int limit);

    GameApp app_;
};

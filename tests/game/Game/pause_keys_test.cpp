// Pausing by key while the mouse button holds the finger down.
#include <gtest/gtest.h>

#include "Screens/DesktopKeys.h"
#include "input/event_dispatcher.h"
#include "play_test.h"

namespace {

TEST_F(PlayTest, APauseByKeyLiftsTheHeldFingerSoTheShipStopsFiringAfterResume) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    for (const char* key : {DesktopKeys::kBack, DesktopKeys::kPause}) {
        SCOPED_TRACE(key);
        writeStage(1, StageFile{});
        ASSERT_NE(runStage(1), nullptr);
        startAndSettle();
        down(160, 200);
        tick(30);
        ASSERT_GT(playerBulletCount(), 0) << "the held finger fires";
        auto press = [&] { controller().getEventDispatcher().dispatchCustomEvent(key); };
        press();
        ASSERT_TRUE(controller().isPaused());
        press();
        ASSERT_FALSE(controller().isPaused());
        // Bullets climb the screen in well under two seconds.
        tick(120);
        EXPECT_EQ(playerBulletCount(), 0) << "no finger is down";
        // The mouse button let go at last ends nothing that is still going on.
        up(160, 200);
        tick();
        EXPECT_EQ(playerBulletCount(), 0);
    }
}

}  // namespace

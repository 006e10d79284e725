// The autopilot flies through the real touch path.
#include <gtest/gtest.h>

#include <cmath>

#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/AutoPilot.h"
#include "Game/PlayControls.h"
#include "play_test.h"

namespace {

TEST_F(PlayTest, AutoPilotStartsHoldsFiresAndKeepsUnderTheLowestEnemy) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    // Keeps the ship alive under enemy fire, so the checks after the loop see a player still being
    // steered.
    PlayControls::setInvincible(true);
    StageFile file;
    file.groups[0].push_back(StageFile::ship(100, 5000, 5, "l"));
    file.groups[0].push_back(StageFile::ship(220, 480, 1, "l"));  // low, on the right
    file.groups[0].push_back(StageFile::ship(20, 680, 2, "l"));   // higher, on the left
    writeStage(1, file);
    ASSERT_NE(runStage(1), nullptr);
    AutoPilot pilot;
    // 240 ticks are four seconds at 60 a second; the pilot steps before each tick, so that tick
    // runs with its latest touches.
    for (int i = 0; i < 240; ++i) {
        pilot.step();
        tick();
    }
    EXPECT_TRUE(scene()->getIsGameStart());
    EXPECT_TRUE(layer()->getIsControlEnabled());
    EXPECT_GT(audio().countEffect("SE_Shot.mp3"), 5u);  // it holds a finger down
    const EnemySprite* lowest = nullptr;
    // Chosen from where the ships are after the run, not from the stage file; dead ships and those
    // at 568 or higher don't count.
    for (const EnemySprite* ship : layer()->getEnemies()) {
        if (ship->getIsAlive() && ship->getPositionY() < 568 &&
            (!lowest || ship->getPositionY() < lowest->getPositionY())) {
            lowest = ship;
        }
    }
    ASSERT_NE(lowest, nullptr);
    // The two nearer ships are listed 200 apart (220 and 20), so a tolerance of 12 tells which one
    // was followed.
    EXPECT_NEAR(player()->getPositionX(), lowest->getPositionX(), 12.0f);
}

}  // namespace

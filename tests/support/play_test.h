#pragma once

#include <string>
#include <vector>

#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "engine_test.h"
#include "host_registry.h"
#include "platform/host_call.h"
#include "stage_file.h"
#include "temp_folder.h"

class EnemySprite;
class PlayerSprite;

// The engine as the game runs it, the in-game sheets loaded, the stage files of one test
// in a folder searched before the committed ones, a seeded random source and a host
// stand-in that records the leaderboard reports.
class PlayTest : public loom::test::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // False (and the test is skipped by the caller) when the pictures are not committed yet.
    bool hasPictures();
    // Writes "stage_N.tmx" for this test.
    void writeStage(int stage, const StageFile& file);
    // Stores the stage as current and runs its game scene; null when it cannot be built.
    GameScene* runStage(int stage);
    // Lifts the finger on the start screen and runs until the ship is under control.
    void startAndSettle();

    GameScene* scene() const { return scene_; }
    GameLayer* layer() const;  // the running stage's; the test stops when there is none
    PlayerSprite* player() const;
    // The layer's enemies, in list order.
    std::vector<EnemySprite*> enemies() const;
    // The layer's enemies of one type, in list order.
    std::vector<EnemySprite*> enemiesOfType(int type) const;
    // Bullets of the layer (tag 515) that are enemy bullets.
    int enemyBulletCount() const;
    int playerBulletCount() const;
    // Ticks until `done` holds (at most `limit`); returns the ticks run, or -1.
    template <typename F>
    int tickUntil(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (done()) return i;
        }
        return -1;
    }

    std::vector<std::pair<long long, int>> reportedScores;  // (score, board)
    std::vector<std::tuple<int, long long, bool>> runEnds;

private:
    loom::test::TempFolder folder_;  // the first search folder: stage files written by a test
    GameScene* scene_ = nullptr;     // the running scene holds it
};

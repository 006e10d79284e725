// The rise in difficulty: the autopilot, which dodges what it sees and knows nothing of
// what comes, flies each stage over twenty seeds. Every stage must be fair enough to
// clear often, and each harder than the one before: cleared no more often, with more shots
// in the air.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/AutoPilot.h"
#include "Utils/RandomHelper.h"
#include "play_test.h"

namespace {

constexpr int kSeeds = 20;
constexpr int kTickLimit = 8 * 60 * 60;

struct Flight {
    bool cleared = false;
    int ticks = 0;  // to the ship's death or the stage's end
    int percent = 0;
    std::string cause;   // what was nearest the ship when it was destroyed
    long shotTicks = 0;  // enemy shots in flight, summed over the ticks flown
};

// Enemy shots in flight now: what the player has to weave through.
int shotsInFlight(GameLayer& layer) {
    int shots = 0;
    for (loom::Node* child : layer.getChildren()) {
        auto* bullet = dynamic_cast<EnemyBullet*>(child);
        shots += bullet && bullet->getIsAlive() && bullet->isVisible();
    }
    return shots;
}

std::string nearestThreat(GameLayer& layer) {
    loom::Vec2 ship = layer.getPlayer()->getPosition();
    std::string what = "nothing near";
    float best = 1e9f;
    for (loom::Node* child : layer.getChildren()) {
        auto* bullet = dynamic_cast<EnemyBullet*>(child);
        if (!bullet) continue;
        float d = bullet->getPosition().distance(ship);
        if (d < best) {
            best = d;
            const char* kinds[] = {"beam", "missile", "long beam", "rocket"};
            what = std::string(kinds[bullet->getBulletType()]);
        }
    }
    for (EnemySprite* enemy : layer.getEnemies()) {
        float d = enemy->getPosition().distance(ship);
        if (d < best) {
            best = d;
            what = "body of ship " + std::to_string(enemy->getEnemyId()) + " type " +
                   std::to_string(enemy->getType());
        }
    }
    char line[96];
    std::snprintf(line, sizeof line, " %.0f pt from (%.0f, %.0f)", static_cast<double>(best),
                  static_cast<double>(ship.x), static_cast<double>(ship.y));
    return what + line;
}

class DifficultyTest : public PlayTest {
protected:
    Flight fly(int stage, int seed) {
        RandomHelper::seed(static_cast<uint64_t>(seed));
        runEnds.clear();
        Flight flight;
        if (!runStage(stage)) return flight;
        AutoPilot pilot;
        for (int t = 1; t <= kTickLimit && runEnds.empty(); ++t) {
            flight.ticks = t;
            pilot.step();
            tick();
            if (GameLayer* play = layer()) flight.shotTicks += shotsInFlight(*play);
            if (player()->getIsDead()) {
                flight.percent = layer()->getScore();
                flight.cause = nearestThreat(*layer());
                return flight;
            }
        }
        flight.cleared = !runEnds.empty() && std::get<2>(runEnds.front());
        return flight;
    }
};

struct Goal {
    int stage;
    int cleared;      // runs of twenty that clear the stage, at least
    int reachedBoss;  // runs of twenty that live to 99 %, at least
};

constexpr Goal kGoals[] = {{1, 18, 18}, {2, 14, 14}, {3, 10, 10}};

TEST_F(DifficultyTest, TheAutopilotClearsEachStageOftenAndLessOftenAsTheyRise) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
#ifdef __SANITIZE_ADDRESS__
    // Sixty whole stages take the sanitized build past the suite's time limit; this measures
    // the maps, not memory, and the plain suite runs it. The first-seconds and mix tests fly
    // the same stages under the sanitizers.
    GTEST_SKIP() << "a measure of the maps: run by the plain suite";
#endif
    int clearedBefore = kSeeds;
    double shotsBefore = 0;
    for (const Goal& goal : kGoals) {
        int cleared = 0;
        int reachedBoss = 0;
        long ticks = 0;
        long shotTicks = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            Flight f = fly(goal.stage, seed);
            cleared += f.cleared;
            reachedBoss += f.cleared || f.percent >= 99;
            ticks += f.ticks;
            shotTicks += f.shotTicks;
            if (!f.cleared) {
                std::printf("stage %d seed %d: destroyed at %d %% (%.1f s), %s\n", goal.stage, seed,
                            f.percent, f.ticks / 60.0, f.cause.c_str());
            }
        }
        const double shots = static_cast<double>(shotTicks) / static_cast<double>(ticks);
        std::printf(
            "stage %d: cleared %d/%d, reached the boss %d/%d, mean survival %.1f s, "
            "%.1f enemy shots in flight on average\n",
            goal.stage, cleared, kSeeds, reachedBoss, kSeeds,
            static_cast<double>(ticks) / kSeeds / 60.0, shots);
        EXPECT_GE(cleared, goal.cleared) << "stage " << goal.stage;
        EXPECT_GE(reachedBoss, goal.reachedBoss) << "stage " << goal.stage;
        EXPECT_LE(cleared, clearedBefore)
            << "stage " << goal.stage << " is easier than the one before";
        clearedBefore = cleared;
        // Clears alone tie when the autopilot masters two stages; the curtain it weaves
        // through must still thicken from stage to stage.
        EXPECT_GT(shots, shotsBefore)
            << "stage " << goal.stage << " fires no more than the one before";
        shotsBefore = shots;
    }
}

}  // namespace

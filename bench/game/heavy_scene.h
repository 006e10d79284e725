#pragma once

class EnemySprite;
class GameLayer;

// The scenes the speed figures are measured in, built through the game's own classes on
// the running controller (the game must be started, as Session::start does).
namespace heavy_scene {

// A fresh stage-1 game scene, started by a lifted finger and then held (so the ship fires),
// run until the ship is under control. Without waves the stage's ships leave before play
// begins, so nothing but what the benchmark adds can reach the ship. Null, with the reason
// printed, when it cannot start.
GameLayer* startStage1(bool withWaves);

// Adds the boss of the default cycle, holding its place at the top of the field, and the ten
// rocket launchers, all firing. The ship is made invincible (as in autoplay runs), or the
// first volley would end the scene. Null when the boss cannot be built.
EnemySprite* addBossAndRockets(GameLayer& layer);

// Whether the boss is still alive and in its first phase: the double circle with missiles.
bool inDoubleCircle(const EnemySprite& boss);

// Adds `count` enemy bullets of the real class, beams (spinning) and missiles, each swaying
// on the spot in the upper field, so every one runs its hit test against the ship each tick,
// stays on screen and none hits.
void addSyntheticBullets(GameLayer& layer, int count);

// Enemy bullets in the layer that are still in flight.
int liveEnemyBullets(GameLayer& layer);

}  // namespace heavy_scene
